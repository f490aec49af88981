/*
 * Builds and runs the Preferences dialog: a category list on the left picks one of eight stacked
 * pages, and each page holds the controls for one group of settings. The constructor creates every
 * widget, connects the signals and then calls Form_Load, which fills the controls from settings()
 * and from the settings store. OK saves the custom button being edited, then ClickOK writes the
 * favourite URLs, the menu level and the other options through the writer helpers, reloads
 * settings and asks the main window to rebuild its custom buttons. Tag colours are kept twice: as
 * decimal text in m_swatchColor, which is what OK writes, and as numbers in the Preview* fields,
 * which recolour the preview box. g_instance tracks the one live dialog. The two openers use it to
 * avoid a second copy or to reuse the open one.
 */
#include "preferences/OptionsFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/ButtonRow.h"
#include "platform/CentreOnScreen.h"
#include "platform/CommonDialogs.h"
#include "platform/Conversions.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/UpDown.h"
#include "preferences/CustomMenufrm.h"
#include "preferences/DirForm.h"
#include "preferences/PreferencesState.h"
#include "services/ActiveDocument.h"
#include "services/CColor.h"
#include "services/CFile.h"
#include "services/ColorSwatchLabel.h"
#include "services/ColorizeEditor.h"
#include "services/MainFrame.h"
#include "services/MainWindowHooks.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"

namespace {
// QPointer becomes null on its own when the dialog is destroyed, and WA_DeleteOnClose destroys it
// on close. The openers and instance() can therefore test it without extra bookkeeping.
QPointer<OptionsFrm> g_instance;
// Help topic number attached to the dialog through setHelpTopic.
constexpr int kHelpTopic = 48;
// Text shown in the Browser #1 box while the override switch is off. It keeps that box non-empty,
// so ClickOK's empty-box check only stops OK when override is on.
const char *const kDefaultBrowser = "default browser";

// The order must match the page indices of Picture2. lstCategory_Click maps a row straight to a
// page, and showPreferencesAtCustomButtons relies on "Custom buttons" being index 3.
const char *const kCategories[] = {"Startup",       "Screen/Text settings", "HTML tags",         "Custom buttons",
                                   "Favorite URLs", "Menus",                "Previewers/Apps",   "Miscellaneous"};

// Sample markup with one line for each colourable class (tags, table, comment, quoted text, ASP).
// recolorPreview paints these lines.
QString previewText() {
    return QStringLiteral("<html>\r\n<table></table>\r\n<!--comment-->\r\n<tag=\"quoted text\">\r\n<%asp tags%>\r\n</html>");
}

// Swatch colours are held as decimal text. toInt gives 0 for empty or non-numeric text, so ""
// becomes colour 0.
qint32 colorNumber(const QString &text) { return text.toInt(); }

// The button face shows only "...". "Browse..." is passed to named as the third argument, as other
// controls pass their descriptive text.
QToolButton *browseButton(QWidget *parent, const char *name) {
    auto *b = named(new QToolButton(parent), name, "Browse...");
    b->setText(QStringLiteral("..."));
    return b;
}

// A text box and the label before it, on one row of a grid.
void addRow(QGridLayout *grid, int row, const QString &label, QWidget *box, QWidget *button = nullptr) {
    // Label in column 0, box in column 1 and the optional button in column 2. Page 6 adds the
    // Override check in column 3 of the same grid.
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(box, row, 1);
    if (button)
        grid->addWidget(button, row, 2);
}

// Passes straight to SettingsStore::get. Callers give the fallback as the third argument, e.g.
// "on" for the tip-of-the-day switch and "0" for the override flag.
QString readStore(const QString &section, const QString &key, const QString &missing) {
    return SettingsStore::get(section, key, missing);
}

// Each call keeps one SettingsChange alive around all its saves, so the whole list belongs to one
// change. During OK these calls run inside the change that Command3_Click opens.
void storeAll(const QList<SettingWrite> &writes) {
    SettingsChange change;
    for (const SettingWrite &w : writes)
        SettingsStore::save(w.section, w.key, w.value);
}
}

// Null when no Preferences dialog is alive.
OptionsFrm *OptionsFrm::instance() { return g_instance; }

// Builds the eight pages, the button strip and the outer layout, connects the signals, and only
// then loads values. Form_Load needs every control to exist.
OptionsFrm::OptionsFrm(QWidget *parent) : QDialog(parent) {
    // Set before anything else so instance() and the openers see this dialog while it is still
    // being built and loaded.
    g_instance = this;
    setObjectName("OptionsFrm");
    setWindowTitle("Preferences");
    // Closing deletes the dialog, which also clears g_instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setHelpTopic(this, kHelpTopic);

    lstCategory = named(new QListWidget(this), "lstCategory");
    lstCategory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pages = named(new QStackedWidget(this), "pages");
    // One page per category; the index i is the same as the category row.
    for (int i = 0; i < 8; ++i) {
        Picture2[i] = new QWidget(pages);
        Picture2[i]->setObjectName(QStringLiteral("Picture2(%1)").arg(i));
        pages->addWidget(Picture2[i]);
    }

    // Page 0.
    {
        auto *frame = new QGroupBox("Startup", Picture2[0]);
        Check4 = named(new QCheckBox("Show the Tip of the Day at startup"), "Check4");
        Check14 = named(new QCheckBox("Cascade documents when opening them"), "Check14");
        Check12 = named(new QCheckBox("Show Page Properties dialog box for each new document"), "Check12");
        Check9 = named(new QCheckBox("Start new documents with a blank page"), "Check9");
        // Form_Load always checks exactly one of these two, so the pair never starts with both
        // off.
        optOpenOnStartup[0] = named(new QRadioButton("Open new document on startup"), "optOpenOnStartup(0)");
        optOpenOnStartup[1] =
            named(new QRadioButton("Open most recently used document on startup"), "optOpenOnStartup(1)");
        Text1 = named(new QLineEdit, "Text1", "This is the folder where you store your HTML files");
        Text6 = named(new QLineEdit, "Text6", "This is the folder where you store your images");
        Command1 = browseButton(frame, "Command1");
        Command9 = browseButton(frame, "Command9");
        auto *grid = new QGridLayout(frame);
        int row = 0;
        for (QWidget *w : {static_cast<QWidget *>(Check4), static_cast<QWidget *>(Check14),
                           static_cast<QWidget *>(Check12), static_cast<QWidget *>(Check9),
                           static_cast<QWidget *>(optOpenOnStartup[0]), static_cast<QWidget *>(optOpenOnStartup[1])})
            grid->addWidget(w, row++, 0, 1, 3);
        addRow(grid, row++, "Default Web Page Folder:", Text1, Command1);
        addRow(grid, row++, "Default Image Folder:", Text6, Command9);
        grid->setRowStretch(row, 1);
        (new QVBoxLayout(Picture2[0]))->addWidget(frame);
    }

    // Page 1.
    {
        auto *frame = new QGroupBox("Screen and Font Settings", Picture2[1]);
        Combo3 = named(new QComboBox, "Combo3", "This is the screen font you wish to use in Pelorin's document window");
        Combo3->setEditable(true);
        Command23 = named(new QPushButton("more"), "Command23", "Click here to browse for more Fonts");
        Text5 = named(new QLineEdit, "Text5", "This is the size of Pelorin's screen font");
        UpDown1 = named(new UpDown(Text5, 8, 48), "UpDown1");
        chkBold = named(new QCheckBox("Bold"), "chkBold");
        Check5 = named(new QCheckBox("Use Colored Tags"), "Check5");
        Check1 = named(new QCheckBox("Quoted items"), "Check1");
        Check2 = named(new QCheckBox("Table Tags"), "Check2");
        Check10 = named(new QCheckBox("Comment Tags"), "Check10");
        chkASPTagColor = named(new QCheckBox("ASP Tags"), "chkASPTagColor");
        // Five swatches. Index 0 is the colour for HTML tags in general, and 1 to 4 are quoted
        // items, table, comment and ASP. The same numbers index m_swatchColor and the argument of
        // colorClass_Click.
        for (int i = 0; i < 5; ++i) {
            // named gets an empty name here because each swatch then takes an indexed object name.
            Label27[i] = named(new QLabel("Select"), "", "Click to select color...");
            Label27[i]->setObjectName(QStringLiteral("Label27(%1)").arg(i));
            Label27[i]->setFrameShape(QFrame::Box);
            Label27[i]->setAlignment(Qt::AlignCenter);
            Label27[i]->setAutoFillBackground(true);
            Label27[i]->setCursor(Qt::PointingHandCursor);
            Label27[i]->setFixedSize(60, 20);
            // A QLabel has no click signal. eventFilter turns a left-button release on an enabled
            // swatch into Label27_Click.
            Label27[i]->installEventFilter(this);
        }
        rtfPreview = named(new RichTextBox, "rtfPreview");
        // The designed size is in twips, converted to pixels for this screen.
        rtfPreview->setFixedSize(twipsToPixelsX(2415), twipsToPixelsY(1815));
        auto *grid = new QGridLayout(frame);
        grid->addWidget(new QLabel("Font:"), 0, 0);
        grid->addWidget(Combo3, 0, 1);
        grid->addWidget(Command23, 0, 2);
        grid->addWidget(new QLabel("Size:"), 1, 0);
        auto *size = new QHBoxLayout;
        size->addWidget(Text5);
        size->addWidget(UpDown1);
        size->addWidget(chkBold);
        size->addStretch();
        grid->addLayout(size, 1, 1, 1, 2);
        auto *rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        auto *master = new QHBoxLayout;
        master->addWidget(Check5);
        master->addWidget(rule, 1);
        grid->addLayout(master, 2, 0, 1, 3);
        auto *colours = new QGridLayout;
        colours->addWidget(new QLabel("HTML tags"), 0, 0);
        // The four class boxes take rows 1 to 4 while the swatches take rows 0 to 4. Swatch 0
        // therefore sits beside the "HTML tags" heading and has no switch of its own.
        QCheckBox *classes[] = {Check1, Check2, Check10, chkASPTagColor};
        for (int i = 0; i < 4; ++i)
            colours->addWidget(classes[i], i + 1, 0);
        for (int i = 0; i < 5; ++i)
            colours->addWidget(Label27[i], i, 1);
        colours->addWidget(new QLabel("Preview:"), 0, 2);
        colours->addWidget(rtfPreview, 1, 2, 5, 1);
        grid->addLayout(colours, 3, 0, 1, 3);
        grid->setRowStretch(4, 1);
        (new QVBoxLayout(Picture2[1]))->addWidget(frame);
    }

    // Page 2.
    {
        auto *frame = new QGroupBox("HTML tags", Picture2[2]);
        Check8 = named(new QCheckBox("Use uppercase HTML tags"), "Check8");
        Check19 = named(new QCheckBox("Use ending </P> tag when inserting <P>"), "Check19");
        Check16 = named(new QCheckBox("Use <DIV align=> tag instead of <P align=> tag"), "Check16");
        Check17 = named(new QCheckBox("Automatically insert carriage return when <BR> tag is inserted"), "Check17");
        auto *column = new QVBoxLayout(frame);
        for (QCheckBox *c : {Check8, Check19, Check16, Check17})
            column->addWidget(c);
        column->addStretch();
        (new QVBoxLayout(Picture2[2]))->addWidget(frame);
    }

    // Page 3.
    {
        auto *frame = new QGroupBox("Custom buttons", Picture2[3]);
        auto *explain = new QLabel("Add custom buttons by specifying the button name and the text that will be "
                                   "inserted into your document when the button is clicked.");
        explain->setWordWrap(true);
        // Starts at "1" to match CurrentButtonNumber, which Form_Load sets to 1. The box is
        // read-only, so only UpDown3 changes the number.
        txtCustomButton = named(new QLineEdit("1"), "txtCustomButton");
        txtCustomButton->setReadOnly(true);
        txtCustomButton->setFixedWidth(40);
        UpDown3 = named(new UpDown(txtCustomButton, 1, 20), "UpDown3");
        cmdSaveCustomButton = named(new QPushButton("&Save Button"), "cmdSaveCustomButton");
        cmdRemoveCustomButton = named(new QPushButton("&Remove Button"), "cmdRemoveCustomButton");
        txtCustButtToolTip = named(new QLineEdit, "txtCustButtToolTip");
        txtCustButtInsText = named(new QPlainTextEdit, "txtCustButtInsText");
        txtCustButtEndText = named(new QPlainTextEdit, "txtCustButtEndText");
        // Tab moves focus out of these boxes instead of typing a tab into the tag text.
        for (QPlainTextEdit *e : {txtCustButtInsText, txtCustButtEndText}) {
            e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            e->setTabChangesFocus(true);
        }
        auto *grid = new QGridLayout(frame);
        grid->addWidget(explain, 0, 0, 1, 3);
        auto *number = new QHBoxLayout;
        number->addWidget(new QLabel("Button:"));
        number->addWidget(txtCustomButton);
        number->addWidget(UpDown3);
        number->addStretch();
        number->addWidget(cmdSaveCustomButton);
        number->addWidget(cmdRemoveCustomButton);
        grid->addLayout(number, 1, 0, 1, 3);
        addRow(grid, 2, "Button Name:", txtCustButtToolTip);
        addRow(grid, 3, "Inserted Text (Start Tag):", txtCustButtInsText);
        addRow(grid, 4, "End Tag (Optional):", txtCustButtEndText);
        (new QVBoxLayout(Picture2[3]))->addWidget(frame);
    }

    // Page 4.
    {
        auto *frame = new QGroupBox("Favorite URLs", Picture2[4]);
        // Holds the favourite URLs. Command11_Click refuses to append past five rows.
        List1 = named(new QListWidget, "List1");
        auto *explain = new QLabel("Select a URL or empty space above, type a new URL in the text box below and click "
                                   "the 'Replace/Insert URL' button.  Click OK when finished.");
        explain->setWordWrap(true);
        Text3 = named(new QLineEdit, "Text3");
        Command11 = named(new QPushButton("&Replace/Insert URL"), "Command11");
        auto *column = new QVBoxLayout(frame);
        column->addWidget(List1);
        column->addWidget(explain);
        column->addWidget(Text3);
        column->addWidget(Command11, 0, Qt::AlignRight);
        (new QVBoxLayout(Picture2[4]))->addWidget(frame);
    }

    // Page 5.
    {
        auto *frame = new QGroupBox("Pick Menu System", Picture2[5]);
        Option6 = named(new QRadioButton("Minimal -"), "Option6");
        Option5 = named(new QRadioButton("Typical -"), "Option5");
        Option3 = named(new QRadioButton("Maximum -"), "Option3");
        Option4 = named(new QRadioButton("Custom -"), "Option4");
        // Lets eventFilter see mouse releases on the Custom option, which open the custom menu
        // editor.
        Option4->installEventFilter(this);
        const char *const descriptions[] = {
            "Advanced HTML tags and other rarely used tags are removed from this menu so as not to frighten new "
            "users.  This menu system is for beginners who use only the basic HTML tags.",
            "Most rarely-used HTML tags are removed from this menu system.  HTML Forms and Tables are included.  "
            "Internet Explorer and Java tags are also added to this menu.",
            "All the HTML tags you could ever dream of are included in this menu system.  For advanced users only.",
            "Take your pick!!  Choose from a variety of menu items for your very own custom Pelorin menus.  This way "
            "you get just what you want."};
        auto *grid = new QGridLayout(frame);
        QRadioButton *options[] = {Option6, Option5, Option3, Option4};
        for (int i = 0; i < 4; ++i) {
            auto *text = new QLabel(QLatin1String(descriptions[i]));
            text->setWordWrap(true);
            grid->addWidget(options[i], i, 0, Qt::AlignTop);
            grid->addWidget(text, i, 1);
        }
        grid->setColumnStretch(1, 1);  // room to spare goes to the descriptions, not the options
        (new QVBoxLayout(Picture2[5]))->addWidget(frame);
    }

    // Page 6.
    {
        auto *browsers = new QGroupBox("Browsers/Previewers", Picture2[6]);
        auto *helpers = new QGroupBox("Helper Applications", Picture2[6]);
        Text4 = named(new QLineEdit, "Text4");
        Text9 = named(new QLineEdit, "Text9");
        Text8 = named(new QLineEdit, "Text8");
        Text10 = named(new QLineEdit, "Text10");
        Command2 = browseButton(browsers, "Command2");
        Command17 = browseButton(browsers, "Command17");
        Command7 = browseButton(helpers, "Command7");
        Command8 = browseButton(helpers, "Command8");
        // Override controls whether Browser #1 can be edited; see Check21_Click.
        Check21 = named(new QCheckBox("Override"), "Check21");
        auto *b = new QGridLayout(browsers);
        auto *label = new QLabel("Specify the path/filename of the Web browsers to preview your Web pages.");
        label->setWordWrap(true);
        b->addWidget(label, 0, 0, 1, 4);
        addRow(b, 1, "Browser #1:", Text4, Command2);
        b->addWidget(Check21, 1, 3);
        addRow(b, 2, "Browser #2:", Text9, Command17);
        auto *h = new QGridLayout(helpers);
        label = new QLabel("Enter the path and filename of the helper applications that you wish to use.");
        label->setWordWrap(true);
        h->addWidget(label, 0, 0, 1, 3);
        addRow(h, 1, "Graphics App:", Text8, Command7);
        addRow(h, 2, "FTP Client:", Text10, Command8);
        auto *column = new QVBoxLayout(Picture2[6]);
        column->addWidget(browsers);
        column->addWidget(helpers);
    }

    // Page 7.
    {
        auto *frame = new QGroupBox("Miscellaneous", Picture2[7]);
        Check6 = named(new QCheckBox("Word Wrap"), "Check6");
        Check7 = named(new QCheckBox("Use Beginner Table Wizard"), "Check7");
        Check3 = named(new QCheckBox("Show properties box when inserting <HR> Horizontal line"), "Check3");
        Check15 = named(new QCheckBox("Show File List"), "Check15");
        Check18 = named(new QCheckBox("Align File List on left side"), "Check18");
        chkAutoTab = named(new QCheckBox("Enable AutoTabbing"), "chkAutoTab");
        Text13 = named(new QLineEdit, "Text13");
        // Read-only, so the recent-file count changes only through UpDown2.
        Text13->setReadOnly(true);
        Text13->setFixedWidth(40);
        UpDown2 = named(new UpDown(Text13, 1, 10), "UpDown2");
        chkAutoSave = named(new QCheckBox("Autosave every"), "chkAutoSave");
        txtAutoSaveMinutes = named(new QLineEdit, "txtAutoSaveMinutes");
        // Read-only like the count box; the minutes change only through UpDownAutoSave.
        txtAutoSaveMinutes->setReadOnly(true);
        txtAutoSaveMinutes->setFixedWidth(40);
        UpDownAutoSave = named(new UpDown(txtAutoSaveMinutes, 1, 30), "UpDownAutoSave");
        auto *column = new QVBoxLayout(frame);
        for (QCheckBox *c : {Check6, Check7, Check3, Check15, Check18, chkAutoTab})
            column->addWidget(c);
        auto *mru = new QHBoxLayout;
        mru->addWidget(Text13);
        mru->addWidget(UpDown2);
        auto *mruLabel = new QLabel("# of files on Most Recently Used file list (located under the File menu)");
        mruLabel->setWordWrap(true);
        mru->addWidget(mruLabel, 1);
        column->addLayout(mru);
        auto *autoSave = new QHBoxLayout;
        autoSave->addWidget(chkAutoSave);
        autoSave->addWidget(txtAutoSaveMinutes);
        autoSave->addWidget(UpDownAutoSave);
        autoSave->addWidget(new QLabel("minutes"));
        autoSave->addStretch();
        column->addLayout(autoSave);
        column->addStretch();
        (new QVBoxLayout(Picture2[7]))->addWidget(frame);
    }

    // The button strip.
    Picture3 = named(new QWidget(this), "Picture3");
    const ButtonRow buttons = makeButtonRow(Picture3, "Command3", "Command4", nullptr, QString(), EnterKey::PressesNothing);
    Command3 = buttons.ok;
    Command4 = buttons.cancel;
    // Help button; Command20_Click sends the help key for this dialog.
    Command20 = named(new QToolButton, "Command20");
    Command20->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    auto *strip = new QHBoxLayout(Picture3);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addStretch();
    strip->addWidget(Command3);
    strip->addWidget(Command4);
    strip->addWidget(Command20);
    // OK is no default button: Enter in a box (the URL box above all) must never close the dialog.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel("Category:"));
    left->addWidget(lstCategory, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(pages, 1);
    right->addWidget(Picture3);
    auto *whole = new QHBoxLayout(this);
    whole->addLayout(left);
    whole->addLayout(right, 1);

    // Every change of row switches the visible page, including the row Form_Load selects.
    connect(lstCategory, &QListWidget::currentRowChanged, this, &OptionsFrm::lstCategory_Click);
    connect(Command3, &QPushButton::clicked, this, &OptionsFrm::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &OptionsFrm::Command4_Click);
    connect(Command20, &QToolButton::clicked, this, &OptionsFrm::Command20_Click);
    connect(Command1, &QToolButton::clicked, this, &OptionsFrm::Command1_Click);
    connect(Command9, &QToolButton::clicked, this, &OptionsFrm::Command9_Click);
    // Each browse button fills its own path box.
    connect(Command2, &QToolButton::clicked, this, [this] { browseProgram(Text4); });
    connect(Command17, &QToolButton::clicked, this, [this] { browseProgram(Text9); });
    connect(Command7, &QToolButton::clicked, this, [this] { browseProgram(Text8); });
    connect(Command8, &QToolButton::clicked, this, [this] { browseProgram(Text10); });
    connect(Command23, &QPushButton::clicked, this, &OptionsFrm::Command23_Click);
    connect(Check21, &QCheckBox::clicked, this, &OptionsFrm::Check21_Click);
    connect(chkAutoSave, &QCheckBox::clicked, this, &OptionsFrm::chkAutoSave_Click);
    // Clicking a URL moves focus to the entry box, ready for the replacement text.
    connect(List1, &QListWidget::itemClicked, this, [this] { Text3->setFocus(); });
    connect(Command11, &QPushButton::clicked, this, &OptionsFrm::Command11_Click);
    // Enter in the URL box only replaces the selected row. It never appends, unlike the
    // Replace/Insert button.
    connect(Text3, &QLineEdit::returnPressed, this, &OptionsFrm::Text3_Enter);
    connect(Check5, &QCheckBox::clicked, this, &OptionsFrm::Check5_Click);
    // The numbers passed are the swatch indices 1 to 4, in the same order as the colour boxes in
    // the layout.
    connect(Check1, &QCheckBox::clicked, this, [this] { colorClass_Click(1); });
    connect(Check2, &QCheckBox::clicked, this, [this] { colorClass_Click(2); });
    connect(Check10, &QCheckBox::clicked, this, [this] { colorClass_Click(3); });
    connect(chkASPTagColor, &QCheckBox::clicked, this, [this] { colorClass_Click(4); });
    connect(UpDown3, &UpDown::changed, this, &OptionsFrm::UpDown3_Change);
    connect(cmdSaveCustomButton, &QPushButton::clicked, this, &OptionsFrm::cmdSaveCustomButton_Click);
    connect(cmdRemoveCustomButton, &QPushButton::clicked, this, &OptionsFrm::cmdRemoveCustomButton_Click);
    // The save button is live only while the button has a name. cmdRemoveCustomButton_Click and
    // GetCustomButtonSettings also set it directly.
    connect(txtCustButtToolTip, &QLineEdit::textChanged, this,
            [this](const QString &name) { cmdSaveCustomButton->setEnabled(!name.isEmpty()); });

    // Runs last because it fills controls created above, and it needs g_instance set already.
    Form_Load();
}

OptionsFrm::~OptionsFrm() = default;

// Sets up the category list and sizes first, then loads settings and copies each value into its
// control. Colours, custom buttons, the browser override, the menu level and the URLs each have
// their own steps.
void OptionsFrm::Form_Load() {
    for (const char *category : kCategories)
        lstCategory->addItem(QLatin1String(category));
    // The designed sizes fit the designed font; with the system's font the names and the longest
    // options need more room, so the list and the window grow to their text, never shrink.
    lstCategory->setFixedWidth(std::max(twipsToPixelsX(1935), lstCategory->sizeHintForColumn(0) +
                                                                  2 * lstCategory->frameWidth() + 8));
    // The designed client size, given in twips and converted to pixels, goes to fitDialogSize
    // before the dialog is centred.
    fitDialogSize(this, QSize(twipsToPixelsX(8820), twipsToPixelsY(5295 + 1000)));
    centreOnScreen(this);
    // Selecting row 0 emits currentRowChanged, so page 0 is showing when the dialog opens.
    lstCategory->setCurrentRow(0);
    Combo3->addItems({"Terminal", "MS Serif", "MS Sans Serif", "Courier", "Symbol", "Modern", "Arial", "Courier New",
                      "Times New Roman", "Wingdings", "CG Times"});
    // Sorts the fixed font names alphabetically in the combo's own model.
    Combo3->model()->sort(0);

    // Runs LoadSettings before the values below are read from settings().
    LoadSettings();
    const SettingVariables &s = settings();
    Text1->setText(s.WorkingDirectory);
    Text6->setText(s.ImageDirectory);
    // On an editable combo this shows the stored font name even when it is not in the list.
    Combo3->setCurrentText(s.EditorFontName);
    Text5->setText(QString::number(s.EditorFontSize));
    Text9->setText(s.Browser2Path);
    Text8->setText(s.GraphicsProgramPath);
    Text10->setText(s.FTPClientPath);
    Text13->setText(QString::number(s.RecentFileCount));

    // Button 1 is shown first, matching the "1" already in txtCustomButton.
    CurrentButtonNumber = 1;
    GetCustomButtonSettings();

    fillColorControls();

    // Read from the store rather than from settings(). A missing key counts as "on", and the case
    // is ignored, so "ON" also ticks the box.
    Check4->setChecked(readStore(Section::Miscellaneous, Key::TipOfTheDay, "on").compare("on", Qt::CaseInsensitive) == 0);
    Check14->setChecked(s.DocumentsCascaded == 1);
    Check12->setChecked(s.PagePropsOnNewDocument == 1);
    Check9->setChecked(s.BlankNewDocumentOn == 1);
    // A new document wins when both flags are 1. Recent is chosen only when NewDocumentAtStartup
    // is not 1 and RecentFileAtStartup is 1, e.g. 0 and 1 give radio 1, while 1 and 1 give radio
    // 0.
    const bool recent = s.NewDocumentAtStartup != 1 && s.RecentFileAtStartup == 1;
    optOpenOnStartup[recent ? 1 : 0]->setChecked(true);
    chkBold->setChecked(s.EditorFontBold == 1);
    Check8->setChecked(s.TagCaseUpper == 1);
    Check19->setChecked(s.EndingPTagOn == 1);
    Check16->setChecked(s.DivAlignOn == 1);
    Check17->setChecked(s.BRNewLineOn == 1);
    Check6->setChecked(s.WordWrapOn == 1);
    Check7->setChecked(s.BeginnerTableWizardOn == 1);
    Check3->setChecked(s.HRPropsDialogOn == 1);
    // FileListVisible and AutoTabOn count -1 as on, while the other switches here count 1 as on.
    Check15->setChecked(s.FileListVisible == -1);
    Check18->setChecked(s.FileListLeftAligned == 1);
    chkAutoTab->setChecked(s.AutoTabOn == -1);
    // A value of 0 or less means autosave is off. The minutes box is then emptied and disabled
    // together with its spinner.
    const bool autoSave = s.AutoSaveMinutes >= 1;
    chkAutoSave->setChecked(autoSave);
    txtAutoSaveMinutes->setEnabled(autoSave);
    UpDownAutoSave->setEnabled(autoSave);
    txtAutoSaveMinutes->setText(autoSave ? QString::number(s.AutoSaveMinutes) : QString());

    // Only the exact text "1" counts as override on. When it is off, Browser #1 shows
    // kDefaultBrowser instead of the stored path and cannot be edited.
    const bool overriding = readStore(Section::Apps, Key::Override, "0") == QLatin1String("1");
    Check21->setChecked(overriding);
    Text4->setText(overriding ? readStore(Section::Apps, Key::Browser, "") : QString::fromLatin1(kDefaultBrowser));
    Text4->setEnabled(overriding);
    Command2->setEnabled(overriding);

    // An empty MenuLevel counts as "intermediate". Any other unknown text checks no option, and
    // SaveMenuLevel then passes -1.
    if (s.MenuLevel == QLatin1String("beginner"))
        Option6->setChecked(true);
    else if (s.MenuLevel == QLatin1String("intermediate") || s.MenuLevel.isEmpty())
        Option5->setChecked(true);
    else if (s.MenuLevel == QLatin1String("advanced"))
        Option3->setChecked(true);
    else if (s.MenuLevel == QLatin1String("custom"))
        Option4->setChecked(true);

    // The favourite URLs live in slots 16 to 20 of FavoriteURLs. Empty slots are skipped, so the
    // list shows only the filled ones, packed together.
    for (int n = 16; n <= 20; ++n)
        if (!s.FavoriteURLs[n].isEmpty())
            List1->addItem(s.FavoriteURLs[n]);
}

// ---- Pages ----

void OptionsFrm::lstCategory_Click() {
    // Ignores -1, which the list reports when it has no current row, and anything past the eight
    // pages.
    const int index = lstCategory->currentRow();
    if (index >= 0 && index < 8)
        pages->setCurrentIndex(index);
}

// Selecting the row also switches the page through lstCategory_Click.
void OptionsFrm::selectCategory(int index) { lstCategory->setCurrentRow(index); }

// ---- OK, Cancel, Help ----

void OptionsFrm::Command3_Click() {
    // OK is one change of settings: a single write of the file takes every page's values, or none
    // of them, and its failure is told.
    SettingsChange change;
    // The button being edited is saved first. Otherwise its edits would be written only when the
    // spinner moves to another number.
    SaveCustomButtonSettings();
    ClickOK();
}

void OptionsFrm::ClickOK() {
    // With override off this box holds kDefaultBrowser. So this only stops OK when override is on
    // and no path was given, and the dialog then stays open.
    if (Text4->text().isEmpty()) {
        prompts().message("If you are overriding the default browser, you must enter the path and filename of a "
                          "different browser in the Browser #1 input box.");
        return;
    }
    QStringList rows;
    for (int i = 0; i < List1->count(); ++i)
        rows << List1->item(i)->text();
    // Slot 16+i takes the value of the i-th write, so settings() matches the store without waiting
    // for LoadSettings.
    const QList<SettingWrite> urls = favoriteUrlWrites(rows);
    for (int i = 0; i < urls.size(); ++i)
        settings().FavoriteURLs[16 + i] = urls[i].value;
    storeAll(urls);
    // The menu level is written before the other options, and LoadSettings runs after all the
    // writes.
    SaveMenuLevel();
    SaveOptionsSettings();
    LoadSettings();
    // The hook is optional; when it is not set, the custom buttons are simply not rebuilt.
    if (mainWindowHooks().LoadCustomButtons)
        mainWindowHooks().LoadCustomButtons();
    closeAndFocusEditor(true);
}

// Cancel writes nothing here. Custom button edits saved earlier by the spinner or the save button
// stay saved.
void OptionsFrm::Command4_Click() { closeAndFocusEditor(false); }

// Escape and the title-bar close button also come here, so they leave the same way as Cancel.
void OptionsFrm::reject() { closeAndFocusEditor(false); }

void OptionsFrm::closeAndFocusEditor(bool accepted) {
    // done ends exec for the modal case and hides the modeless one. Focus then returns to the
    // active editor, if there is one.
    QDialog::done(accepted ? Accepted : Rejected);
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

void OptionsFrm::Command20_Click() { sendHelpKey(this); }

// ---- The writer ----

PreferenceValues OptionsFrm::shownValues() const {
    PreferenceValues v;
    v.autoTab = chkAutoTab->isChecked();
    v.webPageFolder = Text1->text();
    v.imageFolder = Text6->text();
    v.recentFileCount = Text13->text();
    v.fontName = Combo3->currentText();
    v.fontSize = Text5->text();
    v.browser1 = Text4->text();
    v.browser2 = Text9->text();
    v.graphicsProgram = Text8->text();
    v.ftpClient = Text10->text();
    v.bold = chkBold->isChecked();
    v.hrPropsBox = Check3->isChecked();
    v.tipOfTheDay = Check4->isChecked();
    v.colorTags = Check5->isChecked();
    v.tagColor = m_swatchColor[0];
    v.quoteTags = Check1->isChecked();
    v.quoteColor = m_swatchColor[1];
    v.tableTags = Check2->isChecked();
    v.tableColor = m_swatchColor[2];
    v.commentTags = Check10->isChecked();
    v.commentColor = m_swatchColor[3];
    v.aspTags = chkASPTagColor->isChecked();
    v.aspColor = m_swatchColor[4];
    v.wordWrap = Check6->isChecked();
    v.beginnerTableWizard = Check7->isChecked();
    v.upperCaseTags = Check8->isChecked();
    v.blankNewDoc = Check9->isChecked();
    v.showPageProps = Check12->isChecked();
    v.openNewDocOnStartup = optOpenOnStartup[0]->isChecked();
    v.cascaded = Check14->isChecked();
    v.alignFileListLeft = Check18->isChecked();
    v.endingPTag = Check19->isChecked();
    v.divAlign = Check16->isChecked();
    v.brNewLine = Check17->isChecked();
    v.overrideBrowser = Check21->isChecked();
    v.autoSave = chkAutoSave->isChecked();
    v.autoSaveMinutes = txtAutoSaveMinutes->text();
    return v;
}

void OptionsFrm::SaveMenuLevel() {
    // Index of the first checked option in the order Minimal, Typical, Maximum, Custom, i.e. 0 to
    // 3. It stays -1 when none is checked.
    int option = -1;
    QRadioButton *options[] = {Option6, Option5, Option3, Option4};
    for (int i = 0; i < 4 && option < 0; ++i)
        if (options[i]->isChecked())
            option = i;
    SettingVariables &s = settings();
    // The current level is passed along as well, for menuLevelForOption to use.
    s.MenuLevel = menuLevelForOption(option, s.MenuLevel);
    // The menu level is written together with the seven per-menu settings in one batch.
    storeAll(menuLevelWrites(s.MenuLevel, {s.StructMenuSetting, s.AnchorMenuSetting, s.FormsMenuSetting,
                                           s.TablesMenuSetting, s.NetscapeMenuSetting, s.IEMenuSetting,
                                           s.JavaMenuSetting}));
}

void OptionsFrm::SaveOptionsSettings() {
    const PreferenceValues values = shownValues();
    storeAll(optionsSettingWrites(values));
    SettingVariables &s = settings();
    // Only a real change of visibility updates FileListVisible (-1 for shown, 0 for hidden) and
    // applies it to the window.
    if (fileListVisibilityChanges(Check15->isChecked(), s.FileListVisible)) {
        s.FileListVisible = Check15->isChecked() ? -1 : 0;
        ApplyFileListVisibility();
    }
    // The docking side is applied on every OK, changed or not. It is skipped when there is no main
    // frame.
    if (MainFrame *frame = mainFrame())
        frame->dockFileList(values.alignFileListLeft);
}

// ---- Folder, program and font pickers ----

void OptionsFrm::Command1_Click() {
    // The folder picker runs modally, and the box then takes whatever it left in ChosenFolder.
    showChooseFolder(this);
    Text1->setText(preferencesState().ChosenFolder);
}

void OptionsFrm::Command9_Click() {
    showChooseFolder(this);
    Text6->setText(preferencesState().ChosenFolder);
}

// Shared by the four program browse buttons. The chosen file replaces the box's text, and focus
// moves to the box.
void OptionsFrm::browseProgram(QLineEdit *box) {
    CFile file;
    box->setText(file.BrowseForFile(CFile::Programs));
    box->setFocus();
}

// The font dialog starts from the current name and size. The size is used only when it is a
// positive integer, so "abc" or "0" leaves the font's default size.
void OptionsFrm::Command23_Click() {
    QFont font(Combo3->currentText());
    bool ok = false;
    const int size = Text5->text().toInt(&ok);
    if (ok && size > 0)
        font.setPointSize(size);
    // When the dialog returns false, both boxes keep their old values.
    if (!commonDialogs().font(font))
        return;
    Combo3->setCurrentText(font.family());
    Text5->setText(QString::number(font.pointSize()));
}

// ---- Switches with dependent controls ----

void OptionsFrm::Check21_Click() {
    // Turning override on clears the box so a new path can be typed, and focuses it. Turning it
    // off restores the default-browser text and locks the box and its button.
    if (Check21->isChecked()) {
        Text4->setEnabled(true);
        Text4->clear();
        Command2->setEnabled(true);
        Text4->setFocus();
    } else {
        Text4->setText(QString::fromLatin1(kDefaultBrowser));
        Text4->setEnabled(false);
        Command2->setEnabled(false);
    }
}

void OptionsFrm::chkAutoSave_Click() {
    const bool on = chkAutoSave->isChecked();
    txtAutoSaveMinutes->setEnabled(on);
    UpDownAutoSave->setEnabled(on);
    // Turning autosave on starts at 10 minutes, and turning it off empties the box.
    txtAutoSaveMinutes->setText(on ? QStringLiteral("10") : QString());
}

// ---- Favourite URLs ----

void OptionsFrm::replaceUrlRow(int row) {
    // Replaces by removing and reinserting at the same row. takeItem hands ownership back, hence
    // the delete.
    delete List1->takeItem(row);
    List1->insertItem(row, Text3->text());
}

// With no selected row, the text is appended, up to five rows. With a selected row, that row is
// replaced. Clearing the selection afterwards makes the next click append unless a row is picked
// again.
void OptionsFrm::Command11_Click() {
    const int row = List1->currentRow();
    // After clearSelection a row can still be current without being selected, so both tests are
    // needed before a row counts as chosen.
    if (row < 0 || !List1->currentItem()->isSelected()) {
        if (List1->count() >= 5) {
            prompts().message("Only 5 Favorite URLs are allowed.");
            return;
        }
        List1->addItem(Text3->text());
    } else {
        replaceUrlRow(row);
    }
    List1->setCurrentRow(-1);
    List1->clearSelection();
    Text3->clear();
    Text3->setFocus();
}

// Enter replaces only a selected row, then moves the selection to the next existing row so that
// repeated Enters fill downward. With three rows, Enter on row 1 selects row 2, while Enter on row
// 2 selects nothing.
void OptionsFrm::Text3_Enter() {
    const int row = List1->currentRow();
    if (row < 0 || !List1->currentItem()->isSelected()) {
        prompts().message("Select a position in the list above and then type your favorite URL.  Then click the "
                          "button.");
        return;
    }
    replaceUrlRow(row);
    Text3->clear();
    List1->setCurrentRow(-1);
    List1->clearSelection();
    // row < 4 keeps the step inside the five URL slots.
    if (row < 4 && row + 1 < List1->count())
        List1->setCurrentRow(row + 1);
    Text3->setFocus();
}

// ---- Menus ----

void OptionsFrm::Option4_MouseUp() { showCustomMenu(this); }

// Handles left-button releases on the Custom option and on the colour swatches.
bool OptionsFrm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *widget = qobject_cast<QWidget *>(watched);
        // The release must fall inside the widget, so a press dragged off before release does
        // nothing.
        if (widget && widget->rect().contains(mouse->position().toPoint()) && mouse->button() == Qt::LeftButton) {
            // The Custom option needs its release to select it before the editor opens, so the
            // call is posted to run after this event.
            if (watched == Option4) {
                // After the release has selected the option.
                QTimer::singleShot(0, this, &OptionsFrm::Option4_MouseUp);
            } else {
                // A swatch disabled by the master colour switch ignores clicks.
                for (int i = 0; i < 5; ++i)
                    if (watched == Label27[i] && Label27[i]->isEnabled())
                        Label27_Click(i);
            }
        }
    }
    // The event always goes on to the base class, so the release still reaches the radio button
    // and checks it.
    return QDialog::eventFilter(watched, event);
}

// ---- Custom buttons ----

void OptionsFrm::GetCustomButtonSettings() {
    // Reads the name, start text and end text stored for CurrentButtonNumber. A missing key gives
    // an empty box.
    const QString &section = Section::CustomButtons;
    txtCustButtToolTip->setText(readStore(section, Key::ButtonName(CurrentButtonNumber), ""));
    // Set directly because setText emits textChanged only when the text differs, e.g. an empty
    // name followed by another empty name.
    cmdSaveCustomButton->setEnabled(!txtCustButtToolTip->text().isEmpty());
    txtCustButtInsText->setPlainText(readStore(section, Key::ButtonStartTag(CurrentButtonNumber), ""));
    txtCustButtEndText->setPlainText(readStore(section, Key::ButtonEndTag(CurrentButtonNumber), ""));
}

void OptionsFrm::SaveCustomButtonSettings() {
    // Writes the three fields under the current button number, whatever was typed.
    storeAll(customButtonWrites(CurrentButtonNumber, txtCustButtToolTip->text(), txtCustButtInsText->toPlainText(),
                                txtCustButtEndText->toPlainText()));
}

void OptionsFrm::UpDown3_Change() {
    // The order matters here. The fields still belong to the old number, so they are saved before
    // the number changes. Moving from 2 to 3 saves button 2 and then loads button 3.
    SaveCustomButtonSettings();
    CurrentButtonNumber = static_cast<qint16>(txtCustomButton->text().toInt());
    GetCustomButtonSettings();
}

void OptionsFrm::cmdSaveCustomButton_Click() {
    // Saves the current button and asks the main window, if the hook is set, to rebuild its custom
    // buttons at once.
    SaveCustomButtonSettings();
    if (mainWindowHooks().LoadCustomButtons)
        mainWindowHooks().LoadCustomButtons();
}

void OptionsFrm::cmdRemoveCustomButton_Click() {
    // Removing stores empty fields for the current number through the same save path.
    txtCustButtToolTip->clear();
    txtCustButtInsText->clear();
    txtCustButtEndText->clear();
    cmdSaveCustomButton->setEnabled(false);
    cmdSaveCustomButton_Click();
}

// ---- Tag colours ----

void OptionsFrm::setSwatch(int index, qint32 color) {
    // Paints the swatch and records its colour as decimal text. That text is what OK writes and
    // what a ticked class restores.
    fillSwatch(Label27[index], colorFromValue(color));
    m_swatchColor[index] = QString::number(color);
}

// Fills the colour switches and swatches from settings(). Index 0 of each array is the general tag
// colour, which has no switch of its own.
void OptionsFrm::fillColorControls() {
    const SettingVariables &s = settings();
    QCheckBox *boxes[] = {nullptr, Check1, Check2, Check10, chkASPTagColor};
    const qint16 switches[] = {0, s.QuoteColorTagsOn, s.TableColorTagsOn, s.CommentColorTagsOn, s.ASPColorTagsOn};
    const qint32 colours[] = {0, s.QuoteTagColor, s.TableTagColor, s.CommentTagColor, s.ASPTagColor};
    qint32 *previews[] = {&PreviewTagColor, &PreviewQuoteColor, &PreviewTableColor, &PreviewCommentColor,
                          &PreviewASPColor};
    // With the master switch off, everything is disabled and the preview box is not filled.
    if (s.ColorTagsOn != 1) {
        Check5->setChecked(false);
        DisableColorTags();
        // A class ticked later starts from its stored colour rather than from no colour at all,
        // which would bring the default colour back at OK.
        for (int i = 1; i < 5; ++i)
            m_swatchColor[i] = QString::number(colours[i]);
        return;
    }
    Check5->setChecked(true);
    EnableColorTags();
    for (int i = 1; i < 5; ++i) {
        const bool on = switches[i] == 1;
        boxes[i]->setChecked(on);
        Label27[i]->setVisible(on);
        // The swatch keeps the stored colour even while its class is off, so ticking the class
        // again brings that colour back (see above).
        setSwatch(i, colours[i]);
        *previews[i] = on ? colours[i] : 0;
    }
    // The preview is painted from the swatch colours, not from the Preview* fields.
    rtfPreview->setText(previewText());
    recolorPreview(colorNumber(m_swatchColor[0]), colorNumber(m_swatchColor[1]), colorNumber(m_swatchColor[2]),
                   colorNumber(m_swatchColor[3]), colorNumber(m_swatchColor[4]));
}

// Swatch 0 and PreviewTagColor are reset to the stored HTMLTagColor each time the master switch
// goes back on.
void OptionsFrm::EnableColorTags() {
    for (QCheckBox *box : {Check1, Check2, Check10, chkASPTagColor})
        box->setEnabled(true);
    for (QLabel *swatch : Label27)
        swatch->setEnabled(true);
    setSwatch(0, settings().HTMLTagColor);
    PreviewTagColor = settings().HTMLTagColor;
}

void OptionsFrm::DisableColorTags() {
    for (QCheckBox *box : {Check1, Check2, Check10, chkASPTagColor})
        box->setEnabled(false);
    for (QLabel *swatch : Label27)
        swatch->setEnabled(false);
}

// ColorizeEditor takes its colours in the order tag, comment, table, ASP, quote. This wrapper
// reorders its own tag, quote, table, comment, ASP arguments to match.
void OptionsFrm::recolorPreview(qint32 tag, qint32 quote, qint32 table, qint32 comment, qint32 asp) {
    ColorizeEditor(rtfPreview, tag, comment, table, asp, quote);
}

void OptionsFrm::recolorFromPreviewColors() {
    recolorPreview(PreviewTagColor, PreviewQuoteColor, PreviewTableColor, PreviewCommentColor, PreviewASPColor);
}

void OptionsFrm::Check5_Click() {
    // Turning colour on repaints from the Preview* values. Turning it off repaints with colour 0
    // for every class.
    if (Check5->isChecked()) {
        EnableColorTags();
        recolorFromPreviewColors();
    } else {
        DisableColorTags();
        recolorPreview(0, 0, 0, 0, 0);
    }
}

// swatch is 1 to 4. Ticking restores the swatch's kept colour to the preview. Unticking sets the
// preview colour to 0 but keeps m_swatchColor, so ticking again brings the colour back.
void OptionsFrm::colorClass_Click(int swatch) {
    QCheckBox *boxes[] = {nullptr, Check1, Check2, Check10, chkASPTagColor};
    qint32 *previews[] = {nullptr, &PreviewQuoteColor, &PreviewTableColor, &PreviewCommentColor, &PreviewASPColor};
    if (boxes[swatch]->isChecked()) {
        Label27[swatch]->setVisible(true);
        *previews[swatch] = colorNumber(m_swatchColor[swatch]);
        setSwatch(swatch, *previews[swatch]);
    } else {
        Label27[swatch]->setVisible(false);
        *previews[swatch] = 0;
    }
    recolorFromPreviewColors();
}

// The colour chooser starts from the swatch's current colour. Cancelling is reported through
// services().ColorDialogCancelled. A chosen colour updates the swatch, removes its "Select" text
// and repaints the preview from all five swatches.
void OptionsFrm::Label27_Click(int index) {
    CColor colour;
    colour.SelectColor(colorFromValue(colorNumber(m_swatchColor[index])));
    if (services().ColorDialogCancelled)
        return;
    setSwatch(index, colour.ColorInt);
    Label27[index]->setText(QString());
    recolorPreview(colorNumber(m_swatchColor[0]), colorNumber(m_swatchColor[1]), colorNumber(m_swatchColor[2]),
                   colorNumber(m_swatchColor[3]), colorNumber(m_swatchColor[4]));
}

// ---- Openers ----

void showPreferences(QWidget *owner) {
    // A modal request while the dialog is open modeless leaves that one as it is.
    if (g_instance)
        return;
    // Runs modally; exec returns after the dialog closes, and the dialog deletes itself on close.
    auto *dialog = new OptionsFrm(owner);
    dialog->exec();
}

// Reuses a live dialog, modal or not. Otherwise it opens a modeless one, so the caller returns at
// once.
void showPreferencesAtCustomButtons(QWidget *owner) {
    OptionsFrm *dialog = g_instance;
    if (!dialog) {
        dialog = new OptionsFrm(owner);
        dialog->setModal(false);
        dialog->show();
    }
    dialog->raise();
    dialog->activateWindow();
    // Index 3 is "Custom buttons" in kCategories.
    dialog->selectCategory(3);
}
