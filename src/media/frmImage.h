#pragma once
#include <QDialog>
#include <array>

#include "media/AlignPreview.h"
#include "media/ImageHtml.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;

// The Insert Image dialog: one IMG tag, optionally linked with a mouse-over picture, from five
// pages of choices; picking a picture from the folder lists or a browse fills in its size.
class frmImage : public QDialog {
    Q_OBJECT
public:
    explicit frmImage(QWidget *parent = nullptr);

    QTabBar *TabStrip1 = nullptr;
    QStackedWidget *pages = nullptr;
    std::array<QWidget *, 5> Picture1{};
    QWidget *Picture4 = nullptr;  // the buttons
    // Page 1
    QLineEdit *GraphText = nullptr;
    QToolButton *Command2 = nullptr;
    QComboBox *Drive1 = nullptr;
    QListWidget *Dir1 = nullptr;
    QListWidget *File1 = nullptr;
    QLabel *Picture2 = nullptr;  // the preview
    QLabel *Label15 = nullptr;
    QLabel *Label16 = nullptr;
    QPushButton *Command4 = nullptr;  // Go to free images
    // Page 2
    QLineEdit *Alt = nullptr;
    QLineEdit *Text8 = nullptr;
    QToolButton *Command3 = nullptr;
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    QComboBox *Combo1 = nullptr;
    AlignPreview alignPreview;  // Redtext, Leftimage, ..., Label12
    // Page 3
    QComboBox *XimageLink = nullptr;
    QToolButton *Command5 = nullptr;
    QToolButton *Command1 = nullptr;
    // Page 4
    QCheckBox *Check3 = nullptr, *Check2 = nullptr, *Check1 = nullptr;
    QLabel *Label22 = nullptr;
    QLineEdit *Text7 = nullptr, *Text6 = nullptr;
    QToolButton *Command7 = nullptr;
    QComboBox *Combo2 = nullptr, *Combo3 = nullptr;
    // Page 5
    QLineEdit *txtMouseOverImage = nullptr;
    QToolButton *cmdBrowse = nullptr;
    QPushButton *Command8 = nullptr, *LgraphOK = nullptr, *CANCELBUT = nullptr;

    QString AlignAttribute;
    // The identifier of the tag Edit Tag re-creates, kept so scripts that address it still work.
    QString keptIdentifier;
    // Edit Tag has filled the boxes from `tag` (the selected IMG tag, "<" through ">"): OK then
    // writes into that tag only what was changed since.
    void editTag(const QString &tag);
    // What the boxes hold now.
    ImageChoices choices() const;

    void TabStrip1_Click();
    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command7_Click();
    void cmdBrowse_Click();
    void Check2_Click();
    void Combo1_Click();
    // Chooses the align entry for an ALIGN value read from a tag, adding one the list lacks.
    void chooseAlign(const QString &value);
    void LgraphOK_Click();
    void CANCELBUT_Click();
    void Command8_Click();
    // Opens `folder` in the folder list and the file list follows.
    void setDirPath(const QString &folder);
    QString dirPath() const { return m_dirPath; }

    void done(int result) override;

private:
    void Form_Load();
    void loadPreview(const QString &path);
    void showAlignPreview(const QString &entry);
    void browseInto(QLineEdit *target, QWidget *focusAfter);
    QString m_dirPath;
    QString editedTag;
    ImageChoices filled;
};
