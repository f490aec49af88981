/*
 * The Web Page Properties dialog, with six tabs over the page in the active editor: title,
 * colours, background image, margins, META tags and file facts. The constructor builds every
 * widget and wires it, then runs Form_Load. Form_Load gives an empty page a skeleton and, unless a
 * new document is being created, has readPage read the page head once. readPage fills the boxes
 * and keeps what they held in filledBody, filledMeta and TitleAsShown. OK compares the boxes with
 * those snapshots and writes title, BODY and META edits only when something differs. done then
 * places the caret after the BODY start tag, whichever way the dialog closed.
 */
#include "styles/BGCOLOR.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

#include "platform/ButtonRow.h"
#include "platform/Conversions.h"
#include "platform/DateFormat.h"
#include "platform/DialogHelp.h"
#include "platform/FileText.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/UpDown.h"
#include "platform/WindowFrame.h"
#include "services/ActiveDocument.h"
#include "services/CColor.h"
#include "services/CFile.h"
#include "services/ColorSwatchLabel.h"
#include "services/HtmlEscape.h"
#include "services/Insertion.h"
#include "services/NewPageState.h"
#include "services/RelativePaths.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "styles/ImpliedBody.h"
#include "styles/Metatags.h"
#include "styles/PageFileStatistics.h"
#include "styles/PageMetaTags.h"
#include "styles/PageProperties.h"
#include "styles/StyleTextEditor.h"

namespace {
// Row labels indexed like cmbColor, lblSelectColor and lblPreviewColor: 0 text, 1 link, 2 visited
// link, 3 active link. The table in cmbColor_Change keeps the same order.
const char *const kColorRows[] = {"Text Color:", "Link Color:", "Visited Link Color:", "Active Link Color:"};

// Empty when no document window is active. Its result serves as the page's path for the file facts
// and for relative image URLs.
QString caption() {
    QWidget *window = activeDocumentWindow();
    return window ? window->windowTitle() : QString();
}

// Only the value 1 means upper-case tags; any other value gives lower case.
bool upperCase() { return settings().TagCaseUpper == 1; }

// Pages are appended in call order, so they must be made 0 to 5 to match the tab indices of
// TabStrip1.
QWidget *page(QStackedWidget *pages, int index) {
    auto *p = new QWidget(pages);
    p->setObjectName(QStringLiteral("Picture2(%1)").arg(index));
    pages->addWidget(p);
    return p;
}

// Lists the first column of each web-colour row. No item is selected and the edit text is empty,
// so a page without that attribute shows a blank box.
QComboBox *colorBox(const QString &name, QWidget *parent) {
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    for (const auto &row : CColor().WebColors())
        box->addItem(row[0]);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

ColorSwatchLabel *selectLabel(const QString &name, QWidget *parent) {
    auto *label = new ColorSwatchLabel(QStringLiteral("Select"), parent);
    label->setObjectName(name);
    label->setToolTip(QStringLiteral("Click to select color..."));
    return label;
}

// The value packs a colour with red in the low byte, then green, then blue. For example, 0x800080
// gives red 0x80, green 0 and blue 0x80. A QLabel paints its Window colour only when auto-fill is
// on.
void setBackColor(QLabel *label, qint32 value) {
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

// Uses the same byte order as setBackColor, applied to the text colour. Auto-fill is left alone,
// so the background stays as set.
void setForeColor(QLabel *label, qint32 value) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
    label->setPalette(p);
}

QLabel *factLabel(const QString &name, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

// On a page without a BODY start tag, a change to the BODY boxes makes one where a browser's body
// begins (into `write`); what the user is told where it cannot, else "".
QString placeNewBody(const QString &text, const BodyChoices &filled, const BodyChoices &now, PageWrite &write) {
    // When the BODY boxes still hold what was read, no tag is needed, so nothing is written and
    // nothing is said.
    if (!bodyChoicesDiffer(filled, now))
        return QString();
    const ImpliedBody body = impliedBody(text);
    switch (body.kind) {
    // The offset found for the browser's implied body travels in `write`, and cmdOK_Click passes
    // it to pagePropertiesEdits.
    case ImpliedBody::At:
        write.bodyAt = int(body.at);
        return QString();
    case ImpliedBody::Frameset:
        return QStringLiteral("The colors, background and margins were not written because the page is a frameset, "
                              "which has no body.");
    // Falls through to the message after the switch.
    case ImpliedBody::EndsInMarkup:
        break;
    }
    return QStringLiteral("The colors, background and margins were not written because the page has no BODY tag and "
                          "ends inside a comment or tag that is not closed.  Please close it in the page, then set them again.");
}

}  // namespace

BGCOLOR::BGCOLOR(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BGCOLOR"));
    setWindowFrame(this, WindowFrame::FixedDialog);
    setWindowTitle(QStringLiteral("Web Page Properties"));
    setHelpTopic(this, 8);

    // Tab order must match the page indices and the focus table in TabStrip1_Click. Tab 5 is the
    // file-facts page that is filled lazily.
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char *tab : {" Page Title ", " Colors ", " Background image ", " Margins ", " Meta Tags ", " File Properties"})
        TabStrip1->addTab(QLatin1String(tab));
    pages = new QStackedWidget(this);

    // Title.
    {
        QWidget *p = page(pages, 0);
        auto *frame = new QGroupBox(QStringLiteral("Enter the Title of your Web page"), p);
        // Starts with the default title text; readPage replaces it when the page has a title.
        Text5 = new QLineEdit(defaultPageTitleText(), frame);
        Text5->setObjectName(QStringLiteral("Text5"));
        Text5->setToolTip(QStringLiteral("This is the Web page title (important for search engine listings)"));
        (new QVBoxLayout(frame))->addWidget(Text5);
        auto *l = new QVBoxLayout(p);
        l->addWidget(frame);
        l->addStretch();
    }
    // Colours.
    {
        QWidget *p = page(pages, 1);
        auto *frame = new QGroupBox(QStringLiteral("Select Web page colors"), p);
        auto *grid = new QGridLayout(frame);
        cmbBGColor = colorBox(QStringLiteral("cmbBGColor"), frame);
        Label9 = selectLabel(QStringLiteral("Label9"), frame);
        grid->addWidget(new QLabel(QStringLiteral("Background color:"), frame), 0, 0);
        grid->addWidget(cmbBGColor, 0, 1);
        grid->addWidget(Label9, 0, 2);
        // Row 0 is the background colour. The loop makes rows 1 to 4 for the four text colours, in
        // kColorRows order.
        for (int i = 0; i < 4; ++i) {
            cmbColor[i] = colorBox(QStringLiteral("cmbColor(%1)").arg(i), frame);
            lblSelectColor[i] = selectLabel(QStringLiteral("lblSelectColor(%1)").arg(i), frame);
            grid->addWidget(new QLabel(QLatin1String(kColorRows[i]), frame), i + 1, 0);
            grid->addWidget(cmbColor[i], i + 1, 1);
            grid->addWidget(lblSelectColor[i], i + 1, 2);
        }
        cmdGetColors = new QPushButton(QStringLiteral("Another Web Page"), frame);
        cmdGetColors->setObjectName(QStringLiteral("cmdGetColors"));
        cmdGetColors->setToolTip(QStringLiteral("Click to select Web page..."));
        grid->addWidget(new QLabel(QStringLiteral("Get Colors from:"), frame), 5, 0);
        grid->addWidget(cmdGetColors, 5, 1);

        auto *preview = new QGroupBox(QStringLiteral("Preview"), p);
        lblPreviewBkg = new QLabel(preview);
        lblPreviewBkg->setObjectName(QStringLiteral("lblPreviewBkg"));
        // A white background until readPage runs the previews. The sample colours use the same
        // packing, so 0xFF0000 shows as blue and 0x800080 as purple.
        setBackColor(lblPreviewBkg, 0xFFFFFF);
        auto *samples = new QVBoxLayout(lblPreviewBkg);
        const char *texts[] = {"Normal Text", "Linked Text", "Visited Link Text", "Active Link Text"};
        const qint32 colours[] = {0x000000, 0xFF0000, 0x800080, 0xFF0000};
        for (int i = 0; i < 4; ++i) {
            lblPreviewColor[i] = new QLabel(QLatin1String(texts[i]), lblPreviewBkg);
            lblPreviewColor[i]->setObjectName(QStringLiteral("lblPreviewColor(%1)").arg(i));
            setForeColor(lblPreviewColor[i], colours[i]);
            // Samples 1 to 3 stand for links, so they are underlined as a browser shows links.
            if (i > 0) {
                QFont f = lblPreviewColor[i]->font();
                f.setUnderline(true);
                lblPreviewColor[i]->setFont(f);
            }
            samples->addWidget(lblPreviewColor[i]);
        }
        (new QVBoxLayout(preview))->addWidget(lblPreviewBkg);
        auto *l = new QHBoxLayout(p);
        l->addWidget(frame);
        l->addWidget(preview);
    }
    // Background image.
    {
        QWidget *p = page(pages, 2);
        auto *frame = new QGroupBox(QStringLiteral("Enter image filename for background:"), p);
        Text9 = new QLineEdit(frame);
        Text9->setObjectName(QStringLiteral("Text9"));
        Text9->setToolTip(QStringLiteral("This is the image to be used as the Web page background"));
        cmdBrowse = new QToolButton(frame);
        cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
        cmdBrowse->setText(QStringLiteral("..."));
        cmdBrowse->setToolTip(QStringLiteral("Browse for image..."));
        Check1 = new QCheckBox(QStringLiteral("Make background image a fixed watermark (Internet Explorer only)"), frame);
        Check1->setObjectName(QStringLiteral("Check1"));
        Check1->setToolTip(QStringLiteral("This sets the background image to be nonscrollable"));
        Picture1 = new QLabel(frame);
        Picture1->setObjectName(QStringLiteral("Picture1"));
        auto *grid = new QGridLayout(frame);
        grid->addWidget(Text9, 0, 0);
        grid->addWidget(cmdBrowse, 0, 1);
        grid->addWidget(Check1, 1, 0, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Preview"), frame), 2, 0);
        grid->addWidget(Picture1, 3, 0, 1, 2);
        auto *l = new QVBoxLayout(p);
        l->addWidget(frame);
        l->addStretch();
    }
    // Margins.
    {
        QWidget *p = page(pages, 3);
        Text12 = new QLineEdit(p);
        Text12->setObjectName(QStringLiteral("Text12"));
        Text12->setToolTip(QStringLiteral("This is the size of the Web page left margin, specified in pixels"));
        UpDown1 = new UpDown(Text12, 0, 500, p);
        UpDown1->setObjectName(QStringLiteral("UpDown1"));
        Text13 = new QLineEdit(p);
        Text13->setObjectName(QStringLiteral("Text13"));
        Text13->setToolTip(QStringLiteral("This is the size of the Web page top margin, specified in pixels"));
        UpDown2 = new UpDown(Text13, 0, 500, p);
        UpDown2->setObjectName(QStringLiteral("UpDown2"));
        auto *grid = new QGridLayout(p);
        auto *intro = new QLabel(
            QStringLiteral("Enter the margin size (in pixels) measured from the top and left side of the browser window."), p);
        intro->setWordWrap(true);
        grid->addWidget(intro, 0, 0, 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("Left Margin (specified in pixels):"), p), 1, 0);
        grid->addWidget(Text12, 1, 1);
        grid->addWidget(UpDown1, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("Top Margin (specified in pixels):"), p), 2, 0);
        grid->addWidget(Text13, 2, 1);
        grid->addWidget(UpDown2, 2, 2);
        grid->setRowStretch(3, 1);
    }
    // META tags.
    {
        QWidget *p = page(pages, 4);
        auto *intro = new QLabel(QStringLiteral("Click here to set your Web page's META information.  This includes your Web "
                                                "page description, keywords and splash screen effects:"),
                                 p);
        intro->setWordWrap(true);
        cmdMetaTags = new QPushButton(QStringLiteral("Specify &Keywords and Description for Search Engines..."), p);
        cmdMetaTags->setObjectName(QStringLiteral("cmdMetaTags"));
        cmdMetaTags->setToolTip(QStringLiteral("Click here to specify Meta Tags for your Web page"));
        auto *l = new QVBoxLayout(p);
        l->addWidget(intro);
        l->addWidget(cmdMetaTags);
        l->addStretch();
    }
    // File facts.
    {
        QWidget *p = page(pages, 5);
        auto *frame = new QGroupBox(p);
        Picture5 = new QLabel(frame);
        Picture5->setObjectName(QStringLiteral("Picture5(0)"));
        Picture5->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(32, 32));
        // Design texts fill the facts labels until the File Properties tab is first opened;
        // fillFileTab then replaces them.
        const PageFileFacts design = pageFileDesignTexts();
        lblPropType = factLabel(QStringLiteral("lblPropType"), frame);
        lblPropName = factLabel(QStringLiteral("lblPropName"), frame);
        lblPropTitle = factLabel(QStringLiteral("lblPropTitle"), frame);
        lblPropModify = factLabel(QStringLiteral("lblPropModify"), frame);
        lblPropSize = factLabel(QStringLiteral("lblPropSize"), frame);
        lblPropTotal = factLabel(QStringLiteral("lblPropTotal"), frame);
        lblProp288 = factLabel(QStringLiteral("lblProp288"), frame);
        lblPropType->setText(design.type);
        lblPropName->setText(design.name);
        lblPropTitle->setText(design.title);
        lblPropModify->setText(design.modified);
        lblPropSize->setText(design.size);
        lblPropTotal->setText(design.total);
        lblProp288->setText(design.downloadTime);
        auto *l = new QVBoxLayout(frame);
        l->addWidget(Picture5);
        for (QLabel *label : {lblPropType, lblPropName, lblPropTitle, lblPropModify, lblPropSize, lblPropTotal, lblProp288})
            l->addWidget(label);
        auto *outer = new QVBoxLayout(p);
        outer->addWidget(frame);
        outer->addStretch();
    }

    Check2 = new QCheckBox(QStringLiteral("Don't show this when starting a new document"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    const ButtonRow buttons = makeButtonRow(this, "cmdOK", "cmdCancel", "cmdHelp", QStringLiteral("Click for help..."));
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    cmdHelp = buttons.help;
    auto *strip = new QHBoxLayout;
    strip->addWidget(Check2);
    strip->addStretch();
    strip->addWidget(cmdOK);
    strip->addWidget(cmdCancel);
    strip->addWidget(cmdHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(pages);
    layout->addLayout(strip);

    // The slot reads the tab bar's current index itself, so it ignores the index the signal
    // passes.
    connect(TabStrip1, &QTabBar::currentChanged, this, &BGCOLOR::TabStrip1_Click);
    connect(cmbBGColor, &QComboBox::editTextChanged, this, &BGCOLOR::cmbBGColor_Change);
    connect(cmbBGColor, &QComboBox::activated, this, &BGCOLOR::cmbBGColor_Change);
    connect(Label9, &ColorSwatchLabel::clicked, this, &BGCOLOR::Label9_Click);
    for (int i = 0; i < 4; ++i) {
        // Each lambda captures its row index, so one slot serves all four colour rows. Typing and
        // picking from the list both refresh the preview.
        connect(cmbColor[i], &QComboBox::editTextChanged, this, [this, i] { cmbColor_Change(i); });
        connect(cmbColor[i], &QComboBox::activated, this, [this, i] { cmbColor_Change(i); });
        connect(lblSelectColor[i], &ColorSwatchLabel::clicked, this, [this, i] { lblSelectColor_Click(i); });
    }
    connect(cmdGetColors, &QPushButton::clicked, this, &BGCOLOR::cmdGetColors_Click);
    connect(cmdBrowse, &QToolButton::clicked, this, &BGCOLOR::cmdBrowse_Click);
    connect(cmdMetaTags, &QPushButton::clicked, this, &BGCOLOR::cmdMetaTags_Click);
    connect(cmdOK, &QPushButton::clicked, this, &BGCOLOR::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &BGCOLOR::cmdCancel_Click);
    connect(cmdHelp, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
    // A line edit holds 32,767 characters unless told otherwise: a longer title read from the
    // page would be cut and written back so by an OK that changed nothing.
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        edit->setMaxLength(std::numeric_limits<int>::max());

    // Runs last because readPage sets box texts, which fire the preview slots connected above and
    // need every widget in place.
    Form_Load();
}

void BGCOLOR::Form_Load() {
    // The file facts are read at most once per load, on the first visit to tab 5.
    FileTabFilled = false;
    RichTextBox *editor = activeEditor();
    // Whether the page is empty, without making a copy of its text.
    if (editor && editor->textLength() == 0)
        editor->setText(pagePropertiesSkeleton(newPageState().PageBodyTag, upperCase(), currentDateTime()));
    pages->setCurrentIndex(0);
    // When CreatingNewDocument is 1, the page is not read, and the boxes keep the defaults set in
    // the constructor.
    if (newPageState().CreatingNewDocument != 1)
        readPage();
    // The baseline for cmdOK_Click: the unchanged test and the "title not written" message both
    // compare the box against it.
    TitleAsShown = Text5->text();
    Text5->setFocus();  // typing starts in the title, whichever way the dialog opened
    // At least 560 pixels wide; otherwise as tall and wide as the layout asks.
    resize(sizeHint().expandedTo(QSize(560, 0)));
}

void BGCOLOR::readPage() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    // The whole page, a piece at a time, never copied whole: the title may stand anywhere, and a
    // later BODY tag may add to the body's attributes.
    const PageHead head = readPageHead(textPiecesOf(editor), editor->textLength(), false, kPageHeadWindow,
                                       textAppenderOf(editor));
    // Lets cmdOK_Click skip writing an untouched page, and lets done reuse BodyRead instead of
    // reading the head again.
    PageRead = true;
    // A hidden title counts as a title, so OK rewrites that one rather than inserting a second.
    PageHadTitle = head.tags.title || head.tags.hiddenTitle;
    if (head.title) {
        // The raw text, escapes and all, is kept for pageTitleText in cmdOK_Click, while the box
        // shows the unescaped form.
        PageTitleAsWritten = *head.title;
        Text5->setText(unescapeText(*head.title));
    }
    // The design text is there to be typed over, whatever case the skeleton gave it.
    if (isDefaultPageTitleText(Text5->text()))
        Text5->selectAll();
    // Stays 1 for the dialog's lifetime; done sets it back to 0 however the dialog closes.
    services().EditTagMode = 1;
    const BodyStartTag body = findBodyStartTag(head);
    BodyRead = body;
    BodyAttributes a;
    if (body.found()) {
        // Selects the tag's attributes and one character past them. Cancel shrinks this to a
        // caret, and done moves the caret.
        editor->select(body.attributesStart(), body.attributesLength() + 1);
        // The first BODY tag and any later ones, as bodyTags joins them. An empty editedBody marks
        // a page read without a BODY tag, which previewOf and cmdOK_Click test.
        editedBody = head.body;
        laterBodies = head.laterBodies;
        // With no BODY tag, `a` keeps its default values, so every body box is set from those
        // defaults.
        a = bodyTagValues(bodyTags());
    }
    cmbBGColor->setEditText(a.bgColor);
    cmbColor[0]->setEditText(a.text);
    cmbColor[1]->setEditText(a.link);
    cmbColor[2]->setEditText(a.vlink);
    cmbColor[3]->setEditText(a.alink);
    Text12->setText(a.leftMargin);
    Text13->setText(a.topMargin);
    Text9->setText(a.background);
    Check1->setChecked(a.fixedBackground);
    // Snapshot taken after every box is filled, so later comparisons see only what the user
    // changed.
    filledBody = bodyChoices();
    // Until now the previews took every box for changed: the page's own colours show as written.
    cmbBGColor_Change();
    for (int i = 0; i < 4; ++i)
        cmbColor_Change(i);
    // The shared META strings are filled from the page and then copied into filledMeta, which OK
    // compares against.
    readMetaTagsFromPage(head.tags, metaTagStrings());
    filledMeta = metaTagStrings();
}

void BGCOLOR::TabStrip1_Click() {
    const int tab = TabStrip1->currentIndex();
    pages->setCurrentIndex(tab);
    // Focus targets in tab order. The META and file tabs have no box to focus, and the bounds test
    // covers an index of -1.
    QWidget *focus[] = {Text5, cmbBGColor, Text9, Text12, nullptr, nullptr};
    if (tab >= 0 && tab < 6 && focus[tab])
        focus[tab]->setFocus();
    // Each visit to the file tab calls fillFileTab, but only the first one reads the file.
    if (tab == 5)
        fillFileTab();
}

// Reads the facts of the file named by the caption, under a wait cursor. An unreadable path is
// reported, and the labels are still filled from whatever pageFileFacts returned. The name and
// title tooltips repeat those texts in full.
void BGCOLOR::fillFileTab() {
    if (FileTabFilled)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PageFileFacts f = pageFileFacts(caption());
    if (!f.unreadablePath.isEmpty())
        prompts().message(QStringLiteral("Can't open file: ") + f.unreadablePath);
    Picture5->setVisible(f.iconVisible);
    lblPropType->setText(f.type);
    lblPropName->setText(f.name);
    lblPropName->setToolTip(f.name);
    lblPropTitle->setText(f.title);
    lblPropTitle->setToolTip(f.title);
    lblPropModify->setText(f.modified);
    lblPropSize->setText(f.size);
    lblPropTotal->setText(f.total);
    lblProp288->setText(f.downloadTime);
    QApplication::restoreOverrideCursor();
    FileTabFilled = true;
}

// The page's own spelling of the attribute is read only when a BODY tag was read.
// colorValueAfterOk combines the box text, the filled value and that spelling into the value OK
// would leave, and colorValuePreview turns it into the packed colour used by setBackColor.
qint32 BGCOLOR::previewOf(const QString &boxText, const QString &filled, QStringView attribute) const {
    const QString asWritten = editedBody.isEmpty() ? QString() : bodyColorAsWritten(bodyTags(), attribute);
    return colorValuePreview(colorValueAfterOk(boxText, filled, asWritten));
}

void BGCOLOR::cmbBGColor_Change() {
    // The background colour goes to the swatch, the preview's background and each sample label's
    // own background, so the auto-filled samples don't paint over it.
    const qint32 colour = previewOf(cmbBGColor->currentText(), filledBody.bgColor, u"bgcolor");
    fillSwatch(Label9, colorFromValue(colour));
    setBackColor(lblPreviewBkg, colour);
    for (QLabel *label : lblPreviewColor)
        setBackColor(label, colour);
}

void BGCOLOR::cmbColor_Change(int index) {
    // Maps a row index to its field in BodyChoices and its attribute name, in kColorRows order.
    // For example, index 2 reads filledBody.vlink and the attribute "vlink".
    static const std::pair<QString BodyChoices::*, const char16_t *> kAttributes[] = {
        {&BodyChoices::text, u"text"}, {&BodyChoices::link, u"link"}, {&BodyChoices::vlink, u"vlink"}, {&BodyChoices::alink, u"alink"}};
    const auto &[filled, attribute] = kAttributes[index];
    const qint32 colour = previewOf(cmbColor[index]->currentText(), filledBody.*filled, attribute);
    fillSwatch(lblSelectColor[index], colorFromValue(colour));
    setForeColor(lblPreviewColor[index], colour);
}

void BGCOLOR::pickColor(QComboBox *box, ColorSwatchLabel *label) {
    QString hex;
    // The picked hex follows the tag-case setting: kept as given for upper case, lowercased
    // otherwise. Cancelling the picker leaves the box as it was.
    if (label->pickColor(&hex))
        box->setEditText(upperCase() ? hex : hex.toLower());
    label->clear();
}

void BGCOLOR::Label9_Click() { pickColor(cmbBGColor, Label9); }
void BGCOLOR::lblSelectColor_Click(int index) { pickColor(cmbColor[index], lblSelectColor[index]); }

// Copies the five colours of another page's first BODY tag into the boxes; margins and background
// are left alone. A file that contains "<BODY" without a start tag being found returns without a
// message.
void BGCOLOR::cmdGetColors_Click() {
    CFile file;
    const QString path = file.BrowseForFile(CFile::WebPages);
    if (path.isEmpty())
        return;
    QString text;
    TextFileFormat format;
    if (!readTextFile(path, text, format)) {
        prompts().message(QStringLiteral("Can't open file: ") + path);
        return;
    }
    // A case-insensitive text search that only decides which message to give; the tag itself is
    // located by findBodyStartTag.
    if (!text.contains(QLatin1String("<BODY"), Qt::CaseInsensitive)) {
        prompts().message(QStringLiteral("No colors were found in this Web page."));
        return;
    }
    const BodyStartTag body = findBodyStartTag(text);
    if (!body.found())
        return;
    const BodyAttributes a = readBodyAttributes(text.mid(body.attributesStart(), body.attributesLength()));
    cmbBGColor->setEditText(a.bgColor);
    cmbColor[1]->setEditText(a.link);
    cmbColor[0]->setEditText(a.text);
    cmbColor[2]->setEditText(a.vlink);
    cmbColor[3]->setEditText(a.alink);
}

// Writes the image path relative to the page's folder, previews the picture only when it loads,
// and remembers the folder with a trailing slash. Focus returns to the path box even when browsing
// is cancelled.
void BGCOLOR::cmdBrowse_Click() {
    CFile file;
    if (!file.BrowseForFile(CFile::Graphics).isEmpty()) {
        const QString prefix = GetRelativeFolderUrl(caption(), file.Path());
        Text9->setText(prefix + file.Filename());
        const QPixmap picture(file.PathAndFilename());
        if (!picture.isNull()) {
            Picture1->setPixmap(picture);
            Picture1->resize(picture.size());
        }
        settings().ImageDirectory = file.Path() + QLatin1Char('/');
    }
    Text9->setFocus();
}

void BGCOLOR::cmdMetaTags_Click() {
    // Opened modally; its result is not checked, and focus then returns to its button.
    Metatags dialog(this);
    dialog.exec();
    cmdMetaTags->setFocus();
}

void BGCOLOR::cmdOK_Click() {
    NewPageState &page = newPageState();
    // Both fields are cleared first, so the early return below leaves them empty.
    page.PageBodyTag.clear();
    page.PageTitle.clear();
    // A fixed watermark needs a file name, so the dialog stays open until one is entered or the
    // box is cleared.
    if (Check1->isChecked() && Text9->text().trimmed().isEmpty()) {
        prompts().message(QStringLiteral("You have specified that the background image is fixed.  "
                                         "Please enter a filename for the background image."));
        return;
    }
    // An empty title box stands for the default title text.
    page.PageTitle = Text5->text().isEmpty() ? defaultPageTitleText() : Text5->text();
    const bool upper = upperCase();
    const BodyChoices body = bodyChoices();
    // The switch belongs to the new-page path only; from the menu it stays as it was.
    if (!Check2->isHidden()) {
        const bool dontShow = Check2->isChecked();
        // The stored setting is the inverse of the box: "0" when the user asks not to be shown the
        // dialog.
        SettingsStore::save(Section::Miscellaneous, Key::ShowPageProps, dontShow ? QStringLiteral("0") : QStringLiteral("1"));
        settings().PagePropsOnNewDocument = dontShow ? 0 : 1;
    }
    // The page's own BODY tag keeps all it had but what was changed here.
    const QList<QString> edited = editedBody.isEmpty() ? QList<QString>() : editedBodyTags(bodyTags(), filledBody, body, upper);
    // When the page's own BODY tag was rewritten, its first entry, minus its last character,
    // becomes the stored body tag. Otherwise one is built from the boxes. Later rewritten tags go
    // to write.laterBodyTags.
    page.PageBodyTag = edited.isEmpty() ? buildPageBodyTag(body, upper) : edited.first().chopped(1);
    EmptyUndoBuffer();

    RichTextBox *editor = activeEditor();
    // Nothing changed on a page the dialog read: the page is neither read again nor written.
    const MetaTagStrings &shownMeta = metaTagStrings();
    // True only for a page that was read, had a title, and whose title, body choices, description,
    // keywords and splash all match what was shown. For example, opening an existing page and
    // pressing OK writes nothing, and Wrote stays false.
    const bool unchanged = PageRead && PageHadTitle && Text5->text() == TitleAsShown && body == filledBody &&
                           shownMeta.MetaDescription == filledMeta.MetaDescription &&
                           shownMeta.MetaKeywords == filledMeta.MetaKeywords && sameSplash(shownMeta, filledMeta);
    if (editor && !unchanged) {
        PageWrite write;
        write.laterBodyTags = edited.mid(1);
        bool titleNotWritten = false;
        // One reading of the page finds every place OK writes to, as the dialog read it; only a
        // title put into the page first makes another.
        QString text = editor->Text();
        PageHeadTags tags = readHeadTags(text);
        if (!Text5->text().isEmpty()) {
            QString title;
            // Without any TITLE, the element is inserted first, holding the escaped title. Text
            // and tags are then read again, because the insertion moves every later offset.
            if (!tags.title && !tags.hiddenTitle) {
                const QString element = QStringLiteral("<title>") + escapeText(page.PageTitle) + QStringLiteral("</title>");
                applyStyleTextEditsToEditor(editor, titleInsertion(text, tags, element, upper));
                text = editor->Text();
                tags = readHeadTags(text);
            } else if (readPageTitle(text, tags, &title)) {
                write.title = pageTitleText(page.PageTitle, PageTitleAsWritten);
                page.PageTitle.clear();
            } else {
                // A TITLE not closed (no end tag, or a start tag left open) has no end to write up
                // to, and one guessed could swallow the page's text; one a browser reads as an
                // open tag's attribute is none: a typed title is not written, and the user is
                // told why.
                titleNotWritten = Text5->text() != TitleAsShown;
            }
        }
        // A new BODY tag is considered only when the current text has no BODY start tag.
        // placeNewBody decides where it goes or why it can't be written.
        const QString bodyRefused = findBodyStartTag(text, tags).found() ? QString() : placeNewBody(text, filledBody, body, write);
        MetaTagStrings &meta = metaTagStrings();
        // The refresh tag is rebuilt from the splash seconds and URL on every OK, but it is
        // written only when the splash differs from what was read.
        meta.MetaRefresh = metaRefreshTag(meta.SplashSeconds, meta.SplashURL, upper);
        write.bodyTag = page.PageBodyTag;
        // A META tag whose value was not changed stays as the page wrote it, quotes, case and all.
        if (meta.MetaDescription != filledMeta.MetaDescription)
            write.description = metaNameTag(QStringLiteral("description"), meta.MetaDescription, upper);
        if (meta.MetaKeywords != filledMeta.MetaKeywords)
            write.keywords = metaNameTag(QStringLiteral("keywords"), meta.MetaKeywords, upper);
        if (!sameSplash(meta, filledMeta))
            write.refresh = meta.MetaRefresh;
        write.upperCase = upper;
        // All remaining edits are applied together, against the text and tags from the same
        // reading.
        applyStyleTextEditsToEditor(editor, pagePropertiesEdits(text, tags, write));
        if (titleNotWritten)
            prompts().message(QStringLiteral("The title was not written because the page's TITLE is not closed.  "
                                             "Please close it in the page, then type the title again."));
        // Both messages come after the page is written, so the user sees them with the rest
        // already in place.
        if (!bodyRefused.isEmpty())
            prompts().message(bodyRefused);
    }
    // Set whenever the page could have changed, even with no active editor. done uses it to decide
    // whether BodyRead still holds.
    Wrote = !unchanged;
    accept();
}

// The first BODY tag comes first, then the later ones in page order. bodyTagValues,
// bodyColorAsWritten and editedBodyTags all take this list.
QList<QString> BGCOLOR::bodyTags() const { return QList<QString>{editedBody} + laterBodies; }

BodyChoices BGCOLOR::bodyChoices() const {
    BodyChoices body;
    body.background = Text9->text();
    // The colour boxes pass through colorBoxValue, so they compare in the same form as filledBody;
    // the margin and background texts are taken as typed.
    body.bgColor = colorBoxValue(cmbBGColor->currentText());
    body.text = colorBoxValue(cmbColor[0]->currentText());
    body.link = colorBoxValue(cmbColor[1]->currentText());
    body.vlink = colorBoxValue(cmbColor[2]->currentText());
    body.alink = colorBoxValue(cmbColor[3]->currentText());
    body.leftMargin = Text12->text();
    body.topMargin = Text13->text();
    body.fixedBackground = Check1->isChecked();
    return body;
}

void BGCOLOR::cmdCancel_Click() {
    // Drops the selection of the BODY attributes that readPage made, leaving the caret where the
    // selection began.
    if (RichTextBox *editor = activeEditor())
        editor->setSelLength(0);
    reject();
}

// Runs for both OK and Cancel. When the page was read and not written, BodyRead is reused;
// otherwise the head is read again. The caret goes three characters past the tag's end, but never
// beyond the text's length.
void BGCOLOR::done(int result) {
    if (RichTextBox *editor = activeEditor()) {
        // As caretAfterBodyTag, from the head alone; where the page is as the dialog read it,
        // from that reading.
        const int length = editor->textLength();
        const BodyStartTag body = PageRead && !Wrote ? BodyRead : findBodyStartTag(readPageHead(textPiecesOf(editor), length, true));
        if (body.found())
            editor->setSelStart(qMin(body.end + 3, length));
    }
    // Ends the mode that readPage set; it is cleared even when no page was read.
    services().EditTagMode = 0;
    QDialog::done(result);
    // Called after QDialog::done, so focus goes to the editor once the dialog has closed.
    focusActiveEditor();
}
