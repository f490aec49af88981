/*
 * A dialog for one applet parameter, a name and a value. Add checks that both boxes are filled and
 * then works in one of three ways. After editTag it rewrites that tag with only what changed. With
 * a list it appends the PARAM line to the list. Otherwise it inserts the line at the caret.
 * editTag has to be called after the boxes are filled, because it records their text as the
 * baseline.
 */
#include "media/Parametr.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "media/AppletHtml.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "services/Insertion.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

Parametr::Parametr(QListWidget *list, QWidget *parent) : QDialog(parent), parameterList(list) {
    setObjectName(QStringLiteral("Parametr"));
    setWindowTitle(QStringLiteral("Applet Parameter"));
    setHelpTopic(this, 30);
    Text1 = named(new QLineEdit(this), "Text1");
    Text2 = named(new QLineEdit(this), "Text2");
    const ButtonRow buttons = makeButtonRow(this, "Command1", "Command2", "Command22", kHelpTip);
    Command1 = buttons.ok;
    // The OK button of the shared row is relabelled Add.
    Command1->setText(QStringLiteral("&Add"));
    Command2 = buttons.cancel;
    Command22 = buttons.help;
    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Enter Java applet parameters below:"), this), 0, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Parameter name:"), this), 1, 0);
    fields->addWidget(Text1, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Parameter value:"), this), 2, 0);
    fields->addWidget(Text2, 2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.line());
    fitDialogSize(this, QSize(340, 0));
    connect(Command1, &QPushButton::clicked, this, &Parametr::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command22, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
}

void Parametr::Command1_Click() {
    // An empty name or value keeps the dialog open, with focus back on the name.
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        prompts().message(QStringLiteral("Enter a parameter name and value."));
        Text1->setFocus();
        return;
    }
    // A TagCaseUpper of 1 selects upper-case tag names.
    const bool upper = settings().TagCaseUpper == 1;
    const QString line = appletParameterLine(Text1->text(), Text2->text(), upper);
    // Edit Tag mode comes first: the tag is rewritten from the baseline recorded by editTag, and
    // the list, if any, is left alone.
    if (!editedTag.isEmpty()) {
        ReplaceEditedTag(editedTag, editedParameterLine(editedTag, filledName, filledValue, Text1->text(), Text2->text(), upper));
    } else if (parameterList) {
        parameterList->addItem(line);
        // The new line is added without leaving any item selected.
        parameterList->clearSelection();
    } else {
        // Edit Tag selected a PARAM tag in the page: the new line takes its place.
        InsertHtmlAtCaret(line, true);
    }
    accept();
}

void Parametr::editTag(const QString &tag) {
    editedTag = tag;
    // The boxes' text at this moment becomes what later changes are measured against.
    filledName = Text1->text();
    filledValue = Text2->text();
}

void Parametr::done(int result) {
    // Opened from the applet dialog, the applet's own edit mode must outlast this dialog.
    if (!parameterList)
        services().EditTagMode = 0;
    QDialog::done(result);
}
