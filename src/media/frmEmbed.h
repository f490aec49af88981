#pragma once
#include <QDialog>

class HeadingBand;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The sound/multimedia object dialog: one EMBED tag, left in PendingBodyHtml for the menu item
// that opened it. Play plays a WAV file chosen for it.
class frmEmbed : public QDialog {
    Q_OBJECT
public:
    explicit frmEmbed(QWidget *parent = nullptr);

    HeadingBand *lblHeadingBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblHeadingText = nullptr;
    QLineEdit *Text1 = nullptr;  // the file
    QToolButton *cmdBrowse = nullptr;
    QToolButton *cmdPlay = nullptr;
    QLineEdit *Text4 = nullptr;  // ALT
    QLineEdit *Text2 = nullptr;  // width
    QLineEdit *Text3 = nullptr;  // height
    QComboBox *Combo1 = nullptr; // controls
    QComboBox *Combo2 = nullptr; // align
    QCheckBox *Check1 = nullptr; // Autostart
    QCheckBox *Check2 = nullptr; // Loop the sound
    QPushButton *cmdOK = nullptr, *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

    void cmdBrowse_Click();
    void cmdPlay_Click();
    void cmdOK_Click();
    void done(int result) override;

private:
    void Form_Load();
    QString browsedFolder;  // the folder of the file last browsed, for a page never saved
};
