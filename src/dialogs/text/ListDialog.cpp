/*
 * Provides the base for the list dialogs: the Done, Cancel and Help row, the page insertion of a
 * finished list, and conversion between the editor's line breaks and the page's. Done starts
 * disabled, Cancel rejects the dialog and Help sends the dialog's help key.
 */
#include "dialogs/text/ListDialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"

ListDialog::ListDialog(const char *name, const QString &caption, int helpTopic, QWidget *parent) : QDialog(parent) {
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setHelpTopic(this, helpTopic);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Done is the row's OK button with new text; it stays disabled until a subclass enables it.
    buttons = makeButtonRow(this, "cmdDone", "cmdCancel", "cmdHelp", QString(), EnterKey::DialogDecides);
    cmdDone = buttons.ok;
    cmdDone->setText(QStringLiteral("&Done"));
    cmdDone->setEnabled(false);
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
}

QBoxLayout *ListDialog::buttonColumn(QPushButton *addButton) {
    QVBoxLayout *column = buttons.column();
    // Index 0 places the dialog's own add button above the row's buttons.
    column->insertWidget(0, addButton);
    return column;
}

void ListDialog::insertList(const QString &listHtml) {
    QString head;
    QString body = listHtml;
    // No head markup is given; the list goes in as the body only, and the dialog closes
    // afterwards.
    InsertHtmlInPage(head, body);
    accept();
}

QString ListDialog::boxText(const QPlainTextEdit *box) {
    // QPlainTextEdit uses bare LF, and each LF becomes CR LF, so "a\nb" is returned as "a\r\nb".
    return box->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void ListDialog::setBoxText(QPlainTextEdit *box, const QString &pageText) {
    box->setPlainText(QString(pageText).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

QString ListDialog::selectedText() {
    RichTextBox *editor = activeEditor();
    return editor ? editor->SelText() : QString();
}
