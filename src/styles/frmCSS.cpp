/*
 * A dialog for building one CSS style, with a naming page (an HTML element from a list, or a
 * custom class or ID name) and five tabbed pages of text, layout, background, positioning and
 * preview controls. SetCSSmode stores the mode in the shared styleState, picks the visible page,
 * buttons, title and help topic, and fills every combo box; until it runs, the lists are empty.
 * textControls pairs each string member of StyleChoices with its control, so choices() reads all
 * controls into one StyleChoices and showChoices() writes one back. cmdOK_Click acts on the stored
 * mode: it writes a new rule (1), stores the choices into the selected rule (2), inserts an inline
 * style into the active editor (4), or adds or overwrites a rule in the page's collection (5).
 */
#include "styles/frmCSS.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "platform/ButtonRow.h"
#include "platform/CommonDialogs.h"
#include "platform/DialogHelp.h"
#include "platform/FileText.h"
#include "platform/HeadingBand.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/WindowFrame.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/ColorSwatchLabel.h"
#include "services/ExternalPrograms.h"
#include "services/Insertion.h"
#include "services/RelativePaths.h"
#include "services/Settings.h"
#include "styles/ActiveStyleSheet.h"
#include "styles/frmCSSManager.h"
#include "styles/StyleSheetDocument.h"
#include "styles/StyleSheetText.h"
#include "styles/StyleState.h"

namespace {
// Entries for the naming list, added in modes 1 and 5; pseudo-class forms such as "A:hover" are
// listed as whole entries of their own.
const char *const kElements[] = {
    "A", "A:active", "A:hover", "A:link", "A:visited", "ACRONYM", "ADDRESS", "APPLET", "AREA", "B", "BASE", "BASEFONT",
    "BGSOUND", "BIG", "BLOCKQUOTE", "BODY", "BR", "BUTTON", "CAPTION", "CENTER", "CITE", "CODE", "COL", "COLGROUP",
    "COMMENT", "CUSTOM", "DD", "DEL", "DFN", "DIR", "DIV", "DL", "DT", "EM", "EMBED", "FIELDSET", "FONT", "FORM",
    "FRAME", "FRAMESET", "HEAD", "HN", "HR", "HTML", "I", "IFRAME", "IMG", "INPUT", "INS", "ISINDEX", "KBD", "LABEL",
    "LEGEND", "LI", "LINK", "LISTING", "MAP", "MARQUEE", "MENU", "META", "NOBR", "NOFRAMES", "NOSCRIPT", "OBJECT", "OL",
    "OPTGROUP", "OPTION", "P", "PARAM", "PLAINTEXT", "PRE", "Q", "RT", "RUBY", "S", "SAMP", "SCRIPT", "SELECT", "SMALL",
    "SPAN", "STRIKE", "STRONG", "STYLE", "SUB", "SUP", "TABLE", "TBODY", "TD", "TEXTAREA", "TFOOT", "TH", "THEAD",
    "TITLE", "TR", "TT", "U", "UL", "VAR", "WBR", "XML", "XMP"};
// kUnits goes into each of the eight unit boxes; kSizes is shared by the font size and line height
// boxes.
const QStringList kUnits = {"cm", "em", "ex", "in", "mm", "pc", "pt", "px", "%"};
const QStringList kSizes = {"4", "5", "6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28", "32", "48"};

// Editable with NoInsert: typed text stays as the box's edit text and is read back by
// currentText(), but it is never added as a new list entry.
QComboBox *combo(const char *name, QWidget *parent) {
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QLineEdit *lineEdit(const char *name, QWidget *parent) {
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QCheckBox *checkBox(const QString &name, const char *text, QWidget *parent) {
    auto *box = new QCheckBox(QLatin1String(text), parent);
    box->setObjectName(name);
    return box;
}

// Sets a combo box's text to "" and adds its entries.
void fill(QComboBox *box, const QStringList &entries) {
    box->clear();
    box->addItems(entries);
    // addItems makes the first entry current, so the index is reset and the text blanked; an
    // untouched box then yields "" rather than its first entry.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
}

// Adds one stacked page named by its index, puts a group box with a bold caption in it, hands that
// box's grid back through `grid`, and returns the box as parent for the page's controls; the
// stretch keeps the box at the top.
QWidget *tabPage(QStackedWidget *pages, int index, const char *frameTitle, QGridLayout **grid) {
    auto *p = new QWidget(pages);
    p->setObjectName(QStringLiteral("Picture1(%1)").arg(index));
    pages->addWidget(p);
    auto *frame = new QGroupBox(QLatin1String(frameTitle), p);
    // Only the caption is bold; a bold font of the frame would pass to every control in it.
    frame->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    *grid = new QGridLayout(frame);
    auto *l = new QVBoxLayout(p);
    l->addWidget(frame);
    l->addStretch();
    return frame;
}

QLabel *label(const char *text, QWidget *parent) { return new QLabel(QLatin1String(text), parent); }

// Title of the active document window, or empty when there is none; cmdBrowse_Click passes it to
// GetRelativeFolderUrl as the base for the image path.
QString activeCaption() {
    QWidget *window = activeDocumentWindow();
    return window ? window->windowTitle() : QString();
}
}  // namespace

// Builds both pages at once; later code only switches between them and shows or hides buttons,
// never rebuilds controls.
frmCSS::frmCSS(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCSS"));
    setWindowFrame(this, WindowFrame::FixedDialog);
    setWindowTitle(QStringLiteral("Cascading Style Sheet Wizard"));

    // The naming page.
    picAddCSS = new QWidget(this);
    picAddCSS->setObjectName(QStringLiteral("picAddCSS"));
    lblHeadingBkg = new HeadingBand(QStringLiteral("Create a Style"),
                                    QStringLiteral("Create a style for an existing HTML tag by selecting from the list below or "
                                                   "create a custom style.  Click the \"Next >>\" button after specifying the style name."),
                                    picAddCSS);
    lblHeadingBkg->setObjectName(QStringLiteral("lblHeadingBkg"));
    optCSSElementType[0] = new QRadioButton(QStringLiteral("HTML element"), picAddCSS);
    optCSSElementType[1] = new QRadioButton(QStringLiteral("Custom"), picAddCSS);
    // The group makes the two element-type buttons exclusive; button ids 0 and 1 match the array
    // index used by optCSSElementType_Click.
    auto *elementGroup = new QButtonGroup(this);
    lstHTMLElements = new QListWidget(picAddCSS);
    lstHTMLElements->setObjectName(QStringLiteral("lstHTMLElements"));
    txtCSSElementName = lineEdit("txtCSSElementName", picAddCSS);
    auto *typeFrame = new QGroupBox(QStringLiteral("Type"), picAddCSS);
    optCSStype[0] = new QRadioButton(QStringLiteral("Class"), typeFrame);
    optCSStype[1] = new QRadioButton(QStringLiteral("ID"), typeFrame);
    auto *typeGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        optCSSElementType[i]->setObjectName(QStringLiteral("optCSSElementType(%1)").arg(i));
        optCSStype[i]->setObjectName(QStringLiteral("optCSStype(%1)").arg(i));
        elementGroup->addButton(optCSSElementType[i], i);
        typeGroup->addButton(optCSStype[i], i);
    }
    // Class is the default type; GetStyleName passes whether optCSStype[0] is checked as its last
    // argument.
    optCSStype[0]->setChecked(true);
    auto *typeLayout = new QVBoxLayout(typeFrame);
    typeLayout->addWidget(optCSStype[0]);
    typeLayout->addWidget(optCSStype[1]);
    auto *naming = new QGridLayout;
    naming->addWidget(optCSSElementType[0], 0, 0, 1, 2);
    naming->addWidget(lstHTMLElements, 1, 0, 1, 2);
    naming->addWidget(optCSSElementType[1], 2, 0, 1, 2);
    naming->addWidget(txtCSSElementName, 3, 0);
    naming->addWidget(typeFrame, 3, 1);
    auto *namingLayout = new QVBoxLayout(picAddCSS);
    namingLayout->setContentsMargins(0, 0, 0, 0);
    namingLayout->addWidget(lblHeadingBkg);
    namingLayout->addLayout(naming);

    // The tabs.
    tabArea = new QWidget(this);
    // The tab bar and the stacked pages are separate widgets kept in step by index in
    // TabStrip1_Click, so the tab order here must match the page indices 0 to 4 given to tabPage.
    TabStrip1 = new QTabBar(tabArea);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char *tab : {" Text Style ", " Text Layout ", " Background ", " Positioning ", " Preview "})
        TabStrip1->addTab(QLatin1String(tab));
    tabPages = new QStackedWidget(tabArea);
    auto *tabLayout = new QVBoxLayout(tabArea);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    tabLayout->addWidget(TabStrip1);
    tabLayout->addWidget(tabPages);
    QGridLayout *g = nullptr;

    QWidget *f = tabPage(tabPages, 0, "Formatting", &g);
    cmbFont = combo("cmbFont", f);
    cmdMoreFonts = new QPushButton(QStringLiteral("more"), f);
    cmdMoreFonts->setObjectName(QStringLiteral("cmdMoreFonts"));
    cmbFontSize = combo("cmbFontSize", f);
    cmbFontSizeUnits = combo("cmbFontSizeUnits", f);
    txtFontColor = lineEdit("txtFontColor", f);
    Label10 = new ColorSwatchLabel(QStringLiteral("Select"), f);
    Label10->setObjectName(QStringLiteral("Label10"));
    cmbFontCase = combo("cmbFontCase", f);
    chkBold = checkBox(QStringLiteral("chkBold"), "Bold", f);
    chkItalic = checkBox(QStringLiteral("chkItalic"), "Italic", f);
    chkSmallCaps = checkBox(QStringLiteral("chkSmallCaps"), "Small Caps", f);
    // The order is underline, overline, strikethrough; choices() and showChoices() rely on
    // chkUnderline[0], [1] and [2] meaning those in that order.
    const char *decorations[] = {"Underline", "Overline", "Strikethrough"};
    for (int i = 0; i < 3; ++i)
        chkUnderline[i] = checkBox(QStringLiteral("chkUnderline(%1)").arg(i), decorations[i], f);
    g->addWidget(label("Font:", f), 0, 0);
    g->addWidget(cmbFont, 0, 1, 1, 2);
    g->addWidget(cmdMoreFonts, 0, 3);
    g->addWidget(label("Text Size:", f), 1, 0);
    g->addWidget(cmbFontSize, 1, 1);
    g->addWidget(cmbFontSizeUnits, 1, 2);
    g->addWidget(label("Text Color:", f), 2, 0);
    g->addWidget(txtFontColor, 2, 1);
    g->addWidget(Label10, 2, 2);
    g->addWidget(label("Case:", f), 3, 0);
    g->addWidget(cmbFontCase, 3, 1, 1, 2);
    g->addWidget(label("Effects:", f), 4, 0);
    g->addWidget(chkBold, 4, 1);
    g->addWidget(chkItalic, 5, 1);
    g->addWidget(chkSmallCaps, 6, 1);
    for (int i = 0; i < 3; ++i)
        g->addWidget(chkUnderline[i], 4 + i, 2, 1, 2);

    f = tabPage(tabPages, 1, "Layout", &g);
    cmbVertAlign = combo("cmbVertAlign", f);
    cmbHorizAlign = combo("cmbHorizAlign", f);
    txtIndent = lineEdit("txtIndent", f);
    cmbIndentUnits = combo("cmbIndentUnits", f);
    cmbLetterSpacing = combo("cmbLetterSpacing", f);
    cmbLetterSpacingUnits = combo("cmbLetterSpacingUnits", f);
    cmbLineHeight = combo("cmbLineHeight", f);
    cmbLineHeightUnits = combo("cmbLineHeightUnits", f);
    g->addWidget(label("Vertical Alignment:", f), 0, 0);
    g->addWidget(cmbVertAlign, 0, 1, 1, 2);
    g->addWidget(label("Horizontal Alignment:", f), 1, 0);
    g->addWidget(cmbHorizAlign, 1, 1, 1, 2);
    g->addWidget(label("Indent:", f), 2, 0);
    g->addWidget(txtIndent, 2, 1);
    g->addWidget(cmbIndentUnits, 2, 2);
    g->addWidget(label("Letter Spacing:", f), 3, 0);
    g->addWidget(cmbLetterSpacing, 3, 1);
    g->addWidget(cmbLetterSpacingUnits, 3, 2);
    g->addWidget(label("Line Height:", f), 4, 0);
    g->addWidget(cmbLineHeight, 4, 1);
    g->addWidget(cmbLineHeightUnits, 4, 2);

    f = tabPage(tabPages, 2, "Background properties", &g);
    txtBGColor = lineEdit("txtBGColor", f);
    Label14 = new ColorSwatchLabel(QStringLiteral("Select"), f);
    Label14->setObjectName(QStringLiteral("Label14"));
    txtBGImage = lineEdit("txtBGImage", f);
    cmdBrowse = new QToolButton(f);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setText(QStringLiteral("..."));
    cmdBrowse->setToolTip(QStringLiteral("Click here to browse for background image"));
    cmbBGImageTile = combo("cmbBGImageTile", f);
    // Disabled until the image text first changes; the connection below enables it on any change
    // and nothing disables it again, even if the text is cleared.
    cmbBGImageTile->setEnabled(false);
    g->addWidget(label("Background Color:", f), 0, 0);
    g->addWidget(txtBGColor, 0, 1);
    g->addWidget(Label14, 0, 2);
    g->addWidget(label("Background Image:", f), 1, 0);
    g->addWidget(txtBGImage, 1, 1);
    g->addWidget(cmdBrowse, 1, 2);
    g->addWidget(label("Tile the background image:", f), 2, 0);
    g->addWidget(cmbBGImageTile, 2, 1, 1, 2);

    f = tabPage(tabPages, 3, "Positioning", &g);
    txtWidth = lineEdit("txtWidth", f);
    cmbWidthUnits = combo("cmbWidthUnits", f);
    txtHeight = lineEdit("txtHeight", f);
    cmbHeightUnits = combo("cmbHeightUnits", f);
    txtLeft = lineEdit("txtLeft", f);
    cmbLeftUnits = combo("cmbLeftUnits", f);
    txtTop = lineEdit("txtTop", f);
    cmbTopUnits = combo("cmbTopUnits", f);
    cmbPosition = combo("cmbPosition", f);
    cmbVisibility = combo("cmbVisibility", f);
    cmbZIndex = combo("cmbZIndex", f);
    g->addWidget(label("Width:", f), 0, 0);
    g->addWidget(txtWidth, 0, 1);
    g->addWidget(cmbWidthUnits, 0, 2);
    g->addWidget(label("Height:", f), 1, 0);
    g->addWidget(txtHeight, 1, 1);
    g->addWidget(cmbHeightUnits, 1, 2);
    g->addWidget(label("Left:", f), 0, 3);
    g->addWidget(txtLeft, 0, 4);
    g->addWidget(cmbLeftUnits, 0, 5);
    g->addWidget(label("Top:", f), 1, 3);
    g->addWidget(txtTop, 1, 4);
    g->addWidget(cmbTopUnits, 1, 5);
    g->addWidget(label("Position:", f), 2, 0);
    g->addWidget(cmbPosition, 2, 1, 1, 2);
    g->addWidget(label("Visibility:", f), 3, 0);
    g->addWidget(cmbVisibility, 3, 1, 1, 2);
    g->addWidget(label("Z-index:", f), 4, 0);
    g->addWidget(cmbZIndex, 4, 1, 1, 2);

    f = tabPage(tabPages, 4, "Preview", &g);
    auto *previewText = label("Press the button below to preview the style you have created.", f);
    previewText->setObjectName(QStringLiteral("Label12"));
    cmdPreview = new QPushButton(QStringLiteral("Preview..."), f);
    cmdPreview->setObjectName(QStringLiteral("cmdPreview"));
    g->addWidget(previewText, 0, 0);
    g->addWidget(cmdPreview, 1, 0, Qt::AlignLeft);

    // The first three boxes (font size, line height, letter spacing) get "pt" as default in
    // SetCSSmode and the other five get "px", so this order matters.
    unitBoxes[0] = cmbFontSizeUnits;
    unitBoxes[1] = cmbLineHeightUnits;
    unitBoxes[2] = cmbLetterSpacingUnits;
    unitBoxes[3] = cmbIndentUnits;
    unitBoxes[4] = cmbWidthUnits;
    unitBoxes[5] = cmbHeightUnits;
    unitBoxes[6] = cmbLeftUnits;
    unitBoxes[7] = cmbTopUnits;

    // Each entry is a pointer to a QString member of StyleChoices and the control holding it;
    // every control must be a QLineEdit or a QComboBox, since any control that is not a line edit
    // is cast to QComboBox.
    textControls = {{&StyleChoices::font, cmbFont},
                    {&StyleChoices::fontSize, cmbFontSize},
                    {&StyleChoices::fontSizeUnit, cmbFontSizeUnits},
                    {&StyleChoices::fontColor, txtFontColor},
                    {&StyleChoices::fontCase, cmbFontCase},
                    {&StyleChoices::vertAlign, cmbVertAlign},
                    {&StyleChoices::horizAlign, cmbHorizAlign},
                    {&StyleChoices::indent, txtIndent},
                    {&StyleChoices::indentUnit, cmbIndentUnits},
                    {&StyleChoices::letterSpacing, cmbLetterSpacing},
                    {&StyleChoices::letterSpacingUnit, cmbLetterSpacingUnits},
                    {&StyleChoices::lineHeight, cmbLineHeight},
                    {&StyleChoices::lineHeightUnit, cmbLineHeightUnits},
                    {&StyleChoices::bgColor, txtBGColor},
                    {&StyleChoices::bgImage, txtBGImage},
                    {&StyleChoices::bgImageTile, cmbBGImageTile},
                    {&StyleChoices::height, txtHeight},
                    {&StyleChoices::heightUnit, cmbHeightUnits},
                    {&StyleChoices::width, txtWidth},
                    {&StyleChoices::widthUnit, cmbWidthUnits},
                    {&StyleChoices::left, txtLeft},
                    {&StyleChoices::leftUnit, cmbLeftUnits},
                    {&StyleChoices::top, txtTop},
                    {&StyleChoices::topUnit, cmbTopUnits},
                    {&StyleChoices::position, cmbPosition},
                    {&StyleChoices::visibility, cmbVisibility},
                    {&StyleChoices::zIndex, cmbZIndex}};

    // Page 0 is the tabs and page 1 the naming page; setCurrentWidget is used everywhere, so the
    // indices themselves are not relied on.
    outer = new QStackedWidget(this);
    outer->addWidget(tabArea);
    outer->addWidget(picAddCSS);

    // The button bar.
    auto *picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    cmdNextPrevious = new QPushButton(QStringLiteral("&Next >>"), picButtons);
    cmdNextPrevious->setObjectName(QStringLiteral("cmdNextPrevious"));
    const ButtonRow row = makeButtonRow(picButtons, "cmdOK", "cmdCancel2", "cmdHelp", QStringLiteral("Click here for help"),
                                        EnterKey::DialogDecides);
    cmdOK = row.ok;
    cmdCancel2 = row.cancel;
    cmdHelp = row.help;
    auto *buttons = new QHBoxLayout(picButtons);
    buttons->addStretch();
    buttons->addWidget(cmdNextPrevious);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel2);
    buttons->addWidget(cmdHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(outer);
    layout->addWidget(picButtons);

    connect(cmdNextPrevious, &QPushButton::clicked, this, &frmCSS::cmdNextPrevious_Click);
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmCSS::TabStrip1_Click);
    connect(optCSSElementType[0], &QRadioButton::clicked, this, [this] { optCSSElementType_Click(0); });
    connect(optCSSElementType[1], &QRadioButton::clicked, this, [this] { optCSSElementType_Click(1); });
    connect(Label10, &ColorSwatchLabel::clicked, this, &frmCSS::Label10_Click);
    connect(Label14, &ColorSwatchLabel::clicked, this, &frmCSS::Label14_Click);
    // Each change of a color text recolors its swatch through styleColorPreview, including text
    // set by the color picker.
    connect(txtFontColor, &QLineEdit::textChanged, this, [this] { Label10->showColor(styleColorPreview(txtFontColor->text())); });
    connect(txtBGColor, &QLineEdit::textChanged, this, [this] { Label14->showColor(styleColorPreview(txtBGColor->text())); });
    connect(txtBGImage, &QLineEdit::textChanged, this, [this] { cmbBGImageTile->setEnabled(true); });
    connect(cmdBrowse, &QToolButton::clicked, this, &frmCSS::cmdBrowse_Click);
    connect(cmdMoreFonts, &QPushButton::clicked, this, &frmCSS::cmdMoreFonts_Click);
    connect(cmdCancel2, &QPushButton::clicked, this, &frmCSS::reject);
    connect(cmdHelp, &QToolButton::clicked, this, [this] { sendHelpKey(this); });
    connect(cmdOK, &QPushButton::clicked, this, &frmCSS::cmdOK_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmCSS::cmdPreview_Click);

    // The dialog opens on the tabs; SetCSSmode moves it to the naming page in modes 1 and 5.
    outer->setCurrentWidget(tabArea);
    setMinimumWidth(480);
}

// Other mode values change no page, title or button, but the combo boxes are still filled.
void frmCSS::SetCSSmode(int intCSSmode) {
    styleState().CSSmode = qint16(intCSSmode);
    if (intCSSmode == 1 || intCSSmode == 5) {
        // click() rather than setChecked() so the clicked signal runs optCSSElementType_Click(0),
        // which disables the custom name and type controls; OK stays hidden until Next is pressed.
        optCSSElementType[0]->click();
        cmdOK->hide();
        outer->setCurrentWidget(picAddCSS);
        setWindowTitle(QStringLiteral("Add Style"));
        setHelpTopic(this, 56);
        for (const char *element : kElements)
            lstHTMLElements->addItem(QLatin1String(element));
    } else if (intCSSmode == 2) {
        cmdOK->show();
        cmdNextPrevious->hide();
        // The title names the entry selected in lstStyles, or nothing when none is selected.
        setWindowTitle(QStringLiteral("Editing Style: ") + selectedStyleEntry());
        setHelpTopic(this, 56);
    } else if (intCSSmode == 4) {
        cmdNextPrevious->hide();
        setWindowTitle(QStringLiteral("Insert Inline Style"));
        setHelpTopic(this, 57);
    }
    fill(cmbFont, {"Arial", "Courier", "Courier New", "Modern", "MS Sans Serif", "MS Serif", "Symbol", "Terminal",
                   "Times New Roman", "Wingdings"});
    fill(cmbFontSize, kSizes);
    fill(cmbFontCase, {"none", "capitalize", "uppercase", "lowercase"});
    fill(cmbVertAlign, {"auto", "baseline", "sub", "super", "top", "middle", "bottom", "text-top", "text-bottom"});
    fill(cmbHorizAlign, {"left", "right", "center", "justify"});
    fill(cmbLetterSpacing, {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    fill(cmbLineHeight, kSizes);
    fill(cmbBGImageTile, {"no-repeat", "repeat-x", "repeat-y", "repeat"});
    fill(cmbPosition, {"absolute", "relative", "static"});
    fill(cmbVisibility, {"visible", "hidden", "inherit"});
    fill(cmbZIndex, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    // For example i = 1 (line height) defaults to "pt", while i = 3 (indent) defaults to "px".
    for (int i = 0; i < 8; ++i) {
        fill(unitBoxes[i], kUnits);
        unitBoxes[i]->setEditText(i < 3 ? QStringLiteral("pt") : QStringLiteral("px"));
    }
    // Typing starts in the first box of the tabs, not on the tab strip made before it.
    if (outer->currentWidget() == tabArea)
        cmbFont->setFocus();
}

// The button's own text holds the state: "&Next >>" means the naming page is showing. Going back
// hides OK again, so OK can only be pressed from the tabs.
void frmCSS::cmdNextPrevious_Click() {
    if (cmdNextPrevious->text() == QLatin1String("&Next >>")) {
        // Element mode needs a current list item; custom mode refuses only an empty name, so
        // blanks alone pass.
        if (optCSSElementType[0]->isChecked() && !lstHTMLElements->currentItem()) {
            prompts().message(QStringLiteral("Please select an HTML element from the list below."));
            return;
        }
        if (optCSSElementType[1]->isChecked() && txtCSSElementName->text().isEmpty()) {
            prompts().message(QStringLiteral("Please enter the name of the CSS style in the text box below."));
            txtCSSElementName->setFocus();
            return;
        }
        outer->setCurrentWidget(tabArea);
        cmdOK->show();
        cmdNextPrevious->setText(QStringLiteral("<< &Previous"));
    } else {
        outer->setCurrentWidget(picAddCSS);
        cmdNextPrevious->setText(QStringLiteral("&Next >>"));
        cmdOK->hide();
    }
}

// The tab index selects the page of the same index and gives focus to that page's first control;
// the Preview page (4) has none, so focus stays where it was. The range check covers index -1,
// which QTabBar reports when it has no current tab.
void frmCSS::TabStrip1_Click() {
    const int tab = TabStrip1->currentIndex();
    tabPages->setCurrentIndex(tab);
    QWidget *focus[] = {cmbFont, cmbVertAlign, txtBGColor, txtWidth, nullptr};
    if (tab >= 0 && tab < 5 && focus[tab])
        focus[tab]->setFocus();
}

// Enables the controls of the chosen naming path and disables those of the other.
void frmCSS::optCSSElementType_Click(int index) {
    const bool custom = index == 1;
    txtCSSElementName->setEnabled(custom);
    optCSStype[0]->setEnabled(custom);
    optCSStype[1]->setEnabled(custom);
    lstHTMLElements->setEnabled(!custom);
    if (custom)
        txtCSSElementName->setFocus();
}

// pickColor returns true only when a color was chosen; the hex text is kept as given when
// TagCaseUpper is 1 and lowercased otherwise, so "#FF00AA" becomes "#ff00aa". clear() runs whether
// or not a color was picked.
void frmCSS::Label10_Click() {
    QString hex;
    if (Label10->pickColor(&hex)) {
        txtFontColor->setText(settings().TagCaseUpper == 1 ? hex : hex.toLower());
        txtFontColor->setFocus();
    }
    Label10->clear();
}

void frmCSS::Label14_Click() {
    QString hex;
    if (Label14->pickColor(&hex)) {
        txtBGColor->setText(settings().TagCaseUpper == 1 ? hex : hex.toLower());
        txtBGColor->setFocus();
    }
    Label14->clear();
}

// A non-empty result from BrowseForFile means a file was chosen; the stored text is the relative
// folder from GetRelativeFolderUrl followed by the file name, and the folder is remembered with a
// trailing slash. Focus returns to the text box either way.
void frmCSS::cmdBrowse_Click() {
    CFile file;
    if (!file.BrowseForFile(CFile::Graphics).isEmpty()) {
        txtBGImage->setText(GetRelativeFolderUrl(activeCaption(), file.Path()) + file.Filename());
        settings().ImageDirectory = file.Path() + QLatin1Char('/');
    }
    txtBGImage->setFocus();
}

// The font dialog starts from the family typed in the box; the box changes only when the dialog
// returns true.
void frmCSS::cmdMoreFonts_Click() {
    QFont font(cmbFont->currentText());
    if (commonDialogs().font(font))
        cmbFont->setEditText(font.family());
}

// Line edits give text() and combo boxes currentText(), which for these editable boxes is whatever
// is typed, even if it is in no list.
StyleChoices frmCSS::choices() const {
    StyleChoices c;
    for (const auto &[choice, control] : textControls) {
        if (auto *box = qobject_cast<QLineEdit *>(control))
            c.*choice = box->text();
        else
            c.*choice = static_cast<QComboBox *>(control)->currentText();
    }
    c.bold = chkBold->isChecked();
    c.italic = chkItalic->isChecked();
    c.smallCaps = chkSmallCaps->isChecked();
    c.underline = chkUnderline[0]->isChecked();
    c.overline = chkUnderline[1]->isChecked();
    c.strikethrough = chkUnderline[2]->isChecked();
    return c;
}

// Every text control is overwritten, an empty member included, so a field absent from the rule
// shows blank.
void frmCSS::showChoices(const StyleChoices &c) {
    for (const auto &[choice, control] : textControls) {
        if (auto *box = qobject_cast<QLineEdit *>(control))
            box->setText(c.*choice);
        else
            static_cast<QComboBox *>(control)->setEditText(c.*choice);
    }
    // Boxes are only ticked here: the window is fresh, so every other box is clear.
    const std::pair<QCheckBox *, bool> ticks[] = {{chkBold, c.bold},           {chkItalic, c.italic},
                                                  {chkSmallCaps, c.smallCaps},  {chkUnderline[0], c.underline},
                                                  {chkUnderline[1], c.overline}, {chkUnderline[2], c.strikethrough}};
    for (const auto &[box, on] : ticks)
        if (on)
            box->setChecked(true);
}

// The flag is true when the text becomes a rule or the preview page, and false for an inline style
// attribute.
QString frmCSS::BuildStyleDefinition(bool blnListFormat) const { return ::BuildStyleDefinition(choices(), blnListFormat); }

// Kind stays None when neither element-type button is checked; outside modes 1 and 5 they are left
// unchecked here. The element text is empty when no list item is current.
QString frmCSS::GetStyleName() const {
    StyleNameKind kind = StyleNameKind::None;
    if (optCSSElementType[0]->isChecked())
        kind = StyleNameKind::Element;
    else if (optCSSElementType[1]->isChecked())
        kind = StyleNameKind::Custom;
    const QListWidgetItem *element = lstHTMLElements->currentItem();
    return styleNameOf(kind, element ? element->text() : QString(), txtCSSElementName->text(), optCSStype[0]->isChecked());
}

// Empty when lstStyles is null or when its current item is not also selected.
QString frmCSS::selectedStyleEntry() const {
    const QListWidgetItem *item = lstStyles ? lstStyles->currentItem() : nullptr;
    return item && item->isSelected() ? item->text() : QString();
}

// Looks up the rule by the selected entry; a Rule that converts to false (no such rule) leaves the
// form as it is.
void frmCSS::FillFormFields(const CSSStyleCollection &StyleCollection) {
    if (const CSSStyleCollection::Rule rule = StyleCollection.Item(selectedStyleEntry()))
        showChoices(styleChoicesOf(*rule));
}

// Nothing happens without page styles or when no rule has that name; otherwise the current form
// choices are stored into that rule.
void frmCSS::FillObject(const QString &strINstyleName) {
    const StyleState &s = styleState();
    if (!s.PageStyles)
        return;
    if (const CSSStyleCollection::Rule rule = s.PageStyles->Item(strINstyleName))
        storeStyleChoices(*rule, choices());
}

// Only a refused overwrite in mode 5 keeps the dialog open; every other path, an unknown mode
// included, ends in accept().
void frmCSS::cmdOK_Click() {
    switch (styleState().CSSmode) {
    case 1:
        // The definition is in list format; the third argument is true when the active document is
        // not itself a style sheet.
        WriteStyleRule(GetStyleName(), BuildStyleDefinition(true), !activeDocumentIsStyleSheet(), false);
        break;
    case 2:
        FillObject(selectedStyleEntry());
        break;
    case 4:
        writeInlineStyle();
        break;
    case 5:
        if (!addFromManager())
            return;  // the user keeps the stored rule and may give another name
        break;
    default:
        break;
    }
    accept();
}

// With no active editor nothing is written, but cmdOK_Click still accepts. inlineStylePlace
// decides from the full text, the selection start and the selected text whether the caret is
// inside a tag.
void frmCSS::writeInlineStyle() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    const QString styleText = BuildStyleDefinition(false);
    const QString selected = editor->SelText();
    const InlinePlace place = inlineStylePlace(editor->Text(), editor->SelStart(), selected);
    const QString html = inlineStyleHtml(place, styleText, selected);
    // Inside a tag the selection is replaced by the built text; anywhere else it goes into the
    // page through InsertHtmlInPage with an empty head part.
    if (place == InlinePlace::InsideTag) {
        editor->setSelText(html);
        return;
    }
    QString head;
    QString body = html;
    InsertHtmlInPage(head, body);
}

// Returns false only when an overwrite is refused; without page styles it returns true and the
// dialog closes with nothing added.
bool frmCSS::addFromManager() {
    StyleState &s = styleState();
    if (!s.PageStyles)
        return true;
    const QString name = GetStyleName();
    // Keys ignore letter case, so a name that differs from a stored one only in case is that
    // rule: it is asked about like an equal name and never listed a second time.
    for (const CSSStyleCollection::Rule &rule : *s.PageStyles) {
        // Set on each visited rule, so on a match it is the matched rule; without a match it is
        // left on the last rule until the new rule replaces it below.
        s.CurrentStyle = rule;
        if (rule->StyleName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // For example a stored "P.note" and a typed "p.NOTE" match; answering anything but Yes
        // returns false and the form stays open with its entries.
        if (prompts().ask(QStringLiteral("A style with this name already exists.  Would you like to overwrite it?"),
                          Prompts::YesNo) != Prompts::Yes)
            return false;
        // The stored name, not the typed one, is used, so the rule keeps its original letter case.
        FillObject(rule->StyleName);
        // A rule removed in the manager comes back into its list.
        if (lstStyles && lstStyles->findItems(rule->StyleName, Qt::MatchFixedString).isEmpty())
            addStyleListEntry(lstStyles, rule->StyleName);
        return true;
    }
    // CurrentStyle first points to a fresh copy; when Add returns a rule, it points to the
    // collection's own object instead, which FillObject then finds by name and fills.
    CSSstyle rule;
    rule.StyleName = name;
    s.CurrentStyle = std::make_shared<CSSstyle>(rule);
    if (const CSSStyleCollection::Rule added = s.PageStyles->Add(rule, name))
        s.CurrentStyle = added;
    FillObject(name);
    if (lstStyles)
        addStyleListEntry(lstStyles, name);
    return true;
}

// Each mode previews under its own name: the naming page's result in modes 1 and 5, the selected
// entry in mode 2, and ".test" for an inline style, which has no name; other modes use an empty
// name.
void frmCSS::cmdPreview_Click() {
    QString name;
    switch (styleState().CSSmode) {
    case 1:
    case 5: name = GetStyleName(); break;
    case 2: name = selectedStyleEntry(); break;
    case 4: name = QStringLiteral(".test"); break;
    default: break;
    }
    const QString page = stylePreviewPage(name, BuildStyleDefinition(true));
    // A scratch page of our own: never into the program's folder.
    const QString path = userDataFolder() + QStringLiteral("/cssprev.htm");
    // The same file is rewritten on each preview, then handed to the shell to open with the active
    // document window as parent.
    writeTextFile(path, page, TextFileFormat{});
    ShellOpenFile(activeDocumentWindow(), path);
}
