#include "mainwindow/MDIForm1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <climits>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/NewPages.h"
#include "document/RecentListsMenus.h"
#include "document/UnfinishedSaves.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/FindBox.h"
#include "mainwindow/frmSaveWarning.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/QuickList.h"
#include "platform/Commands.h"
#include "platform/Conversions.h"
#include "platform/DateFormat.h"
#include "platform/DialogEnterKey.h"
#include "platform/DialogTabKeys.h"
#include "platform/DialogFirstBox.h"
#include "platform/HelpWindow.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/WindowPlacement.h"
#include "platform/ShellRegistration.h"
#include "platform/TemporaryFiles.h"
#include "platform/ToolbarIcons.h"
#include "services/ActiveDocument.h"
#include "services/MainWindowHooks.h"
#include "services/SaveWarning.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"

namespace {
MDIForm1 *g_mainForm = nullptr;

constexpr int kStatusPanelCount = 6;
// How long a message about something that has happened stays on the message line.
constexpr int kPassingMessageMs = 10000;
constexpr int kDefaultFileListWidth = 3000;  // twips
constexpr int kMinimumFileListWidth = 600;   // twips; the panel is always wider
constexpr int kFullScreenSize = 5000;        // twips; both sizes at this value mean "whole screen"

struct ButtonDef {
    const char *key;  // nullptr: separator
    const char *tip;
};

const ButtonDef kFileButtons[] = {
    {"New", "New Document"}, {"Open", "Open (Ctrl-O)"}, {"Save", "Save (Ctrl-S)"}, {"Print", "Print"},
    {nullptr, nullptr}, {"Cut", "Cut (Ctrl-X)"}, {"Copy", "Copy (Ctrl-C)"}, {"Paste", "Paste (Ctrl-V)"},
    {nullptr, nullptr}, {"Find", "Find/Search (Ctrl-F)"},
};
const ButtonDef kInsertButtons[] = {
    {"Page Properties", "Page Properties (colors, background, etc.)"}, {"Hyperlink", "Insert Hyperlink"},
    {"Image", "Insert Image/Image Browser"}, {"Anchor", "Insert Anchor/Bookmark target"},
    {"Special Characters", "Insert Special Characters"}, {"Table Wizard", "Table Wizard"},
    {"Frames", "Frame Wizard"}, {"Form Wizard", "Form Wizard"}, {"Bulleted List", "Create Bulleted List"},
    {"Numbered List", "Create Numbered List"},
};
const ButtonDef kFormatButtons[] = {
    {"Bold", "Bold (Ctrl-B)"}, {"Italic", "Italic (Ctrl-I)"}, {"Underline", "Underline (Ctrl-U)"},
    {"Format", "Set Font size, color, etc."}, {nullptr, nullptr}, {"Align Left", "Align Left"},
    {"Align Center", "Align Center"}, {"Align Right", "Align Right"}, {"Justify", "Justify"},
    {"Indent", "Indent"}, {nullptr, nullptr}, {"BR", "Insert Line Break (Ctrl-K)"},
    {"HR", "Insert Horizontal Line"}, {"Comment", "Insert Comment"},
};
const ButtonDef kToolsButtons[] = {
    {"Browser1", "Preview Web page with Browser #1 (F5)"}, {"Browser2", "Preview Web page with Browser #2 (F6)"},
    {nullptr, nullptr}, {"Color Tags", "Refresh HTML tag colors (F2)"}, {"Color Picker", "Color Picker"},
    {"Spellcheck", "Spellcheck"}, {"Check Links", "Check Broken Links"}, {"Validate", "Validate your HTML"},
    {"FTP", "Transfer/Publish files"},
};
const ButtonDef kNewKinds[] = {
    {"HTML", "HTML document"}, {"ASP", "ASP document"}, {"CSS", "CSS document"},
    {"XML", "XML document"}, {"XSL", "XSL document"},
};
const ButtonDef kBrKinds[] = {
    {"BRClearLeft", "Clear=Left"}, {"BRClearRight", "Clear=Right"}, {"BRClearAll", "Clear=All"},
};

// The View > Toolbars items, their settings keys and toolbars.
struct ToolbarSwitch {
    const char *item;
    const QString *key;
    QToolBar *MDIForm1::*toolbar;
};
const ToolbarSwitch kToolbarSwitches[] = {
    {"mnuViewToolbarFile", &Key::ToolbarFile, &MDIForm1::tbrFile},
    {"mnuViewToolbarTools", &Key::ToolbarTools, &MDIForm1::tbrTools},
    {"mnuViewToolbarFormat", &Key::ToolbarFormat, &MDIForm1::tbrFormat},
    {"mnuViewToolbarInsert", &Key::ToolbarInsert, &MDIForm1::tbrInsert},
};

// A toolbar whose buttons run the main window's commands of their names.
QToolBar *makeToolbar(MDIForm1 *frame, QWidget *parent, const char *name, const ButtonDef *defs, int count) {
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setIconSize(QSize(20, 20));
    bar->setMovable(false);
    bar->setFloatable(false);
    // A hidden toolbar keeps its place on the strip.
    QSizePolicy policy = bar->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(policy);
    for (int i = 0; i < count; ++i) {
        if (!defs[i].key) {
            bar->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(defs[i].key);
        QAction *button = bar->addAction(toolbarIcon(key), key);
        button->setObjectName(QString::fromLatin1(name) + QLatin1Char('_') + key);
        button->setData(key);
        button->setToolTip(QString::fromLatin1(defs[i].tip));
        connectCommand(button, CommandScope::MainWindow, frame);
    }
    return bar;
}

// A drop-down menu under a toolbar button; its items run commands as the buttons do.
void addDropDown(MDIForm1 *frame, QToolBar *bar, const QString &buttonKey, const ButtonDef *items, int count) {
    QAction *button = bar->findChild<QAction *>(bar->objectName() + QLatin1Char('_') + buttonKey);
    if (!button)
        return;
    auto *menu = new QMenu(bar);
    for (int i = 0; i < count; ++i) {
        QAction *item = menu->addAction(QString::fromLatin1(items[i].tip));
        item->setObjectName(button->objectName() + QLatin1Char('_') + QString::fromLatin1(items[i].key));
        item->setData(QString::fromLatin1(items[i].key));
        connectCommand(item, CommandScope::MainWindow, frame);
    }
    button->setMenu(menu);
    if (auto *tool = qobject_cast<QToolButton *>(bar->widgetForAction(button)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
}

QWidget *titleBar(QWidget *parent, QLabel *title, QToolButton *close) {
    auto *bar = new QWidget(parent);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 2, 2);
    row->addWidget(title, 1);
    row->addWidget(close);
    return bar;
}

QToolButton *closeButton(QWidget *parent, const char *name) {
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    button->setAutoRaise(true);
    button->setIconSize(QSize(10, 10));
    return button;
}

// Val(): the leading number of a stored text, 0 when there is none.
double storedNumber(const QString &section, const QString &key, const QString &defaultValue) {
    return leadingNumber(SettingsStore::get(section, key, defaultValue));
}

QString twipsText(int twips) { return QString::number(twips); }
}

MDIForm1 *mainForm() { return g_mainForm; }

QString fileListPatternFor(const QString &fileListSetting) {
    const QString v = fileListSetting.toLower();
    if (v == QLatin1String("both"))
        return QStringLiteral("*.xsl;*.xml;*.shtml;*.phtml;*.php;*.js;*.jpg;*.html;*.htm;*.gif;*.dtd;*.css;*.asp");
    if (v == QLatin1String("all"))
        return QStringLiteral("*.*");
    if (v == QLatin1String("html"))
        return QStringLiteral("*.xsl;*.xml;*.shtml;*.phtml;*.php;*.js;*.html;*.htm;*.dtd;*.css;*.asp");
    if (v == QLatin1String("image"))
        return QStringLiteral("*.jpg;*.gif");
    return QString();
}

MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent) {
    setObjectName("MDIForm1");
    setWindowTitle(kAppTitle);
    setWindowIcon(toolbarIcon(QStringLiteral("Pelorin")));
    g_mainForm = this;
    setMainFrame(this);
    setSaveWarningDialog(showSaveWarningDialog);
    // Every item and button, of this window and of the document windows, runs its command
    // from the one table; F1 opens the help of the window that has the focus, Enter in a
    // dialog's list box presses the dialog's default button, and a dialog opens with the value
    // of its first box ready to be typed over.
    loadCommandTable();
    installHelpKey();
    installDialogEnterKey();
    installDialogTabKeys();
    installDialogFirstBox();
    // The frame's own menus come first among its children, so findChild on the frame finds
    // them before the same names in the document windows' menus.
    MainMenus = buildMainMenus(this);

    MDIArea = new QMdiArea(this);
    MDIArea->setObjectName("MDIArea");
    MDIArea->setBackground(palette().dark());
    setCentralWidget(MDIArea);

    buildToolbarStrip();
    buildSidePanel();
    buildErrorPane();
    buildStatusBar();

    TimerAutoSave = new QTimer(this);
    TimerAutoSave->setObjectName("TimerAutoSave");
    TimerAutoSave->setInterval(60000);
    connect(TimerAutoSave, &QTimer::timeout, this, &MDIForm1::TimerAutoSave_Timer);

    connect(MDIArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        updateMenuBar();
        // The area also re-activates its window when the program gets the focus back (after
        // a modal dialog); only a change of document window counts as activation.
        auto *form = qobject_cast<Form2 *>(window);
        if (!form || form == LastActiveForm || !documentStateOf(form))
            return;
        LastActiveForm = form;
        form->Form_Activate();
    });

    setPromptsParent(this);
    resize(900, 650);
    setDocumentArea(MDIArea);
    installDocumentWindowProvider();
    updateMenuBar();
}

MDIForm1::~MDIForm1() {
    if (g_mainForm == this)
        g_mainForm = nullptr;
    if (mainFrame() == this)
        setMainFrame(nullptr);
    setPromptsParent(nullptr);
    setDocumentArea(nullptr);
}

// ---- Building ----

void MDIForm1::buildToolbarStrip() {
    Picture1 = new QWidget(this);
    Picture1->setObjectName("Picture1");
    tbrFile = makeToolbar(this, Picture1, "tbrFile", kFileButtons, int(std::size(kFileButtons)));
    addDropDown(this, tbrFile, QStringLiteral("New"), kNewKinds, int(std::size(kNewKinds)));
    cboFind = new QComboBox(tbrFile);
    cboFind->setObjectName("cboFind");
    cboFind->setEditable(true);
    cboFind->setInsertPolicy(QComboBox::NoInsert);
    cboFind->setToolTip(QStringLiteral("Type and press the Enter key to find text in the document"));
    cboFind->setFixedWidth(twipsToPixelsX(1850));
    tbrFile->addWidget(cboFind)->setObjectName("tbrFile_cboFind");
    FindBox::attach(cboFind);
    tbrFormat = makeToolbar(this, Picture1, "tbrFormat", kFormatButtons, int(std::size(kFormatButtons)));
    addDropDown(this, tbrFormat, QStringLiteral("BR"), kBrKinds, int(std::size(kBrKinds)));
    tbrInsert = makeToolbar(this, Picture1, "tbrInsert", kInsertButtons, int(std::size(kInsertButtons)));
    const ButtonDef effects[] = {{"Special Effects", "Insert a Special Effect"}};
    tbrSpecialEffects = makeToolbar(this, Picture1, "tbrSpecialEffects", effects, 1);
    tbrSpecialEffects->actions().constFirst()->setText(QStringLiteral(" Special Effects  "));
    tbrSpecialEffects->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbrTools = makeToolbar(this, Picture1, "tbrTools", kToolsButtons, int(std::size(kToolsButtons)));

    auto *rows = new QVBoxLayout(Picture1);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    auto *first = new QHBoxLayout;
    first->addWidget(tbrFile);
    first->addWidget(tbrFormat);
    first->addStretch(1);
    auto *second = new QHBoxLayout;
    second->addWidget(tbrInsert);
    second->addWidget(tbrSpecialEffects);
    second->addWidget(tbrTools);
    second->addStretch(1);
    rows->addLayout(first);
    rows->addLayout(second);

    // The strip sits in one fixed toolbar area above the side panel, as wide as the window.
    auto *holder = new QToolBar(this);
    holder->setObjectName("Picture1Holder");
    holder->setMovable(false);
    holder->setFloatable(false);
    holder->toggleViewAction()->setVisible(false);
    holder->setContextMenuPolicy(Qt::PreventContextMenu);
    holder->addWidget(Picture1);
    addToolBar(Qt::TopToolBarArea, holder);

    for (QWidget *w : {Picture1, static_cast<QWidget *>(tbrFile), static_cast<QWidget *>(tbrFormat),
                       static_cast<QWidget *>(tbrInsert), static_cast<QWidget *>(tbrTools),
                       static_cast<QWidget *>(tbrSpecialEffects)})
        w->installEventFilter(this);
}

void MDIForm1::buildSidePanel() {
    Picture3 = new QDockWidget(this);
    Picture3->setObjectName("Picture3");
    Picture3->setFeatures(QDockWidget::DockWidgetMovable);
    Picture3->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    lblFileList = new QLabel(QStringLiteral(" File List"), Picture3);
    lblFileList->setObjectName("lblFileList");
    QFont bold = lblFileList->font();
    bold.setBold(true);
    lblFileList->setFont(bold);
    cmdCloseFileList = closeButton(Picture3, "cmdCloseFileList");
    Picture3->setTitleBarWidget(titleBar(Picture3, lblFileList, cmdCloseFileList));
    connect(cmdCloseFileList, &QToolButton::clicked, this, [] {
        settings().FileListVisible = 0;
        ApplyFileListVisibility();
    });

    TabStrip1 = new QTabWidget(Picture3);
    TabStrip1->setObjectName("TabStrip1");
    TabStrip1->setDocumentMode(true);
    const char *tabs[] = {"File", "Tools", "QuickList"};
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget(TabStrip1);
        page->setObjectName(QStringLiteral("picSideBar(%1)").arg(i));
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(2, 4, 2, 2);
        TabStrip1->addTab(page, QString::fromLatin1(tabs[i]));
    }
    QWidget *quickPage = TabStrip1->widget(2);
    cboQuickList = new QComboBox(quickPage);
    cboQuickList->setObjectName("cboQuickList");
    static_cast<QVBoxLayout *>(quickPage->layout())->addWidget(cboQuickList);
    quickList = new QuickList(cboQuickList, TabStrip1, quickPage);
    for (int i = 0; i < 2; ++i)
        static_cast<QVBoxLayout *>(TabStrip1->widget(i)->layout())->addStretch(1);
    connect(TabStrip1, &QTabWidget::currentChanged, this, &MDIForm1::TabStrip1_Click);
    Picture3->setWidget(TabStrip1);
    Picture3->setMinimumWidth(twipsToPixelsX(kMinimumFileListWidth) + 1);
    addDockWidget(Qt::RightDockWidgetArea, Picture3);
}

void MDIForm1::buildErrorPane() {
    picErrorList = new QDockWidget(this);
    picErrorList->setObjectName("picErrorList");
    picErrorList->setFeatures(QDockWidget::NoDockWidgetFeatures);
    picErrorList->setAllowedAreas(Qt::BottomDockWidgetArea);
    auto *title = new QLabel(QStringLiteral(" Error/Warning List"), picErrorList);
    title->setObjectName("lblErrorList");
    QToolButton *close = closeButton(picErrorList, "cmdCloseValidator");
    picErrorList->setTitleBarWidget(titleBar(picErrorList, title, close));
    txtTidyErrors = new QPlainTextEdit(picErrorList);
    txtTidyErrors->setObjectName("txtTidyErrors");
    txtTidyErrors->setReadOnly(true);
    txtTidyErrors->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    picErrorList->setWidget(txtTidyErrors);
    addDockWidget(Qt::BottomDockWidgetArea, picErrorList);
    connect(close, &QToolButton::clicked, picErrorList, &QWidget::hide);
}

namespace {
// Widens a status panel to fit `before`, a number of `digits` digits and `after`, each digit the
// widest the panel's font has.
void fitWidestFigure(QLabel *panel, int width, const QString &before, int digits, const QString &after) {
    const QFontMetrics metrics = panel->fontMetrics();
    QChar widest = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest))
            widest = QChar(d);
    panel->setText(before + QString(digits, widest) + after);
    panel->setFixedWidth(qMax(width, panel->sizeHint().width() + 4));
    panel->clear();
}
}  // namespace

void MDIForm1::buildStatusBar() {
    QStatusBar *bar = statusBar();
    bar->setObjectName("StatusBar1");
    const char *tips[] = {"Press F1 for Help", "Double-click to insert current time and date", nullptr, nullptr,
                          "CapsLock", "Insert/Overwrite"};
    const int widths[] = {0, 80, 90, 80, 50, 40};
    for (int i = 1; i <= kStatusPanelCount; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        if (tips[i - 1])
            panel->setToolTip(QString::fromLatin1(tips[i - 1]));
        StatusPanels << panel;
        if (i == 1) {
            bar->addWidget(panel, 1);
        } else {
            panel->setFrameShape(QFrame::StyledPanel);
            panel->setAlignment(Qt::AlignCenter);
            panel->setFixedWidth(widths[i - 1]);
            // Room for the largest figure each shows, in the font's widest digit: a page's size
            // of nine digits (up to 100 MB), and any line number a page can have.
            if (i == 3)
                fitWidestFigure(panel, widths[i - 1], QStringLiteral(" "), 9, QStringLiteral(" bytes"));
            if (i == 4)
                fitWidestFigure(panel, widths[i - 1], QStringLiteral("Line:  "), int(QString::number(INT_MAX).size()), QString());
            // A fixed size in both directions: a label whose size may change asks its bar to lay
            // itself out again at every new text, and the size and line panels change with each
            // key typed.
            panel->setFixedHeight(panel->sizeHint().height());
            bar->addPermanentWidget(panel);
        }
        panel->installEventFilter(this);
    }
    StatusPanels[0]->setText(QStringLiteral("Press F1 for Help"));
    PassingMessageTimer = new QTimer(this);
    PassingMessageTimer->setObjectName(QStringLiteral("PassingMessageTimer"));
    PassingMessageTimer->setSingleShot(true);
    PassingMessageTimer->setInterval(kPassingMessageMs);
    connect(PassingMessageTimer, &QTimer::timeout, this, [this] {
        PassingMessagePassed = true;
        if (statusMessage() == PassingMessage)
            setStatusMessage(PassingMessage);
    });
    StatusPanels[4]->setText(QStringLiteral("CAPS"));
    StatusPanels[5]->setText(QStringLiteral("INS"));
    // The clock panel keeps itself up to date.
    auto *clock = new QTimer(this);
    auto tickClock = [this] { StatusPanels[1]->setText(formatDateTime(currentDateTime(), QStringLiteral("h:mm AM/PM"))); };
    connect(clock, &QTimer::timeout, this, tickClock);
    tickClock();
    clock->start(1000);
}

// ---- Menus ----

void MDIForm1::updateMenuBar() {
    Form2 *active = activeForm2();
    if (!active && AnyDocumentsOpen())
        return;  // between two document windows: keep what shows
    if (!active) {
        // No page is left: its size and caret line go with it.
        StatusPanels[2]->clear();
        StatusPanels[3]->clear();
    }
    const QList<QMenu *> wanted = active ? active->barMenus() : MainMenus;
    QMenuBar *bar = menuBar();
    QList<QAction *> shown = bar->actions();
    QList<QAction *> target;
    for (QMenu *menu : wanted)
        target << menu->menuAction();
    if (shown == target)
        return;
    for (QAction *a : shown)
        bar->removeAction(a);
    bar->addActions(target);
}

QMenu *MDIForm1::createPopupMenu() { return nullptr; }

void MDIForm1::popupToolbarMenu(const QPoint &globalPos) {
    Form2 *active = activeForm2();
    if (!active)
        return;
    if (auto *menu = active->findChild<QMenu *>(QStringLiteral("mnuViewToolbars")))
        menu->popup(globalPos);
}

void MDIForm1::switchToolbarFromMenu(QWidget *documentWindow, const QString &itemName) {
    for (const ToolbarSwitch &s : kToolbarSwitches) {
        if (itemName != QLatin1String(s.item))
            continue;
        // The chosen item has flipped itself; the same item of every other window follows.
        for (Form2 *window : openDocumentWindows()) {
            if (window == documentWindow)
                continue;
            if (auto *other = window->findChild<QAction *>(itemName))
                other->setChecked(!other->isChecked());
        }
        QAction *chosen = documentWindow ? documentWindow->findChild<QAction *>(itemName) : nullptr;
        const bool on = chosen && chosen->isChecked();
        SettingsStore::save(Section::Toolbars, *s.key, on ? QStringLiteral("on") : QStringLiteral("off"));
        if (QToolBar *bar = this->*s.toolbar)
            bar->setVisible(on);
    }
}

void MDIForm1::arrangeDocumentWindows(int index) {
    if (index == 0) {
        MDIArea->cascadeSubWindows();
        return;
    }
    QList<QMdiSubWindow *> open, minimised;
    for (QMdiSubWindow *w : MDIArea->subWindowList())
        (w->isMinimized() ? minimised : open) << w;
    const QRect area = MDIArea->viewport()->rect();
    if (index == 1 || index == 2) {
        const int n = int(open.size());
        for (int i = 0; i < n; ++i) {
            open[i]->showNormal();
            if (index == 1)  // one above the other
                open[i]->setGeometry(0, area.height() * i / n, area.width(), area.height() / n);
            else             // side by side
                open[i]->setGeometry(area.width() * i / n, 0, area.width() / n, area.height());
        }
        return;
    }
    // Arrange icons: the minimised windows in a row along the bottom.
    int x = 0;
    for (QMdiSubWindow *w : minimised) {
        w->move(x, area.height() - w->height());
        x += w->width();
    }
}

void MDIForm1::moveToDocumentWindow(int index) {
    if (index == 0)
        MDIArea->activateNextSubWindow();
    else
        MDIArea->activatePreviousSubWindow();
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

void MDIForm1::mnuView_Click(int index) {
    if (index != 0)
        return;
    settings().FileListVisible = settings().FileListVisible == -1 ? 0 : -1;
    // ApplyFileListVisibility flips every "File List" check mark; the click flipped this one already.
    if (auto *item = findChild<QAction *>(QStringLiteral("mnuView(0)"), Qt::FindDirectChildrenOnly))
        item->setChecked(!item->isChecked());
    ApplyFileListVisibility();
}

// ---- Status bar ----

QString MDIForm1::Caption() const { return kAppTitle; }

void MDIForm1::setStatusMessage(const QString &text) {
    const bool passed = PassingMessagePassed && !PassingMessage.isEmpty() && text == PassingMessage;
    setStatusPanelText(1, passed ? QStringLiteral("Press F1 for Help") : text);
}
QString MDIForm1::statusMessage() const { return statusPanelText(1); }

void MDIForm1::showPassingMessage(const QString &text) {
    PassingMessage = text;
    PassingMessagePassed = false;
    setStatusMessage(text);
    PassingMessageTimer->start();
}

void MDIForm1::setStatusPanelText(int panel, const QString &text) {
    if (panel < 1 || panel > StatusPanels.size())
        return;
    const bool wipe = panel == 1 && !StandingMessage.isEmpty() && text == QLatin1String("Press F1 for Help");
    StatusPanels[panel - 1]->setText(wipe ? StandingMessage : text);
}

QString MDIForm1::statusPanelText(int panel) const {
    return panel >= 1 && panel <= StatusPanels.size() ? StatusPanels[panel - 1]->text() : QString();
}

void MDIForm1::StatusBar1_PanelDblClick(int panel) {
    if (panel != 2)
        return;
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    const QDateTime now = currentDateTime();
    editor->setSelText(formatDateTime(now, QStringLiteral("mmmm dd, yyyy ")) + QStringLiteral("  ") +
                       formatDateTime(now, QStringLiteral("h:mm AM/PM")));
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        const int panel = int(StatusPanels.indexOf(qobject_cast<QLabel *>(watched)));
        if (panel >= 0) {
            onActivePage(QStringLiteral("StatusBar1_PanelDblClick"), QStringLiteral("Status bar"), [this, panel] { StatusBar1_PanelDblClick(panel + 1); });
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu) {
        // The strip and the four switchable toolbars offer the Toolbars menu; Special Effects does not.
        if (watched != tbrSpecialEffects)
            popupToolbarMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Keys that reach the frame itself (nothing has the focus, or the control that has it left the
// key alone) belong to the page while it is being loaded or coloured: Esc must reach it there.
void MDIForm1::keyPressEvent(QKeyEvent *event) {
    Form2 *page = activeForm2();
    if (!page || !page->keyWhileEditorHidden(event))
        QMainWindow::keyPressEvent(event);
}

void MDIForm1::keyReleaseEvent(QKeyEvent *event) {
    Form2 *page = activeForm2();
    if (!page || !page->keyWhileEditorHidden(event))
        QMainWindow::keyReleaseEvent(event);
}

// ---- Side panel ----

void MDIForm1::dockSidePanel(bool left) {
    // Docked on a side, the panel would take its size hint there: it keeps the width it had.
    const int width = Picture3->width();
    addDockWidget(left ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, Picture3);
    resizeDocks({Picture3}, {width}, Qt::Horizontal);
}

void MDIForm1::TabStrip1_Click() {
    static const char *const titles[] = {" File List", " Tools", " QuickList and Reference"};
    const int tab = TabStrip1->currentIndex();
    if (tab < 0 || tab > 2)
        return;
    lblFileList->setText(QString::fromLatin1(titles[tab]));
    if (tab == 2 && QuickListLoaded == 0) {
        const QString type = SettingsStore::get(Section::Window, Key::QuickListType, QStringLiteral("ASP"));
        int entry = 1;
        if (type.compare(QLatin1String("ASP"), Qt::CaseInsensitive) == 0)
            entry = 0;
        else if (type.compare(QLatin1String("XML"), Qt::CaseInsensitive) == 0)
            entry = 2;
        // Choosing the entry loads the tree, also when the combo shows that entry already.
        if (entry < cboQuickList->count() && entry != cboQuickList->currentIndex())
            cboQuickList->setCurrentIndex(entry);
        else
            quickList->cboQuickList_Click();
    }
}

void MDIForm1::ResizeFileList(double x) {
    const bool left = storedNumber(Section::Miscellaneous, Key::AlignFileListLeft, QString()) == 1;
    const int width = pixelsToTwipsX(Picture3->width());
    int newWidth = width;
    if (left && x > kMinimumFileListWidth)
        newWidth = int(x);
    else if (!left && width - x > kMinimumFileListWidth)
        newWidth = int(width - x);
    if (newWidth != width)
        resizeDocks({Picture3}, {twipsToPixelsX(newWidth)}, Qt::Horizontal);
}

// ---- Registration ----

void MDIForm1::SetRegistryForEditWithPL(const QString &strKey) { registerEditWith(strKey.trimmed()); }

// ---- Start-up ----

void MDIForm1::restoreGeometryFromSettings() {
    const QSize screen = (this->screen() ? this->screen() : QApplication::primaryScreen())->availableGeometry().size();
    int left = truncatedInt32(storedNumber(Section::Window, Key::LeftXCoord, QStringLiteral("0"))).value_or(0);
    int top = truncatedInt32(storedNumber(Section::Window, Key::LeftYCoord, QStringLiteral("0"))).value_or(0);
    move(twipsToPixelsX(qMax(left, 0)), twipsToPixelsY(qMax(top, 0)));

    const double w = storedNumber(Section::Window, Key::WindowXSize, QString::number(kFullScreenSize));
    const double h = storedNumber(Section::Window, Key::WindowYSize, QString::number(kFullScreenSize));
    // A stored size that does not fit 32 bits is no size: the window fits the screen instead.
    const std::optional<qint32> storedWidth = truncatedInt32(w), storedHeight = truncatedInt32(h);
    FitWidthToScreen = !storedWidth || w == 0 || (w == kFullScreenSize && h == kFullScreenSize);
    FitHeightToScreen = !storedHeight || h == 0 || (w == kFullScreenSize && h == kFullScreenSize);
    const int width = FitWidthToScreen ? screen.width() : twipsToPixelsX(*storedWidth);
    const int height = FitHeightToScreen ? screen.height() : twipsToPixelsY(*storedHeight);
    if (width > 0 && height > 0)
        resize(width, height);
}

// A size taken from the screen is the whole window's: the title bar and borders come off it, so
// the frame fits the work area instead of pushing the status bar off the screen. A stored size and
// place fit too: they may come from a larger screen or another resolution (twips at 96 DPI grow by
// half at 144), and a window larger than the screen or beyond its edge cannot be used.
void MDIForm1::fitFrameToScreen() {
    const QScreen *on = QGuiApplication::screenAt(pos());
    if (!on)
        on = screen() ? screen() : QApplication::primaryScreen();
    const QRect work = on->availableGeometry();
    // Where the window manager has not drawn the frame yet, the window is kept on the screen once
    // it has (keepWindowsOnScreen()); with no window manager, nothing frames it.
    const QMargins m = expectedFrameMargins(this);
    // The stored corner stays, moved into the work area (a panel may cover the screen's edge).
    QPoint corner = pos();
    QSize inner = size();
    if (FitWidthToScreen) {
        corner.setX(qBound(work.left(), corner.x(), work.right()));
        inner.setWidth(work.right() + 1 - corner.x() - m.left() - m.right());
    }
    if (FitHeightToScreen) {
        corner.setY(qBound(work.top(), corner.y(), work.bottom()));
        inner.setHeight(work.bottom() + 1 - corner.y() - m.top() - m.bottom());
    }
    // A stored size too large for this screen (saved at a smaller scale, or on a larger screen)
    // comes back maximized; left normal later, it fits.
    const bool tooLarge = !FitWidthToScreen && !FitHeightToScreen && (inner.width() > work.width() || inner.height() > work.height());
    inner = inner.boundedTo(QSize(work.width() - m.left() - m.right(), work.height() - m.top() - m.bottom()));
    corner.setX(qBound(work.left(), corner.x(), work.right() + 1 - inner.width() - m.left() - m.right()));
    corner.setY(qBound(work.top(), corner.y(), work.bottom() + 1 - inner.height() - m.top() - m.bottom()));
    if (corner != pos())
        move(corner);
    if (inner != size())
        resize(inner);
    if (tooLarge)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MDIForm1::Form_Load(const QString &commandLine) {
    MainWindowHooks &hooks = mainWindowHooks();
    // The settings as the file holds them now; lines it holds that cannot be read are told here.
    SettingsStore::readFile();
    // A relative path names a file in the folder the program was started from; the file
    // browser's folder becomes the process's folder below, so the path is made whole first.
    const QString firstFile = commandLine.isEmpty() ? commandLine : QDir::current().absoluteFilePath(commandLine);
    // 1-2: help file and the auto-save timer
    HelpFile = programFolder() + QStringLiteral("/pelorn.hlp");
    AutoSaveTag = QStringLiteral("0");
    TimerAutoSave->start();
    // 3: the first run registers the "Edit with" command, once, whether or not it worked
    if (SettingsStore::get(Section::Miscellaneous, Key::FirstRun, QStringLiteral("yes"))
            .compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0) {
        SetRegistryForEditWithPL(QStringLiteral("htmlfile"));
        SetRegistryForEditWithPL(QStringLiteral("aspfile"));
        SetRegistryForEditWithPL(QStringLiteral("jsfile"));
        SettingsChange change;
        SettingsStore::save(Section::Miscellaneous, Key::Path, programFolder());
        SettingsStore::save(Section::Miscellaneous, Key::FirstRun, QStringLiteral("no"));
    }
    // 4
    LoadSettings();
    // 6-7: position and size
    restoreGeometryFromSettings();
    // 8: side panel width
    int panelWidth = truncatedInt32(storedNumber(Section::Window, Key::FileListWidth, QString::number(kDefaultFileListWidth)))
                         .value_or(kDefaultFileListWidth);
    if (panelWidth <= 0)
        panelWidth = kDefaultFileListWidth;
    // 11-13: Quick List types, the tab, the stored type
    cboQuickList->clear();
    cboQuickList->addItems({QStringLiteral("ASP"), QStringLiteral("JavaScript"), QStringLiteral("XML")});
    const double tab = roundHalfEven(storedNumber(Section::Window, Key::SideBarTab, QStringLiteral("1")));
    if (tab >= 1 && tab <= 3) {
        TabStrip1->setCurrentIndex(int(tab) - 1);
        TabStrip1_Click();
    }
    if (tab == 3) {
        const QString type = SettingsStore::get(Section::Window, Key::QuickListType, QStringLiteral("ASP"));
        const int entry = cboQuickList->findText(type, Qt::MatchFixedString);
        if (entry >= 0)
            cboQuickList->setCurrentIndex(entry);
        QuickListLoaded = -1;
    }
    // 14: panel visibility and side
    QAction *viewFileList = findChild<QAction *>(QStringLiteral("mnuView(0)"), Qt::FindDirectChildrenOnly);
    if (settings().FileListVisible == -1) {
        viewFileList->setChecked(true);
        Picture3->show();
        dockSidePanel(settings().FileListLeftAligned == 1);
    } else {
        viewFileList->setChecked(false);
        Picture3->hide();
    }
    // The stored width, once the panel is on its side.
    resizeDocks({Picture3}, {twipsToPixelsX(panelWidth)}, Qt::Horizontal);
    // A hidden panel is not laid out, yet shutdown stores its width: give it the stored one.
    if (Picture3->isHidden())
        Picture3->resize(twipsToPixelsX(panelWidth), Picture3->height());
    // 15: the file list's split, kept for the file browser
    File1Top = truncatedInt32(storedNumber(Section::Window, Key::File1Top, QString())).value_or(File1Top);
    // 17: error pane
    picErrorList->hide();
    // 18-19: shortcut bar and its group
    if (hooks.LoadShortcutBar)
        hooks.LoadShortcutBar();
    if (hooks.LoadCustomButtons)
        hooks.LoadCustomButtons();
    const QString group = SettingsStore::get(Section::Miscellaneous, Key::DefaultShortcutBarGroup);
    // A stored group that does not fit 32 bits leaves the group as it was.
    ShortcutBarGroup = group.isEmpty() ? 1 : truncatedInt32(leadingNumber(group)).value_or(ShortcutBarGroup);
    if (hooks.openShortcutBarGroup)
        hooks.openShortcutBarGroup(ShortcutBarGroup);
    // 20: toolbars switched off stay hidden; start-up never shows one
    for (const ToolbarSwitch &s : {kToolbarSwitches[0], kToolbarSwitches[2], kToolbarSwitches[3], kToolbarSwitches[1]})
        if (SettingsStore::get(Section::Toolbars, *s.key, QStringLiteral("on")).compare(QLatin1String("off"), Qt::CaseInsensitive) == 0)
            (this->*s.toolbar)->hide();
    // 21: the five recent search words
    cboFind->clear();
    for (int i = 1; i <= 5; ++i)
        cboFind->addItem(SettingsStore::get(Section::Miscellaneous, Key::SearchKeyword(i)));
    cboFind->setEditText(QString());
    // 22
    show();
    fitFrameToScreen();
    // Temporary files that writes cut short by a kill left beside the user's files go.
    removeTemporaryFilesOfCutShortWrites();
    // Saves written in place that a kill or a power cut stopped half way: their copies are offered
    // back before any page is opened.
    offerUnfinishedSaves();
    // 23-24: the file browser's folder and filter
    const QString folder = settings().FileListFolder;
    if (!folder.isEmpty() && QDir(folder).exists()) {
        QDir::setCurrent(folder);
        if (hooks.setFileListFolder)
            hooks.setFileListFolder(folder);
    }
    const QString pattern = fileListPatternFor(SettingsStore::get(Section::Miscellaneous, Key::FileList, QStringLiteral("both")));
    if (!pattern.isEmpty() && hooks.setFileListPattern)
        hooks.setFileListPattern(pattern);
    // 25-26: start box and tip of the day
    const QString startBox = SettingsStore::get(Section::Miscellaneous, Key::MainMenuBox, QStringLiteral("on"));
    if ((startBox.isEmpty() || startBox.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0) && hooks.showStartBox)
        hooks.showStartBox();
    if (SettingsStore::get(Section::Miscellaneous, Key::TipOfTheDay, QStringLiteral("on")).compare(QLatin1String("on"), Qt::CaseInsensitive) == 0 &&
        hooks.showDailyTip)
        hooks.showDailyTip();
    // 27-28
    openFirstDocument(firstFile);
    if (RichTextBox *editor = activeEditor())
        editor->show();
    // Docking by drag records the side from now on.
    connect(Picture3, &QDockWidget::dockLocationChanged, this, [](Qt::DockWidgetArea area) {
        if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
            SettingsStore::save(Section::Miscellaneous, Key::AlignFileListLeft,
                                area == Qt::LeftDockWidgetArea ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void MDIForm1::openFirstDocument(const QString &commandLine) {
    if (!commandLine.isEmpty()) {
        services().TargetFilePath = commandLine;
        OpenDocumentFile(commandLine);
        // Opening a page does not fill the menus: the stored lists reach them here, in the main
        // window and in the page just opened, as on every other way of starting.
        LoadRecentFileMenus();
        LoadRecentProjectMenus();
    } else if (settings().NewDocumentAtStartup == 1) {
        NewDocumentOfKind(QStringLiteral("HTML"));
        LoadSettings();
        if (shellState().BeginnerStartRequested == 1) {
            if (RichTextBox *editor = activeEditor())
                editor->setText(QStringLiteral(" "));
            if (mainWindowHooks().showWebWizard)
                mainWindowHooks().showWebWizard();
        }
    } else if (settings().RecentFileAtStartup == 1) {
        const QString recent = SettingsStore::get(Section::Startup, Key::RecentFile(1), QStringLiteral("Not Used"));
        services().TargetFilePath = recent;
        // A file Open now refuses (grown past what Pelorin reads, say) is told once and leaves
        // the list, so the next start does not meet it again.
        if (recent.compare(QLatin1String("Not Used"), Qt::CaseInsensitive) != 0 &&
            openDocumentFile(recent) == OpenOutcome::Refused)
            forgetRecentFile(recent);
        LoadRecentFileMenus();
        LoadRecentProjectMenus();
    } else {
        LoadRecentFileMenus();
        LoadRecentProjectMenus();
    }
    // Whatever the route, buttons that act on a page are greyed while none is open (a failed
    // or skipped open would otherwise leave them usable with nothing to act on).
    if (!AnyDocumentsOpen())
        DisableDocumentToolbarButtons();
}

// ---- Shutdown and auto-save ----

void MDIForm1::closeEvent(QCloseEvent *event) {
    // The close box and the window manager close the program as File > Exit does: once no page is
    // going in or being coloured, no check runs and the commands asked for before have run, so
    // that every page asks about exactly what it holds. Run in its turn, it comes before what was
    // asked for after it.
    if (LongWork::any() || (commandsWaiting() && !runningWaitedAction())) {
        event->ignore();
        whenNotBusy({nullptr, true}, QStringLiteral("mnuFileExit"), this, [self = QPointer<MDIForm1>(this)] {
            if (self)
                self->close();
        });
        return;
    }
    // The document windows close first, one by one; Cancel on any keeps everything open.
    for (Form2 *window : openDocumentWindows()) {
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    saveLayout();
    // The program ends with its main window: tool windows and help pages still open go with it
    // at once, without steps of their own, instead of keeping the program running unseen.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->hide();
    QMainWindow::closeEvent(event);
}

void MDIForm1::saveLayout() {
    SettingsChange change;
    if (!isMinimized()) {
        const QString &w = Section::Window;
        SettingsStore::save(w, Key::LeftXCoord, twipsText(qMax(0, pixelsToTwipsX(x()))));
        SettingsStore::save(w, Key::LeftYCoord, twipsText(qMax(0, pixelsToTwipsY(y()))));
        SettingsStore::save(w, Key::WindowXSize, twipsText(pixelsToTwipsX(width())));
        SettingsStore::save(w, Key::WindowYSize, twipsText(pixelsToTwipsY(height())));
        SettingsStore::save(w, Key::FileListWidth, twipsText(pixelsToTwipsX(Picture3->width())));
        SettingsStore::save(w, Key::File1Top, twipsText(File1Top));
        SettingsStore::save(w, Key::SideBarTab, QString::number(TabStrip1->currentIndex() + 1));
        SettingsStore::save(w, Key::QuickListType, cboQuickList->currentText().trimmed());
        if (mainWindowHooks().fileListFolder)
            SettingsStore::save(Section::Directory, Key::FileListFolder, mainWindowHooks().fileListFolder().trimmed());
    }
    const int group = mainWindowHooks().shortcutBarGroup ? mainWindowHooks().shortcutBarGroup() : ShortcutBarGroup;
    SettingsStore::save(Section::Miscellaneous, Key::DefaultShortcutBarGroup, QString::number(group));
}

void MDIForm1::TimerAutoSave_Timer() {
    const int minutes = qMin(truncatedInt32(leadingNumber(AutoSaveTag)).value_or(0), INT_MAX - 1) + 1;
    AutoSaveTag = QString::number(minutes);
    // Reaching or passing the interval backs up: an interval lowered below the count already
    // reached would otherwise never be met again and the backups would stop.
    const int interval = settings().AutoSaveMinutes;
    if (interval > 0 && minutes >= interval) {
        AutoSaveTag = QStringLiteral("0");
        BackupModifiedDocuments();
    }
}
