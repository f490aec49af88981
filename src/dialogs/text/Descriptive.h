#pragma once
#include "dialogs/text/ListDialog.h"

class QLineEdit;

// The descriptive (definition) list dialog: topic and text pairs.
class Descriptive : public ListDialog {
    Q_OBJECT
public:
    explicit Descriptive(QWidget *parent = nullptr);

    QLineEdit *txtListTopic = nullptr;
    QToolButton *cmdBold = nullptr;
    QToolButton *cmdItalic = nullptr;
    QToolButton *cmdUnderline = nullptr;
    QPlainTextEdit *txtListDescription = nullptr;
    QPushButton *cmdAddListItem = nullptr;

    void cmdAddListItem_Click();
    void cmdDone_Click();
    // Wraps the whole topic in B, I or U tags.
    void wrapTopicIn(const QString &tag);
};
