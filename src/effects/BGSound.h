#pragma once
#include <QDialog>

class HeadingBand;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The background-sound wizard: a sound file and a loop count make a script that plays the sound
// when the page opens, which OK hands to the previewer. Play sounds a chosen WAV file.
class BGSound : public QDialog {
    Q_OBJECT
public:
    explicit BGSound(QWidget *parent = nullptr);

    HeadingBand *lblHeadingBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblHeadingText = nullptr;
    QLineEdit *Text1 = nullptr;  // the sound file
    QToolButton *cmdBrowse = nullptr;
    QToolButton *cmdPlay = nullptr;
    QComboBox *Combo1 = nullptr;  // loop count
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

    // The file Play sounds: the file last browsed while the box still shows it, else the box's
    // text, taken from the page's folder when it is relative.
    QString soundFilePath() const;

    void cmdBrowse_Click();
    void cmdPlay_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    QString m_browsedPath;  // full path of the file last browsed
    QString m_browsedText;  // what the browse wrote into the box
};
