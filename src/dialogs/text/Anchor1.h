#pragma once
#include <QDialog>

class HeadingBand;
class QLineEdit;
class QPushButton;
class QToolButton;

// The anchor/bookmark dialog: builds a named anchor and leaves it in PendingBodyHtml for the
// command that opened it.
class Anchor1 : public QDialog {
    Q_OBJECT
public:
    explicit Anchor1(QWidget *parent = nullptr);

    // The caller's seeding: selected text becomes the shown text and the name box comes first.
    void seedFromSelection(const QString &selectedText);

    HeadingBand *lblHeadingBkg = nullptr;
    QLineEdit *Target = nullptr;
    QLineEdit *Source = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // Cancel, Esc and the close box.
    void reject() override;
};
