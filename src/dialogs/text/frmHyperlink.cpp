#include "dialogs/text/frmHyperlink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/text/HyperlinkHtml.h"
#include "dialogs/text/LinkRules.h"
#include "platform/ButtonRow.h"
#include "platform/DialogHelp.h"
#include "platform/NamedControl.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/CColor.h"
#include "services/CFile.h"
#include "services/ColorSwatchLabel.h"
#include "services/FavoriteUrls.h"
#include "services/Insertion.h"
#include "services/RelativePaths.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "styles/StyleState.h"

namespace {

// The URL box's placeholder; OK treats it as no web site unless linking to an anchor.
const QString kNoWebSite = QStringLiteral("http://");

}  // namespace

frmHyperlink::frmHyperlink(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHyperlink"));
    setWindowTitle(QStringLiteral("HyperLink"));
    setHelpTopic(this, 20);

    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    TabStrip1->addTab(QStringLiteral(" Properties "));
    TabStrip1->addTab(QStringLiteral(" Special Effects "));
    pages = new QStackedWidget(this);
    // The pages are added in tab order, so a tab index is also a page index.
    Picture1[0] = named(new QWidget(pages), "Picture1(0)");
    Picture1[1] = named(new QWidget(pages), "Picture1(1)");
    pages->addWidget(Picture1[0]);
    pages->addWidget(Picture1[1]);

    // Page 1: the link itself.
    QWidget *p1 = Picture1[0];
    LText1 = named(new QLineEdit(p1), "LText1");
    httpsite = named(new QComboBox(p1), "httpsite");
    httpsite->setEditable(true);
    // NoInsert keeps typed URLs out of the drop-down list.
    httpsite->setInsertPolicy(QComboBox::NoInsert);
    Command1 = named(new QToolButton(p1), "Command1", "Browse for local Web page...");
    Command1->setText(QStringLiteral("..."));
    Command3 = named(new QToolButton(p1), "Command3", "Browse Internet Explorer Favorites...");
    Command3->setText(QStringLiteral("*"));
    auto *advanced = new QGroupBox(QStringLiteral("Advanced"), p1);
    Combo1 = named(new QComboBox(advanced), "Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Check1 = named(new QCheckBox(QStringLiteral("Link to an anchor?"), p1), "Check1");
    Label3 = named(new QLabel(QStringLiteral("Anchor name:"), p1), "Label3");
    Text1 = named(new QLineEdit(p1), "Text1");
    // The anchor name stays hidden until "Link to an anchor?" is ticked.
    Label3->hide();
    Text1->hide();

    auto *advancedLayout = new QVBoxLayout(advanced);
    advancedLayout->addWidget(new QLabel(QStringLiteral("If using HTML Frames, enter name of frame to target:"), advanced));
    advancedLayout->addWidget(Combo1);
    auto *urlRow = new QHBoxLayout;
    urlRow->addWidget(httpsite, 1);
    urlRow->addWidget(Command1);
    urlRow->addWidget(Command3);
    auto *anchorRow = new QHBoxLayout;
    anchorRow->addWidget(Check1);
    anchorRow->addWidget(Label3);
    anchorRow->addWidget(Text1, 1);
    auto *l1 = new QVBoxLayout(p1);
    l1->addWidget(new QLabel(QStringLiteral("Hyperlink text:"), p1));
    l1->addWidget(LText1);
    l1->addWidget(new QLabel(QStringLiteral("URL of Web page or file to link to:"), p1));
    l1->addLayout(urlRow);
    l1->addWidget(advanced);
    l1->addLayout(anchorRow);
    l1->addStretch();

    // Page 2: what happens while the mouse is over the link.
    QWidget *p2 = Picture1[1];
    auto *over = new QGroupBox(QStringLiteral("When the mouse is moved over the link..."), p2);
    txtStatusOver = named(new QLineEdit(over), "txtStatusOver");
    txtToolTip = named(new QLineEdit(over), "txtToolTip");
    lblTextColorPicker = named(new ColorSwatchLabel(QStringLiteral("Click to select color"), over), "lblTextColorPicker", "Click to select color...");
    chkBold = named(new QCheckBox(QStringLiteral("Bold the text *"), over), "chkBold");
    chkUnderline = named(new QCheckBox(QStringLiteral("Underline the text *"), over), "chkUnderline");
    auto *g = new QGridLayout(over);
    g->addWidget(new QLabel(QStringLiteral("Display this text in browser status bar:"), over), 0, 0, 1, 2);
    g->addWidget(txtStatusOver, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Display a screen tip:*"), over), 2, 0, 1, 2);
    g->addWidget(txtToolTip, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Change text color:*"), over), 4, 0);
    g->addWidget(lblTextColorPicker, 4, 1);
    g->addWidget(chkBold, 5, 0, 1, 2);
    g->addWidget(chkUnderline, 6, 0, 1, 2);
    auto *l2 = new QVBoxLayout(p2);
    l2->addWidget(over);
    l2->addWidget(new QLabel(QStringLiteral("* Only available in Internet Explorer"), p2));
    l2->addStretch();

    // The buttons, in front of both pages.
    Picture2 = named(new QWidget(this), "Picture2");
    const ButtonRow buttons = makeButtonRow(Picture2, "LtextOK", "Command2", "Command8");
    LtextOK = buttons.ok;
    Command2 = buttons.cancel;
    Command8 = buttons.help;
    Picture2->setLayout(buttons.line());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(pages);
    layout->addWidget(Picture2);
    setFixedSize(sizeHint());
    LText1->setFocus();  // the dialog opens on the link text, not on the tabs

    connect(Check1, &QCheckBox::clicked, this, &frmHyperlink::Check1_Click);
    connect(Command1, &QToolButton::clicked, this, &frmHyperlink::Command1_Click);
    connect(Command3, &QToolButton::clicked, this, &frmHyperlink::Command3_Click);
    connect(lblTextColorPicker, &ColorSwatchLabel::clicked, this, &frmHyperlink::lblTextColorPicker_Click);
    connect(TabStrip1, &QTabBar::currentChanged, this, &frmHyperlink::TabStrip1_Click);
    connect(LtextOK, &QPushButton::clicked, this, &frmHyperlink::LtextOK_Click);
    connect(Command2, &QPushButton::clicked, this, &frmHyperlink::Command2_Click);
    connect(Command8, &QToolButton::clicked, this, &frmHyperlink::Command8_Click);

    Form_Load();
}


void frmHyperlink::Form_Load() {
    pages->setCurrentIndex(0);
    httpsite->addItem(kNoWebSite);
    // Favourites are read at indices 1 to 20, so the list holds 21 entries with the placeholder
    // first.
    for (int i = 1; i <= 20; ++i)
        httpsite->addItem(settings().FavoriteURLs[size_t(i)]);
    httpsite->setCurrentIndex(0);
    Combo1->addItems({QStringLiteral("_blank"), QStringLiteral("_parent"), QStringLiteral("_self"), QStringLiteral("_top")});
    // No target is the default: no row is chosen and the edit text is blank.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());

    // Loading the link rules comes before PageStyles is read for the A:hover rule.
    loadLinkRules();
    auto hover = styleState().PageStyles->Item(QStringLiteral("A:hover"));
    if (hover && !hover->Color.isEmpty()) {
        CColor color;
        QString hex = hover->Color;
        // A colour named in the first column of WebColors is swapped for its second-column hex.
        // Any other value is taken as hex as it stands.
        for (const auto &row : color.WebColors()) {
            if (row[0].compare(hover->Color, Qt::CaseInsensitive) == 0)
                hex = row[1];
        }
        color.ConvertHexToRGB(hex);
        // Packs the colour with red in the low byte and blue in the high byte, so red 255, green
        // 0, blue 0 gives 255.
        lblTextColorPicker->showColor(color.intRed | (color.intGreen << 8) | (color.intBlue << 16));
    }
    if (hover) {
        // Bold is ticked only for the word "bold" in any case; a weight such as "700" leaves it
        // clear. Underline matches anywhere, so "underline overline" ticks it.
        chkBold->setChecked(hover->FontWeight.toLower() == QLatin1String("bold"));
        chkUnderline->setChecked(hover->TextDecoration.toLower().contains(QLatin1String("underline")));
    }

    RichTextBox *editor = activeEditor();
    const QString selected = editor ? editor->SelText() : QString();
    // Selected text becomes the link text, and focus moves on to the URL box.
    if (!selected.isEmpty()) {
        LText1->setText(selected);
        httpsite->setFocus();
    }
}

void frmHyperlink::Check1_Click() {
    const bool ticked = Check1->isChecked();
    Label3->setVisible(ticked);
    Text1->setVisible(ticked);
    if (ticked)
        Text1->setFocus();
}

void frmHyperlink::Command1_Click() {
    CFile file;
    file.BrowseForFile(CFile::WebPages);
    if (!file.Filename().isEmpty()) {
        QWidget *page = activeDocumentWindow();
        // The prefix is worked out from the active page's window title and the picked file's
        // folder. Without an open page, an empty title is passed.
        const QString prefix = GetRelativeFolderUrl(page ? page->windowTitle() : QString(), file.Path());
        httpsite->setEditText(prefix + file.Filename());
    }
    // Focus returns to the URL box even when the browse was cancelled.
    httpsite->setFocus();
}

void frmHyperlink::Command3_Click() {
    // Whatever the favourites browser returns, an empty string included, replaces the URL text.
    httpsite->setEditText(BrowseFavoritesForUrl());
    httpsite->setFocus();
}

void frmHyperlink::lblTextColorPicker_Click() {
    QString hex;
    if (!lblTextColorPicker->pickColor(&hex))
        return;
    // The picked hex is stored as returned, with no '#' added, and only when PageStyles and its
    // A:hover rule both exist.
    if (auto hover = styleState().PageStyles ? styleState().PageStyles->Item(QStringLiteral("A:hover")) : nullptr)
        hover->Color = hex;
}

void frmHyperlink::TabStrip1_Click() {
    const int tab = TabStrip1->currentIndex();
    pages->setCurrentIndex(tab);
    if (tab == 0)
        LText1->setFocus();
    else
        txtStatusOver->setFocus();
}

bool frmHyperlink::refuse(const QString &message, QWidget *focus) {
    prompts().message(message);
    if (focus)
        focus->setFocus();
    // Always returns false; callers return straight after calling it.
    return false;
}

void frmHyperlink::LtextOK_Click() {
    const QString url = httpsite->currentText();
    // The URL is added as a favourite and the undo buffer is emptied before any check, so a
    // refused click does both too.
    AddFavoriteUrl(url);
    EmptyUndoBuffer();

    if (LText1->text().isEmpty()) {
        refuse(QStringLiteral("Please enter text to be linked in the box below."), LText1);
        return;
    }
    // The checks run in this order: link text, then an empty URL, then the bare placeholder. The
    // last two are waived when linking to an anchor.
    if (url.isEmpty() && !Check1->isChecked()) {
        refuse(QStringLiteral("Please enter the URL you wish to link to."), httpsite);
        return;
    }
    if (url == kNoWebSite && !Check1->isChecked()) {
        refuse(QStringLiteral("Please enter Web site to be linked in the appropriate box"), httpsite);
        return;
    }

    HyperlinkChoices link = choices();
    RichTextBox *editor = activeEditor();
    if (!editedOpening.isEmpty()) {
        // The old text is rebuilt from the opening tag, the link text as first filled in, and the
        // closing tag. That is the exact span that gets replaced.
        ReplaceEditedTag(editedOpening + filled.linkText + editedClosing,
                         editedHyperlinkHtml(editedOpening, editedClosing, filled, link, settings().TagCaseUpper == 1));
    } else if (url == kNoWebSite && Check1->isChecked()) {
        // A link to an anchor of this page goes straight into the selection.
        httpsite->setEditText(QString());
        // The placeholder is cleared from both the box and the choices, so the tag carries only
        // the anchor.
        link.url.clear();
        EmptyUndoBuffer();
        if (editor)
            editor->setSelText(hyperlinkHtml(link, settings().TagCaseUpper == 1));
    } else {
        // In this insertion path, a ticked anchor box must also have a name.
        if (Check1->isChecked() && Text1->text().isEmpty()) {
            refuse(QStringLiteral("Please enter the bookmark name you wish to link to."), nullptr);
            return;
        }
        if (Check1->isChecked())
            EmptyUndoBuffer();
        QString head;
        QString body = hyperlinkHtml(link, settings().TagCaseUpper == 1);
        InsertHtmlInPage(head, body);
    }
    // The rules may grow the HEAD; the caret keeps its distance from the end of the text.
    const int fromEnd = editor ? editor->SelStart() - editor->textLength() : 0;

    // The hover choices and rules are written only when the page has a style collection. This
    // happens before accept(), because done() releases PageStyles.
    if (CSSStyleCollection *styles = styleState().PageStyles.get()) {
        applyHoverChoices(*styles, chkBold->isChecked(), chkUnderline->isChecked());
        writeLinkRules(*styles);
    }
    accept();
    if (editor) {
        editor->setFocus();
        // Puts the caret back at the same distance from the end. Caret 50 in 200 characters gives
        // fromEnd -150; if the text grows to 260, the caret goes to 110.
        editor->setSelStart(editor->textLength() + fromEnd);
    }
}

HyperlinkChoices frmHyperlink::choices() const {
    return {httpsite->currentText(), Check1->isChecked(), Text1->text(),        Combo1->currentText(),
            txtStatusOver->text(),   txtToolTip->text(),  LText1->text()};
}

void frmHyperlink::editTag(const QString &opening, const QString &closing) {
    editedOpening = opening;
    editedClosing = closing;
    // The caller must fill the boxes from the tag first. `filled` keeps those values so OK can
    // find the old text and see what changed.
    filled = choices();
}

void frmHyperlink::Command2_Click() {
    // Cancel closes the dialog and gives the editor back its focus.
    reject();
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

void frmHyperlink::Command8_Click() { sendHelpKey(this); }

void frmHyperlink::done(int result) {
    services().EditTagMode = 0;
    // PageStyles is dropped on every close, so the next dialog starts from freshly loaded rules.
    styleState().PageStyles.reset();
    QDialog::done(result);
}
