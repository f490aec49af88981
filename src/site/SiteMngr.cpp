#include "site/SiteMngr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStorageInfo>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/Conversions.h"
#include "platform/LongWork.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramWindows.h"
#include "platform/Prompts.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/WaitCursor.h"
#include "platform/WindowFrame.h"
#include "platform/WindowPlacement.h"
#include "services/FileUtilities.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "site/LinkRowModel.h"
#include "site/PageCheck.h"
#include "site/SiteCrawl.h"
#include "site/SiteFiles.h"
#include "site/SiteManagerState.h"

namespace {
QPointer<SiteMngr> g_siteWindow;
bool g_yieldEveryStep = false;

// The check repaints the window and takes input this often; the crawl runs between.
constexpr int kYieldMilliseconds = 30;
// New rows join the list this often at most: each time, the list lays out every row and repaints
// what it shows, which at every yield would cost a crawl of many rows a third of its time.
constexpr int kRowsRefreshMilliseconds = 250;

const QString kSiteFilePattern = QStringLiteral("*.xsl;*.xml;*.shtml;*.phtml;*.php;*.js;*.jpg;*.html;*.htm;*.gif;*.dtd;*.css;*.asp");
const QString kWeightCaption = QStringLiteral("Document weight (file size including images, etc.):");

QRect screenRect() {
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// A stored number of twips read by its leading number; none reads as 0.
int storedTwips(const QString &key, const QString &defaultValue) {
    const double v = roundHalfEven(leadingNumber(SettingsStore::get(Section::SiteTarvish, key, defaultValue)));
    return fitsInt32(v) ? int(v) : 0;
}

QIcon rowIcon(int icon, const QStyle *style) {
    switch (icon) {
    case LinkIcon::Found: return style->standardIcon(QStyle::SP_DialogApplyButton);
    case LinkIcon::Broken: return style->standardIcon(QStyle::SP_DialogCancelButton);
    case LinkIcon::Picture: return style->standardIcon(QStyle::SP_FileIcon);
    case LinkIcon::MissingPicture: return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case LinkIcon::Unverified: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    default: return style->standardIcon(QStyle::SP_MessageBoxWarning);
    }
}

// The file list reports each button press once it has taken the press itself, so that a left
// press on an entry has selected that entry by then.
class PaneFileList : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void(Qt::MouseButton)> pressed;

protected:
    void mousePressEvent(QMouseEvent *event) override {
        QListWidget::mousePressEvent(event);
        if (pressed)
            pressed(event->button());
    }
};

// The folder list scrolls for the keys and for the program, never for a click: a click on a row
// half in sight, or on a folder wider than the list, would otherwise move the rows under the
// pointer (at once, or a moment later when the view makes sure of its current row), so that the
// next click hits a neighbour.
class PaneFolderTree : public QTreeView {
public:
    using QTreeView::QTreeView;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override {
        if (!index.isValid() || index != Clicked) {
            QTreeView::scrollTo(index, hint);
            showNameOf(index);
        }
    }
    // The program sets the folder: it is brought into sight again.
    void forgetClick() { Clicked = QPersistentModelIndex(); }

protected:
    // The view scrolls sideways only to its column's edge, which lies left of every row: a folder
    // deep in the tree would stay beyond the pane's right edge. Its icon and name are brought into
    // sight, their start first where both cannot show.
    void showNameOf(const QModelIndex &index) {
        if (!index.isValid())
            return;
        const QRect row = visualRect(index);
        const int right = row.left() + sizeHintForIndex(index).width();
        const int past = std::min(row.left(), right - viewport()->width());
        if (past > 0 || row.left() < 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + (row.left() < 0 ? row.left() : past));
    }
    void mousePressEvent(QMouseEvent *event) override {
        Clicked = indexAt(event->position().toPoint());
        QTreeView::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override {
        forgetClick();
        QTreeView::keyPressEvent(event);
    }

private:
    QPersistentModelIndex Clicked;
};
}  // namespace

SiteMngr::SiteMngr(QWidget *parent) : QDialog(parent) {
    // Modeless over the main window, it stays above it while it is open, as a tool window does.
    setWindowFrame(this, WindowFrame::OwnedWindow);
    setObjectName("SiteMngr");
    setWindowTitle(QStringLiteral("Site Tarvish"));
    buildControls();
    buildMenus();
    // The program is ending: a running check stops at its next step and the window closes.
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        if (CheckInProgress) {
            Cancelled = true;
            CloseWhenDone = true;
        }
    });
    Form_Load();
}

SiteMngr *SiteMngr::openWindow() { return g_siteWindow; }
void SiteMngr::setYieldEveryStepForTest(bool everyStep) { g_yieldEveryStep = everyStep; }

void SiteMngr::showForSite(QWidget *owner) {
    siteManagerState().SiteMode = 1;
    siteManagerState().SkipPageAnalysis = 1;
    if (!g_siteWindow) {
        g_siteWindow = new SiteMngr(owner);
        g_siteWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    g_siteWindow->show();
    g_siteWindow->raise();
    g_siteWindow->activateWindow();
}

// The check's last part (listing its rows, sizing their columns) lets no event through, and what the
// user did meanwhile waits in the window system's queue. Once the results window is up, modal, the keys
// and clicks meant for the main window would be dropped, as for any window a modal one blocks, and
// showing it closes any menu the user has open. So, while commands still wait as for the check, the
// user's input goes through first, and a menu the user is in stays until they choose from it or close it.
void SiteMngr::letTheUserFinish() {
    const LongWork finishing(nullptr, linkCheckWaitingText());
    for (;;) {
        QGuiApplication::sync();
        if (!QApplication::activePopupWidget())
            return;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void SiteMngr::checkPage(const QString &page, const QString &folder, QWidget *owner) {
    siteManagerState().SiteMode = 0;
    siteManagerState().SkipPageAnalysis = 0;
    services().SelectedFilePath = page;
    services().SelectedFolder = folder;
    SiteMngr window(owner);
    // Sized now, over every row, the window shows at once: input given while it is being shown,
    // modal, would be dropped.
    window.fitColumnsToRows();
    letTheUserFinish();
    window.exec();
}

void SiteMngr::buildControls() {
    QFont font(QStringLiteral("MS Sans Serif"));
    menuBar = new QMenuBar(this);

    Picture2 = named(new QWidget(this), "Picture2");
    auto *strip = new QHBoxLayout(Picture2);
    strip->setContentsMargins(twipsToPixelsX(120), twipsToPixelsY(90), 0, 0);
    auto toolButton = [this](const char *name, const char *tip, QStyle::StandardPixmap icon) {
        auto *b = named(new QToolButton(Picture2), name, tip);
        b->setIcon(style()->standardIcon(icon));
        b->setFixedSize(twipsToPixelsX(480), twipsToPixelsY(420));
        return b;
    };
    Command1 = toolButton("Command1", "View Web page with Browser", QStyle::SP_DesktopIcon);
    Command3 = toolButton("Command3", "Open Web page with Pelorin", QStyle::SP_FileDialogContentsView);
    Command4 = toolButton("Command4", "Global Find & Replace", QStyle::SP_FileDialogDetailedView);
    strip->addWidget(Command1);
    strip->addWidget(Command3);
    strip->addSpacing(twipsToPixelsX(100));
    strip->addWidget(Command4);
    strip->addStretch();
    Picture2->hide();

    Vsplitter = named(new QSplitter(Qt::Horizontal, this), "Vsplitter");
    Picture3 = named(new QWidget(Vsplitter), "Picture3");
    auto *pane = new QVBoxLayout(Picture3);
    pane->setContentsMargins(twipsToPixelsX(60), twipsToPixelsY(10), 0, 0);
    Drive1 = named(new QComboBox(Picture3), "Drive1");
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && !roots.contains(v.rootPath()) && !v.rootPath().startsWith(QLatin1String("/proc")) &&
            !v.rootPath().startsWith(QLatin1String("/sys")) && !v.rootPath().startsWith(QLatin1String("/dev")) &&
            !v.rootPath().startsWith(QLatin1String("/run")))
            roots << v.rootPath();
    Drive1->addItems(roots);
    pane->addWidget(Drive1);
    Hsplitter = named(new QSplitter(Qt::Vertical, Picture3), "Hsplitter");
    DirModel = new QFileSystemModel(this);
    // Watching would read a folder on the pane's path again, every file in it, at each change
    // there: a site kept in a busy folder such as /tmp kept the window working long after its
    // check. Folders are read as the list comes to them, as when the window opens.
    DirModel->setOption(QFileSystemModel::DontWatchForChanges);
    DirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    DirModel->setRootPath(QStringLiteral("/"));
    Dir1 = named<QTreeView>(new PaneFolderTree(Hsplitter), "Dir1");
    Dir1->setModel(DirModel);
    for (int c = 1; c < DirModel->columnCount(); ++c)
        Dir1->hideColumn(c);
    Dir1->setHeaderHidden(true);
    // A folder's name shows whole, however deep it lies: the column takes the width its rows ask
    // for, and the list scrolls sideways past the pane's edge.
    Dir1->header()->setStretchLastSection(false);
    Dir1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The model reads and sorts folders in the background, and rows arriving above the current
    // folder push it out of sight: once a folder on its branch has come in it is shown again, and
    // while it is in sight new or re-sorted rows leave it there.
    connect(DirModel, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        if (DirPath == loaded || DirPath.startsWith(withTrailingSlash(loaded)))
            Dir1->scrollTo(Dir1->currentIndex());
    });
    auto noteInSight = [this] {
        CurrentFolderInSight = Dir1->viewport()->rect().intersects(Dir1->visualRect(Dir1->currentIndex()));
    };
    auto keepInSight = [this] {
        if (CurrentFolderInSight)
            Dir1->scrollTo(Dir1->currentIndex());
    };
    connect(DirModel, &QFileSystemModel::layoutAboutToBeChanged, this, noteInSight);
    connect(DirModel, &QFileSystemModel::layoutChanged, this, keepInSight);
    connect(DirModel, &QFileSystemModel::rowsAboutToBeInserted, this, noteInSight);
    connect(DirModel, &QFileSystemModel::rowsInserted, this, keepInSight);
    auto *files = new PaneFileList(Hsplitter);
    files->pressed = [this](Qt::MouseButton button) { File1_MouseDown(button); };
    File1 = named<QListWidget>(files, "File1");
    QFont small = font;
    small.setPointSizeF(8.25);
    small.setBold(false);  // stated, so the labels do not take the frame's bold caption font
    File1->setFont(small);
    File1->setContextMenuPolicy(Qt::CustomContextMenu);
    Hsplitter->setChildrenCollapsible(false);
    // The folder list keeps at least 200 twips and the file list 300.
    Dir1->setMinimumHeight(twipsToPixelsY(200));
    File1->setMinimumHeight(twipsToPixelsY(300));
    pane->addWidget(Hsplitter, 1);
    // The busy bar and Cancel stand above the Check Site button, so that none covers another even
    // in the narrowest pane.
    auto *busy = new QHBoxLayout;
    Animation1 = named(new QProgressBar(Picture3), "Animation1");
    Animation1->setRange(0, 0);
    Animation1->setTextVisible(false);
    // A busy bar says enough at a fraction of its usual width.
    Animation1->setMinimumWidth(twipsToPixelsX(600));
    Animation1->hide();
    cmdCancelCheck = named(new QPushButton(QStringLiteral("Cancel"), Picture3), "cmdCancelCheck");
    cmdCancelCheck->hide();
    busy->addWidget(Animation1, 1);
    busy->addWidget(cmdCancelCheck);
    pane->addLayout(busy);
    auto *bottom = new QHBoxLayout;
    Command2 = named(new QPushButton(QStringLiteral("&Check Site"), Picture3), "Command2",
                     "Select main page of site and click here to check entire Web site");
    Command2->setFont(small);
    Command2->setMinimumSize(qMax(twipsToPixelsX(1215), Command2->sizeHint().width()), twipsToPixelsY(350));
    bottom->addStretch();
    bottom->addWidget(Command2);
    pane->addLayout(bottom);

    auto *results = new QWidget(Vsplitter);
    auto *right = new QVBoxLayout(results);
    right->setContentsMargins(twipsToPixelsX(15), 0, twipsToPixelsX(200), 0);
    ListView1 = named(new QTreeView(results), "ListView1");
    ListRows = new LinkRowModel(this);
    for (int icon : {LinkIcon::Found, LinkIcon::Broken, LinkIcon::Picture, LinkIcon::MissingPicture,
                     LinkIcon::Unverified, LinkIcon::Warning})
        ListRows->setIcon(icon, rowIcon(icon, style()));
    ListView1->setModel(ListRows);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = 0; c < 4; ++c)
        ListView1->setColumnWidth(c, twipsToPixelsX(1440));
    Picture1 = named(new QLabel(results), "Picture1");
    Picture1->setStyleSheet(QStringLiteral("background: #E0E0E0"));
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->hide();
    right->addWidget(ListView1, 1);
    right->addWidget(Picture1, 1);
    Frame1 = named(new QGroupBox(QStringLiteral("Information"), results), "Frame1");
    QFont bold = small;
    bold.setBold(true);
    Frame1->setFont(bold);
    Frame1->setFixedHeight(twipsToPixelsY(2055));
    auto label = [this, &small](const char *name, const QString &text, int x, int y) {
        auto *l = named(new QLabel(text, Frame1), name);
        l->setFont(small);
        l->move(twipsToPixelsX(x), twipsToPixelsY(y));
        l->adjustSize();
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Current File:"), 360, 300);
    Label3 = label("Label3", QStringLiteral("Current File:"), 1560, 325);
    Label3->hide();
    Label2 = label("Label2", QStringLiteral("File Title:"), 360, 615);
    Label4 = label("Label4", QStringLiteral("Operation"), 1560, 645);
    Label7 = label("Label7", QStringLiteral("File Size:"), 360, 960);
    Label9 = label("Label9", QStringLiteral("---"), 1560, 990);
    Label11 = label("Label11", QStringLiteral("File Date:"), 3720, 960);
    Label10 = label("Label10", QStringLiteral("---"), 4710, 990);
    Label5 = label("Label5", QStringLiteral("Number of pages in site:"), 360, 1320);
    Label8 = label("Label8", QStringLiteral("Time to download page on 28.8 modem:"), 360, 1680);
    Label12 = label("Label12", QStringLiteral("---"), 4200, 1710);
    right->addWidget(Frame1);
    Vsplitter->addWidget(Picture3);
    Vsplitter->addWidget(results);
    Vsplitter->setStretchFactor(1, 1);
    Vsplitter->setChildrenCollapsible(false);
    Picture3->setMinimumWidth(twipsToPixelsX(2235));

    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(Picture2);
    layout->addWidget(Vsplitter, 1);
    layout->addWidget(StatusBar1);

    connect(Drive1, qOverload<int>(&QComboBox::activated), this, [this] { Drive1_Change(); });
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
        const QString path = DirModel->filePath(index);
        if (!path.isEmpty() && path != DirPath) {
            DirPath = path;
            Dir1_Change();
        }
    });
    connect(File1, &QListWidget::itemClicked, this, [this] { File1_Click(); });
    connect(File1, &QWidget::customContextMenuRequested, this, &SiteMngr::File1_ContextMenu);
    connect(Command2, &QPushButton::clicked, this, &SiteMngr::Command2_Click);
    connect(cmdCancelCheck, &QPushButton::clicked, this, &SiteMngr::cancelCheck);
    connect(Command1, &QToolButton::clicked, this, &SiteMngr::Command1_Click);
    connect(Command3, &QToolButton::clicked, this, &SiteMngr::Command3_Click);
    connect(Command4, &QToolButton::clicked, this, &SiteMngr::Command4_Click);
    connect(ListView1, &QTreeView::clicked, this, &SiteMngr::ListView1_ItemClick);
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { ListView1_DblClick(); });
    connect(ListView1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { mnuFunctions->exec(ListView1->viewport()->mapToGlobal(pos)); });
    // The pane is never made wider than half the window.
    connect(Vsplitter, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = Vsplitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        if (sizes.value(0) > width() / 2)
            Vsplitter->setSizes({width() / 2, total - width() / 2});
    });
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(Frame1), Picture3, File1->viewport(),
                       ListView1->viewport(), static_cast<QWidget *>(StatusBar1)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void SiteMngr::buildMenus() {
    auto item = [this](QMenu *menu, const char *name, const QString &caption, void (SiteMngr::*handler)()) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName("mnuFile");
    // Print has no command and is never shown.
    QAction *print = mnuFile->addAction(QStringLiteral("&Print..."));
    print->setObjectName("mnuPrint");
    print->setVisible(false);
    item(mnuFile, "mnuExit", QStringLiteral("E&xit"), &SiteMngr::mnuExit_Click);
    mnuEdit = menuBar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName("mnuEdit");
    item(mnuEdit, "mnuGlobalReplace", QStringLiteral("&Global Replace..."), &SiteMngr::mnuGlobalReplace_Click);
    mnuOptions = menuBar->addMenu(QStringLiteral("&View"));
    mnuOptions->setObjectName("mnuOptions");
    item(mnuOptions, "mnuPreferences", QStringLiteral("&Preferences..."), &SiteMngr::mnuPreferences_Click);
    mnuFunctions = menuBar->addMenu(QStringLiteral("&Functions"));
    mnuFunctions->setObjectName("mnuFunctions");
    item(mnuFunctions, "mnuQuickView", QStringLiteral("&Quick View..."), &SiteMngr::mnuQuickView_Click);
    item(mnuFunctions, "mnuOpenEditor", QStringLiteral("Open with &Pelorin..."), &SiteMngr::mnuOpenEditor_Click);
    item(mnuFunctions, "mnuOpenGraphics", QStringLiteral("Open with &Graphics Editor..."), &SiteMngr::mnuOpenGraphics_Click);
    item(mnuFunctions, "mnuBrowser", QStringLiteral("View with &Browser..."), &SiteMngr::mnuBrowser_Click);
    mnuFunctions->addSeparator()->setObjectName("sep1");
    item(mnuFunctions, "mnuProperties", QStringLiteral("&Properties..."), &SiteMngr::mnuProperties_Click);
    for (QMenu *m : {mnuEdit, mnuOptions, mnuFunctions})
        m->menuAction()->setVisible(false);
}

void SiteMngr::Form_Load() {
    CheckInProgress = 0;
    const QString working = settings().WorkingDirectory;
    setPaneFolder(working.isEmpty() ? QDir::homePath() : working);
    const QRect screen = screenRect();
    if (siteManagerState().SiteMode == 1) {
        for (QMenu *m : {mnuEdit, mnuOptions, mnuFunctions})
            m->menuAction()->setVisible(true);
        Picture2->show();
        Picture3->show();
        const int left = storedTwips(Key::LeftXCoord, QStringLiteral("0"));
        const int top = storedTwips(Key::LeftYCoord, QStringLiteral("0"));
        const int w = storedTwips(Key::WindowXSize, QStringLiteral("5000"));
        const int h = storedTwips(Key::WindowYSize, QStringLiteral("5000"));
        const QSize inside(w == 0 || w == 5000 ? int(screen.width() * 0.75) : qMax(1, twipsToPixelsX(w)),
                           h == 0 || h == 5000 ? int(screen.height() * 0.75) : qMax(1, twipsToPixelsY(h)));
        // Stored at another scale or on a larger screen, it may not fit this one as it was.
        restoreWithinWorkArea(this, QPoint(screen.left() + twipsToPixelsX(left), screen.top() + twipsToPixelsY(top)), inside);
        StoredFile1Top = storedTwips(Key::File1Top, QString());
        StoredPaneWidth = storedTwips(Key::FileListWidth, QString());
    } else {
        resize(twipsToPixelsX(9570), twipsToPixelsY(7740));
        move(screen.left() + (screen.width() - width()) / 2, screen.top() + (screen.height() - height()) / 2);
        Picture3->hide();
        resize(twipsToPixelsX(7415), height());
    }
    for (QLabel *l : {Label5, Label7, Label8, Label9, Label10, Label11, Label12})
        l->show();
    Label4->clear();
    if (siteManagerState().SkipPageAnalysis != 0)
        return;
    setPaneFolder(services().SelectedFolder);
    analysePage(services().SelectedFilePath, true);
}

void SiteMngr::fitTitleColumn() {
    // The title column fills what the list shows, or is as wide as its widest title; the text
    // location lies beyond it.
    const int titleWidth = qMax(ListView1->viewport()->width() - ListView1->columnWidth(0) - ListView1->columnWidth(1),
                                TitleColumnWanted);
    if (titleWidth > 0)
        ListView1->setColumnWidth(2, titleWidth);
}

void SiteMngr::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!PaneLaidOut && siteManagerState().SiteMode == 1) {
        layOutPane();
        Dir1->scrollTo(Dir1->currentIndex());
    }
    fitColumnsToRows();
}

void SiteMngr::fitColumnsToRows() {
    if (TitleColumnFitted)
        return;
    // The page analysed at load ran before the list was laid out at the window's size.
    TitleColumnFitted = true;
    ensurePolished();
    layout()->activate();
    widenColumnsForRows(0);
    if (ListRows->headerData(2, Qt::Horizontal).toString() == QStringLiteral("Title"))
        fitTitleColumn();
}

void SiteMngr::layOutPane() {
    // The splitters take sizes only once the window has its own; so the stored layout comes now.
    PaneLaidOut = true;
    layout()->activate();
    const int pane = StoredPaneWidth != 0 ? twipsToPixelsX(StoredPaneWidth) : twipsToPixelsX(2300);
    Vsplitter->setSizes({pane, qMax(1, Vsplitter->width() - pane - Vsplitter->handleWidth())});
    Picture3->layout()->activate();
    const int above = Hsplitter->mapTo(Picture3, QPoint(0, 0)).y();
    const int total = Hsplitter->height() - Hsplitter->handleWidth();
    // Without a stored layout the folders and the files share the pane alike: the folder list's
    // design height shows only five folders or so.
    const int dirHeight = StoredFile1Top != 0 ? twipsToPixelsY(StoredFile1Top) - above - Hsplitter->handleWidth()
                                              : qMax(twipsToPixelsY(1440), total / 2);
    Hsplitter->setSizes({dirHeight, qMax(1, total - dirHeight)});
}

void SiteMngr::Form_Unload() {
    if (siteManagerState().SiteMode != 1)
        return;
    auto save = [](const QString &key, int twips) { SettingsStore::save(Section::SiteTarvish, key, signedNumberText(twips)); };
    const QRect screen = screenRect();
    SettingsChange change;
    save(Key::LeftXCoord, pixelsToTwipsX(x() - screen.left()));
    save(Key::LeftYCoord, pixelsToTwipsY(y() - screen.top()));
    save(Key::WindowXSize, pixelsToTwipsX(width()));
    save(Key::WindowYSize, pixelsToTwipsY(height()));
    save(Key::FileListWidth, pixelsToTwipsX(Picture3->width()));
    save(Key::File1Top, pixelsToTwipsY(File1->mapTo(Picture3, QPoint(0, 0)).y()));
}

void SiteMngr::closeEvent(QCloseEvent *event) {
    // A running check owns the window's state: it stops at its next step, and the window closes then.
    if (CheckInProgress) {
        Cancelled = true;
        CloseWhenDone = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void SiteMngr::done(int result) {
    if (CheckInProgress) {
        Cancelled = true;
        CloseWhenDone = true;
        return;
    }
    if (!Unloaded) {
        Unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

bool SiteMngr::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseMove) {
        if (watched == File1->viewport()) {
            if (!CheckInProgress)
                setStatus(QStringLiteral("Click on an HTML file to analyze or to view an image.  Right-click to view/edit."));
        } else if (watched == ListView1->viewport()) {
            if (!CheckInProgress)
                setStatus(QStringLiteral("Double-click on an HTML file to edit an error.  Right-click for more options."));
        } else if (watched == StatusBar1) {
            setStatus(QString());
        } else if (!CheckInProgress) {
            setStatus(QString());
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString SiteMngr::paneFolder() const { return withTrailingSlash(DirPath); }

void SiteMngr::setPaneFolder(const QString &folder) {
    const QString clean = QDir::cleanPath(folder);
    if (clean.isEmpty() || !QFileInfo(clean).isDir())
        return;
    DirPath = clean;
    static_cast<PaneFolderTree *>(Dir1)->forgetClick();
    for (int i = Drive1->count() - 1; i >= 0; --i)
        if (clean == Drive1->itemText(i) || clean.startsWith(withTrailingSlash(Drive1->itemText(i)))) {
            Drive1->setCurrentIndex(i);
            break;
        }
    const QSignalBlocker block(Dir1->selectionModel());
    const QModelIndex index = DirModel->index(clean);
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
    Dir1_Change();
}

void SiteMngr::Drive1_Change() {
    const QString root = Drive1->currentText();
    if (QFileInfo(root).isDir() && QDir(root).isReadable())
        setPaneFolder(root);
    else
        tell(QStringLiteral("Drive not ready."));
}

void SiteMngr::Dir1_Change() {
    File1->clear();
    QDir dir(DirPath);
    const QStringList names = dir.entryList(kSiteFilePattern.split(QLatin1Char(';')), QDir::Files, QDir::Name | QDir::IgnoreCase);
    File1->addItems(names);
}

QString SiteMngr::paneEntryPath() const {
    const QListWidgetItem *item = File1->currentItem();
    return paneFolder() + (item ? item->text() : QString());
}

void SiteMngr::tell(const QString &text, Prompts::Icon icon) {
    PromptsOver over(this);
    // The box that ends a check comes up on its own: a key typed before it (a space for the page)
    // never presses its OK.
    const OwnWindows own;
    prompts().message(text, icon);
}

void SiteMngr::setStatus(const QString &text) {
    if (StatusBar1->currentMessage() != text)
        StatusBar1->showMessage(text);
}

void SiteMngr::clearRows() {
    ListRows->clear();
    TitleColumnWanted = 0;
}

void SiteMngr::addRow(const LinkRow &row) { ListRows->append(row); }

void SiteMngr::showHeldBackRows() {
    // The first rows show at once; later ones wait for the next refresh.
    if (ListRows->shownRows() > 0 && SinceRowsShown.isValid() && SinceRowsShown.elapsed() < kRowsRefreshMilliseconds)
        return;
    showAllRows();
}

void SiteMngr::showAllRows() {
    SinceRowsShown.start();
    const int from = ListRows->shownRows();
    ListRows->flush();
    widenColumnsForRows(from);
}

void SiteMngr::widenColumnsForRows(int from) {
    // Links, Status and Title are made wide enough for what they hold; the list scrolls sideways
    // when they need more than it shows. Only the widest new value of each column is measured
    // through the delegate, which keeps this cheap for a crawl of many thousand rows. Even so,
    // shaping every value took seconds for a page of 400,000 links, with the window frozen: each
    // value is reckoned by its characters' widths, and only the widest few are shaped.
    const int rows = ListRows->shownRows();
    if (from >= rows)
        return;
    const QFontMetrics metrics = ListView1->fontMetrics();
    QHash<char16_t, int> advances;
    const auto reckoned = [&](const QString &text) {
        int width = 0;
        for (const QChar c : text) {
            auto at = advances.constFind(c.unicode());
            if (at == advances.cend())
                at = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
            width += *at;
        }
        return width;
    };
    constexpr int kShaped = 64;
    bool widened = false;
    for (int column : {0, 1, 2}) {
        auto text = [this, column](int r) -> const QString & {
            const LinkRow &row = ListRows->row(r);
            return column == 0 ? row.text : column == 1 ? row.status : row.title;
        };
        std::vector<std::pair<int, int>> candidates;  // reckoned width, row
        candidates.reserve(size_t(rows - from));
        for (int r = from; r < rows; ++r)
            candidates.emplace_back(reckoned(text(r)), r);
        const auto shaped = candidates.begin() + std::min<ptrdiff_t>(kShaped, ptrdiff_t(candidates.size()));
        std::nth_element(candidates.begin(), shaped - 1, candidates.end(), std::greater<>());
        int widest = from, widestWidth = -1;
        for (auto c = candidates.begin(); c != shaped; ++c)
            if (const int w = metrics.horizontalAdvance(text(c->second)); w > widestWidth) {
                widest = c->second;
                widestWidth = w;
            }
        QStyleOptionViewItem option;
        option.initFrom(ListView1->viewport());
        option.font = ListView1->font();
        option.fontMetrics = metrics;
        option.decorationSize = ListView1->iconSize();
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        const int wanted = ListView1->itemDelegate()->sizeHint(option, ListRows->index(widest, column)).width() +
                           ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListView1) * 2;
        if (wanted <= ListView1->columnWidth(column))
            continue;
        widened = true;
        if (column == 2)
            TitleColumnWanted = qMax(TitleColumnWanted, wanted);  // the fit below sets it
        else
            ListView1->setColumnWidth(column, wanted);
    }
    if (widened)
        fitTitleColumn();
}

bool SiteMngr::stepTaken(const std::function<void()> &show) {
    if (g_yieldEveryStep || SinceYield.elapsed() >= kYieldMilliseconds) {
        if (show)
            show();
        showHeldBackRows();
        QCoreApplication::processEvents();
        SinceYield.restart();
        emit checkStepped();
    }
    return !Cancelled;
}

void SiteMngr::startAnimation() {
    Animation1->show();
    cmdCancelCheck->show();
}

void SiteMngr::stopAnimation() {
    Animation1->hide();
    cmdCancelCheck->hide();
}

bool SiteMngr::holdBackDuringCheck() { return CheckInProgress != 0; }

void SiteMngr::finishCheck() {
    CheckInProgress = 0;
    if (CloseWhenDone) {
        CloseWhenDone = false;
        close();
    }
}

void SiteMngr::File1_Click() {
    // A click while a check runs would share its page and results; it waits for the check.
    if (holdBackDuringCheck() || !File1->currentItem())
        return;
    const QString name = File1->currentItem()->text();
    services().SelectedFolder = paneFolder();
    services().SelectedFilePath = paneFolder() + name;
    if (isPictureName(name)) {
        showPicture(services().SelectedFilePath, name);
        return;
    }
    analysePage(services().SelectedFilePath, false);
}

void SiteMngr::showPicture(const QString &path, const QString &name) {
    LastCheckKind = QStringLiteral("Page");
    Picture1->show();
    ListView1->hide();
    QPixmap picture(path);
    if (!picture.isNull())
        Picture1->setPixmap(picture);
    Label2->clear();
    Label3->setText(paneFolder() + name);
    Label3->adjustSize();
    Label3->show();
    Label4->clear();
    Label5->clear();
    showFileFacts(path);
    showDownloadTime(GetFileSize(path));
}

void SiteMngr::showFileFacts(const QString &path) {
    Label9->setText(signedNumberText(GetFileSize(path)) + QStringLiteral(" bytes"));
    Label9->adjustSize();
    const QFileInfo info(path);
    if (info.exists()) {
        Label10->setText(QLocale().toString(info.lastModified(), QLocale::ShortFormat));
        Label10->adjustSize();
    }
}

void SiteMngr::showDownloadTime(qint64 weight) {
    // 1800 bytes a half-second is a 28.8 kbit/s modem.
    const DownloadTime time = SplitDownloadTime(weight / 1800);
    Label12->setText(signedNumberText(time.minutes) + QStringLiteral(" minutes ") + signedNumberText(time.seconds) +
                     QStringLiteral(" seconds"));
    Label12->adjustSize();
}

void SiteMngr::analysePage(const QString &page, bool atLoad) {
    WaitCursor wait;
    // A check lets the event loop run: no command starts another meanwhile.
    const LongWork checking(nullptr, linkCheckWaitingText());
    CheckInProgress = 1;
    Cancelled = false;
    SinceYield.restart();
    AnalysedPage = page;
    if (!atLoad) {
        LastCheckKind = QStringLiteral("Page");
        Command2->setEnabled(false);
        Picture1->hide();
        ListView1->show();
        Label5->setText(kWeightCaption);
        for (QLabel *l : {Label5, Label7, Label8, Label9, Label10, Label11, Label12})
            l->show();
        startAnimation();
        setStatus(QStringLiteral("Opening File for analysis..."));
    }
    setWindowTitle(QStringLiteral("Site Tarvish"));
    clearRows();
    ListRows->setHeader(2, QStringLiteral("Title"));
    fitTitleColumn();
    Label3->setText(page);
    Label3->adjustSize();
    Label3->show();
    Label4->show();
    Label4->clear();
    if (atLoad)
        setStatus(QStringLiteral("Verifying Links"));

    PageCheck check(pageCheckRoot(page, settings().WorkingDirectory));
    check.message = [this](const QString &text) { tell(text); };
    LinkPass shownPass = LinkPass::Image;
    check.step = [&](LinkPass pass) {
        if (pass != shownPass) {
            shownPass = pass;
            if (atLoad) {
                if (pass == LinkPass::Background)
                    setStatus(QStringLiteral("Verifying Images"));
            } else if (pass == LinkPass::Title) {
                setStatus(QStringLiteral("Verifying Web page title..."));
            } else if (pass == LinkPass::FrameSource) {
                setStatus(QStringLiteral("Verifying Links..."));
            } else if (pass == LinkPass::Background) {
                setStatus(QStringLiteral("Verifying Images..."));
            }
        }
        return stepTaken();
    };
    const PageCheckResult result = check.check(page);
    for (const LinkRow &row : result.rows)
        addRow(row);
    showAllRows();
    if (result.loaded)
        siteManagerState().ParsedPageTitle = result.title;
    Label2->setText(QStringLiteral("File Title:"));
    Label4->setText(result.loaded ? result.title : QString());
    Label4->adjustSize();
    const qint64 size = GetFileSize(page);
    const qint64 weight = size + result.imageBytes;
    Label5->setText(kWeightCaption + QLatin1Char(' ') + signedNumberText(weight) + QStringLiteral(" bytes"));
    Label5->adjustSize();
    showFileFacts(page);
    showDownloadTime(qMax<qint64>(0, weight));
    if (atLoad) {
        setStatus(QString());
    } else {
        stopAnimation();
        setStatus(QStringLiteral("Done!"));
        Command2->setEnabled(true);
    }
    finishCheck();
}

void SiteMngr::Command2_Click() {
    if (holdBackDuringCheck())
        return;
    const QString name = File1->currentItem() ? File1->currentItem()->text() : QString();
    if (isPictureName(name))
        return;
    WaitCursor wait;
    const LongWork checking(nullptr, QStringLiteral("Waiting for the site check to finish..."));
    CheckInProgress = 1;
    Cancelled = false;
    SinceYield.restart();
    LastCheckKind = QStringLiteral("Site");
    startAnimation();
    Label5->setText(QStringLiteral("Number of pages in site:"));
    Label5->adjustSize();
    Label5->show();
    for (QLabel *l : {Label7, Label8, Label9, Label10, Label11, Label12})
        l->hide();
    Label2->setText(QStringLiteral("Results:"));
    setWindowTitle(QStringLiteral("Site Tarvish - ") + siteManagerState().ParsedPageTitle);
    ParsedFilesList.clear();
    clearRows();
    Picture1->hide();
    ListView1->show();
    ListRows->setHeader(2, QStringLiteral("Web page containing the error"));
    Label4->show();
    services().SelectedFolder = paneFolder();
    siteManagerState().SiteMainFolder = paneFolder();
    const QString mainPage = paneFolder() + name;

    SiteCrawl crawl;
    crawl.message = [this](const QString &text) { tell(text); };
    crawl.rowAdded = [this](const LinkRow &row) { addRow(row); };
    crawl.step = [&](const CrawlProgress &progress) { return stepTaken([&] { showProgress(progress); }); };
    const CrawlResult result = crawl.run(mainPage);
    showAllRows();
    if (!result.lastTitle.isNull())
        siteManagerState().ParsedPageTitle = result.lastTitle;
    ParsedFilesList = result.pages;
    Label3->clear();
    Label4->setText(signedNumberText(result.errors) + QStringLiteral(" Errors in Site"));
    Label4->adjustSize();
    if (result.cancelled) {
        // The queue holds pages never reached: say how far the check got, not that it is done.
        setStatus(QStringLiteral("Check Site cancelled."));
        Label5->setText(QStringLiteral("Number of pages checked before Cancel: ") + signedNumberText(result.checked));
    } else {
        setStatus(QStringLiteral("Done!"));
        Label5->setText(QStringLiteral("Number of page in site: ") + signedNumberText(result.pages.size()));
    }
    Label5->adjustSize();
    stopAnimation();
    CheckInProgress = 0;
    if (result.loaded && !result.cancelled && !CloseWhenDone) {
        const QString crlf = QStringLiteral("\r\n");
        tell(QStringLiteral("Web site analysis is complete.  Refer to the following files") + crlf +
                          QStringLiteral(" in the Web site's main folder (") + siteManagerState().SiteMainFolder +
                          QStringLiteral(")") + crlf + QStringLiteral("for more information:") + crlf + crlf +
                          QStringLiteral("-   BrokenLinks.txt") + crlf + QStringLiteral("-   LinkReport.txt"));
    }
    finishCheck();
}

void SiteMngr::showProgress(const CrawlProgress &progress) {
    if (!progress.mainPage) {
        if (Label3->text() != progress.page) {
            Label3->setText(progress.page);
            Label3->adjustSize();
            Label3->show();
        }
        static const QString texts[] = {
            QStringLiteral("Searching for page title..."), QStringLiteral("Extracting Frame source links..."),
            QStringLiteral("Extracting local links..."), QStringLiteral("Extracting background image filenames..."),
            QStringLiteral("Extracting image filenames...")};
        setStatus(texts[int(progress.pass)]);
    }
    Label4->setText(signedNumberText(progress.errors) + QStringLiteral(" Errors in Site"));
    Label4->adjustSize();
    Label5->setText(QStringLiteral("Number of pages in site: ") + signedNumberText(progress.pages));
    Label5->adjustSize();
}
