/*
 * Declares the numbered list dialog, with its item box, number type list, start number with an
 * up-down control, and its Add and Done handlers.
 */
#pragma once
#include "dialogs/text/ListDialog.h"

class QComboBox;
class QLineEdit;
class UpDown;

// The numbered (ordered) list dialog.
class Numbered : public ListDialog {
    Q_OBJECT
public:
    explicit Numbered(QWidget *parent = nullptr);

    QPlainTextEdit *txtListItem = nullptr;
    QComboBox *cmbNumberType = nullptr;
    QLineEdit *txtStartNumber = nullptr;
    UpDown *UpDown1 = nullptr;
    QPushButton *SubmitOL = nullptr;

    void SubmitOL_Click();
    void cmdDone_Click();
};
