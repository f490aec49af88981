#pragma once
#include <QDialog>

#include "platform/ButtonRow.h"

class QBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The shape the three list dialogs share: items gathered one at a time into ListItemsHtml, an
// Add button, Done (enabled after the first Add), Cancel and Help.
class ListDialog : public QDialog {
    Q_OBJECT
public:
    // Markup of the items added so far; the user never sees it.
    QString ListItemsHtml;

    QPushButton *cmdDone = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

protected:
    ListDialog(const char *name, const QString &caption, int helpTopic, QWidget *parent);
    // A column of the add button (named by the dialog), Done, Cancel and Help.
    QBoxLayout *buttonColumn(QPushButton *addButton);
    // Puts the finished list into the page and closes.
    void insertList(const QString &listHtml);

    // A multi-line box's text with the page's CR LF line breaks, and the other way round.
    static QString boxText(const QPlainTextEdit *box);
    static void setBoxText(QPlainTextEdit *box, const QString &pageText);
    // The selected text of the active editor, or empty.
    static QString selectedText();

private:
    ButtonRow buttons;
};
