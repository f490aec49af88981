#pragma once
#include <QDialog>
#include <array>

class QPushButton;
class QRadioButton;

// The paragraph dialog: wraps the selection in an alignment block or a BLOCKQUOTE.
class frmParagraph : public QDialog {
    Q_OBJECT
public:
    explicit frmParagraph(QWidget *parent = nullptr);

    // optAlignment(0) to (4): Left, Center, Right, Justify, Indent.
    std::array<QRadioButton *, 5> optAlignment{};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdOK_Click();
};
