#pragma once
#include <QDialog>

#include "styles/PageMetaTags.h"
#include "styles/PageProperties.h"

class ColorSwatchLabel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class UpDown;

// Web Page Properties: the active page's title, BODY colours, background, margins and META tags,
// and facts about its saved file. OK rewrites the BODY start tag, the TITLE and the META tags;
// an empty editor first gets a page skeleton. The opener hides Check2 unless the dialog follows a
// new page or Edit Tag.
class BGCOLOR : public QDialog {
    Q_OBJECT
public:
    explicit BGCOLOR(QWidget *parent = nullptr);

    QTabBar *TabStrip1 = nullptr;
    QStackedWidget *pages = nullptr;  // Picture2(0) to Picture2(5)
    QLineEdit *Text5 = nullptr;       // title
    QComboBox *cmbBGColor = nullptr;
    ColorSwatchLabel *Label9 = nullptr;
    QComboBox *cmbColor[4] = {};      // text, link, visited link, active link
    ColorSwatchLabel *lblSelectColor[4] = {};
    QPushButton *cmdGetColors = nullptr;
    QLabel *lblPreviewBkg = nullptr;
    QLabel *lblPreviewColor[4] = {};
    QLineEdit *Text9 = nullptr;       // background image
    QToolButton *cmdBrowse = nullptr;
    QCheckBox *Check1 = nullptr;      // fixed watermark
    QLabel *Picture1 = nullptr;       // background preview
    QLineEdit *Text12 = nullptr;      // left margin
    UpDown *UpDown1 = nullptr;
    QLineEdit *Text13 = nullptr;      // top margin
    UpDown *UpDown2 = nullptr;
    QPushButton *cmdMetaTags = nullptr;
    QLabel *Picture5 = nullptr;       // the page icon of the file tab
    QLabel *lblPropType = nullptr, *lblPropName = nullptr, *lblPropTitle = nullptr, *lblPropModify = nullptr,
           *lblPropSize = nullptr, *lblPropTotal = nullptr, *lblProp288 = nullptr;
    QCheckBox *Check2 = nullptr;      // "Don't show this when starting a new document"
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    QToolButton *cmdHelp = nullptr;

    void TabStrip1_Click();
    void cmbBGColor_Change();
    void cmbColor_Change(int index);
    void Label9_Click();
    void lblSelectColor_Click(int index);
    void cmdGetColors_Click();
    void cmdBrowse_Click();
    void cmdMetaTags_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    void done(int result) override;

private:
    void Form_Load();
    void readPage();
    void pickColor(QComboBox *box, ColorSwatchLabel *label);
    void fillFileTab();
    // The colour a box previews: that of the value the page holds after OK (the page's own value
    // `attribute` while the box still gives `filled`).
    qint32 previewOf(const QString &boxText, const QString &filled, QStringView attribute) const;

    bool FileTabFilled = false;
    BodyChoices bodyChoices() const;
    QString editedBody;      // the page's BODY start tag as it was read, "<" through ">"
    QList<QString> laterBodies;  // the later BODY tags that add attributes to the body's
    QList<QString> bodyTags() const;
    BodyChoices filledBody;  // the boxes as that tag filled them
    QString PageTitleAsWritten;  // the page's title text, character references and all
    QString TitleAsShown;        // what the title box showed at load
    MetaTagStrings filledMeta;   // the META values as the page gave them
    bool PageRead = false;       // the boxes were filled from the page
    bool PageHadTitle = false;   // it has a TITLE tag, which OK leaves alone when not changed
    bool Wrote = false;          // OK wrote into the page
    BodyStartTag BodyRead;       // the BODY start tag as the dialog read it
};
