#pragma once
#include <QDialog>

#include "styles/PageMetaTags.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class UpDown;

// META Tags: the page's description, keywords and splash-screen refresh, kept in the shared
// meta-tag strings until the page properties dialog writes them into the page.
class Metatags : public QDialog {
    Q_OBJECT
public:
    explicit Metatags(QWidget *parent = nullptr);

    QPlainTextEdit *Text1 = nullptr;  // description
    QPlainTextEdit *Text2 = nullptr;  // keywords
    QCheckBox *Check1 = nullptr;      // splash screen
    QLabel *lblSplashSeconds = nullptr;
    QLineEdit *Text3 = nullptr;       // seconds
    UpDown *UpDown1 = nullptr;
    QLabel *lblSplashURL = nullptr;
    QLineEdit *Text4 = nullptr;       // address
    QPushButton *Command1 = nullptr;  // OK
    QPushButton *Command2 = nullptr;  // Cancel
    QToolButton *Command8 = nullptr;  // Help

    void Check1_Click();
    void Command1_Click();

    void done(int result) override;

private:
    MetaTagStrings shownAtLoad;  // the strings the boxes were filled from
};
