/*
 * Builds and drives the global find-and-replace dialog. A tab bar switches two stacked pages: the
 * first holds the two texts and a drive, folder and file picker, the second the results.
 * StartFindReplace packs the texts and selected files into a job, runs it through runGlobalReplace
 * with runStep called at each step, fills the results list, then shows each file's message and a
 * closing one. While a run goes on, m_running blocks a second run and turns Esc and closing into
 * m_stopped, which runStep hands back. A double-clicked result opens once the active page is
 * ready, its find occurrences marked red and bold.
 */
#include "site/GlobalReplace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTabBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/CentreOnScreen.h"
#include "platform/DialogHelp.h"
#include "platform/DialogSize.h"
#include "platform/LongWork.h"
#include "platform/DateFormat.h"
#include "platform/NamedControl.h"
#include "platform/ProgramFolder.h"
#include "platform/ProgramWindows.h"
#include "platform/Prompts.h"
#include "platform/RegularFile.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/FileUtilities.h"
#include "services/FindEngine.h"
#include "services/SearchState.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "site/SiteToolHooks.h"
#include "site/WizardFrame.h"

namespace {

// Split on ";" in setFolder; only files matching one of these patterns appear in the file list.
const QString kFilePattern =
    QStringLiteral("*.asp;*.css;*.dtd;*.html;*.htm;*.js;*.cgi;*.phtml;*.php;*.pl;*.shtml;*.xml;*.xsl");
const QString kFoundHeader = QStringLiteral("# of Instances Found");
const QString kReplacedHeader = QStringLiteral("# of Instances Replaced");
constexpr qint32 kHighlightRed = 255;  // red in the low byte

// Becomes null once the dialog, deleted on close, is destroyed, so showGlobalReplace then makes a
// new one.
QPointer<GlobalReplace> g_instance;

QString withSlash(const QString &folder) {
    // "a/b" becomes "a/b/"; "a/b/" stays as it is.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The find box shows a multi-line text with plain line breaks.
QString forTextBox(const QString &crLfText) {
    QString text = crLfText;
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

GlobalReplace::GlobalReplace(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GlobalReplace"));
    setWindowTitle(QStringLiteral("Global Find and Replace"));
    setHelpTopic(this, 82);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    TabStrip1->addTab(QStringLiteral("     Find and Replace     "));
    TabStrip1->addTab(QStringLiteral("     Results     "));
    pages = new QStackedWidget(this);
    // Page i belongs to tab i, in the order the tabs are added, so TabStrip1_Click can use the tab
    // index as the page index.
    for (int i = 0; i < 2; ++i) {
        Picture1[i] = new QWidget(pages);
        Picture1[i]->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        pages->addWidget(Picture1[i]);
    }

    // Page 1: the texts and the files.
    QWidget *p1 = Picture1[0];
    Label3 = wrappedLabel(p1, "Label3",
                          QStringLiteral("You can replace text in more than one HTML document by entering in the text to find "
                                         "and replace in the input boxes below.  In the file list to the right, select the "
                                         "files you wish to perform the operation on and then click the 'Replace' button."));
    Label1 = wrappedLabel(p1, "Label1", QStringLiteral("Find this text:"));
    Text1 = named(new QPlainTextEdit(p1), "Text1");
    Label2 = wrappedLabel(p1, "Label2", QStringLiteral("Replace with this text:"));
    Text2 = named(new QPlainTextEdit(p1), "Text2");
    for (QPlainTextEdit *box : {Text1, Text2})
        box->setTabChangesFocus(true);
    Text1->setFixedHeight(twipsToPixelsY(1095));
    Text2->setFixedHeight(twipsToPixelsY(1215));
    Drive1 = named(new QComboBox(p1), "Drive1");
    Dir1 = named(new QTreeView(p1), "Dir1");
    m_folders = new QFileSystemModel(this);
    // Folders only; the files of the chosen folder go into File1 through setFolder.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QStringLiteral("/"));
    Dir1->setModel(m_folders);
    // Only the name column shows; the model's size, type and date columns are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->setHeaderHidden(true);
    File1 = named(new QListWidget(p1), "File1");
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    chkCase = named(new QCheckBox(QStringLiteral("Match Case"), p1), "chkCase");
    Animation1 = named(new QProgressBar(p1), "Animation1");
    Animation1->setRange(0, 0);  // a busy indicator while a run goes on
    Animation1->setTextVisible(false);
    Animation1->hide();
    lblWorking = named(new QLabel(p1), "lblWorking");
    lblWorking->hide();
    cmdFind = named(new QPushButton(QStringLiteral("&Find"), p1), "cmdFind");
    cmdReplace = named(new QPushButton(QStringLiteral("&Replace"), p1), "cmdReplace");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), p1), "cmdCancel");

    auto *texts = new QVBoxLayout;
    texts->addWidget(Label3);
    texts->addWidget(Label1);
    texts->addWidget(Text1);
    texts->addWidget(Label2);
    texts->addWidget(Text2);
    texts->addWidget(chkCase);
    auto *lists = new QVBoxLayout;
    lists->addWidget(Drive1);
    lists->addWidget(Dir1, 1);
    lists->addWidget(File1, 2);
    auto *top = new QHBoxLayout;
    texts->addStretch();
    top->addLayout(texts, 5);
    top->addLayout(lists, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Animation1);
    buttons->addWidget(lblWorking, 1);
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdReplace);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto *page1 = new QVBoxLayout(p1);
    page1->addLayout(top, 1);
    page1->addLayout(buttons);

    // Page 2: the results.
    QWidget *p2 = Picture1[1];
    Label4 = wrappedLabel(p2, "Label4",
                          QStringLiteral("Listed below are the results for the Global Find or Replace.  Doubleclick a file to "
                                         "open it and Pelorin will highlight the text you are looking for."));
    ListView1 = named(new QTreeWidget(p2), "ListView1");
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("# of instances")});
    ListView1->setRootIsDecorated(false);
    ListView1->setAllColumnsShowFocus(true);
    Command4 = named(new QPushButton(QStringLiteral("&Cancel"), p2), "Command4");
    auto *page2 = new QVBoxLayout(p2);
    page2->addWidget(Label4);
    page2->addWidget(ListView1, 1);
    auto *close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(Command4);
    page2->addLayout(close);

    auto *all = new QVBoxLayout(this);
    all->setSpacing(0);
    all->addWidget(TabStrip1);
    all->addWidget(pages, 1);
    fitDialogSize(this, QSize(twipsToPixelsX(8115), twipsToPixelsY(6090)));

    connect(cmdFind, &QPushButton::clicked, this, &GlobalReplace::cmdFind_Click);
    connect(cmdReplace, &QPushButton::clicked, this, &GlobalReplace::cmdReplace_Click);
    // Both Cancel buttons go through close(), so during a run closeEvent turns them into a stop
    // followed by a close when the run ends.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(Command4, &QPushButton::clicked, this, &QDialog::close);
    connect(chkCase, &QCheckBox::clicked, this, &GlobalReplace::chkCase_Click);
    connect(TabStrip1, &QTabBar::currentChanged, this, &GlobalReplace::TabStrip1_Click);
    connect(Drive1, QOverload<int>::of(&QComboBox::activated), this, &GlobalReplace::Drive1_Change);
    connect(Dir1, &QTreeView::clicked, this, &GlobalReplace::Dir1_Change);
    connect(ListView1, &QTreeWidget::itemClicked, this, &GlobalReplace::ListView1_ItemClick);
    // A double-click first records the item's path as a single click does, since
    // ListView1_DblClick reads it from services().
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        ListView1_ItemClick(item);
        ListView1_DblClick();
    });
    // Runs last, as it uses every widget made above.
    Form_Load();
}

void GlobalReplace::Form_Load() {
    // Copies the box's initial unchecked state into the shared search state.
    chkCase_Click();
    // Each ready volume root is added once; findText keeps duplicates out.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && Drive1->findText(volume.rootPath()) < 0)
            Drive1->addItem(volume.rootPath());
    const QString start = settings().WorkingDirectory.isEmpty() ? QDir::homePath() : settings().WorkingDirectory;
    // Picks the drive holding the start folder; when that root is not in the list the selection
    // stays as it was.
    Drive1->setCurrentText(QStorageInfo(start).rootPath());
    setFolder(start);
    pages->setCurrentIndex(0);
    ListView1->header()->resizeSection(0, ListView1->width() * 2 / 3);

    // The find box starts with the active page's selection, else with the last search text.
    if (RichTextBox *editor = activeEditor()) {
        const QString selected = editor->SelText();
        if (!selected.isEmpty()) {
            Text1->setPlainText(forTextBox(selected));
        } else {
            Text1->setPlainText(forTextBox(searchState().LastSearchText));
            // Selected, so typing replaces the old search text.
            Text1->selectAll();
        }
    }
    Text1->setFocus();  // typing starts in the find box, not on the tab strip made before it
}

void GlobalReplace::setFolder(const QString &folder) {
    const QFileInfo info(folder);
    // A path that is not a folder is ignored and the lists keep what they show.
    if (!info.isDir())
        return;
    // m_folder ends in "/" so file names can be joined onto it; the model index is looked up
    // without the slash.
    m_folder = withSlash(QDir::cleanPath(info.absoluteFilePath()));
    const QModelIndex index = m_folders->index(QDir::cleanPath(info.absoluteFilePath()));
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
    File1->clear();
    // Bare names, sorted by name; StartFindReplace prefixes each with m_folder.
    File1->addItems(QDir(m_folder).entryList(kFilePattern.split(QLatin1Char(';')), QDir::Files, QDir::Name));
}

void GlobalReplace::Drive1_Change() {
    // A drive that is not ready leaves the folder as it was.
    const QString root = Drive1->currentText();
    if (QStorageInfo(root).isReady())
        setFolder(root);
}

void GlobalReplace::Dir1_Change() { setFolder(m_folders->filePath(Dir1->currentIndex())); }

void GlobalReplace::chkCase_Click() { searchState().SearchMatchCase = chkCase->isChecked() ? 1 : 0; }

void GlobalReplace::TabStrip1_Click() { pages->setCurrentIndex(TabStrip1->currentIndex()); }

bool GlobalReplace::IsAFileSelected() {
    if (!File1->selectedItems().isEmpty())
        return true;
    prompts().message(QStringLiteral("Please select one or more files."));
    return false;
}

void GlobalReplace::cmdFind_Click() {
    StartFindReplace(QStringLiteral("Find"));
    Label4->setText(QStringLiteral("Listed below are the results for your global search.\r\n\r\n"
                                   "Doubleclick a file to open it and Pelorin will highlight the text you are searching for."));
}

void GlobalReplace::cmdReplace_Click() {
    StartFindReplace(QStringLiteral("Replace"));
    Label4->setText(QStringLiteral("Listed below are the results for your global replace.\r\n\r\n"
                                   "Doubleclick a file to open it in Pelorin."));
}

void GlobalReplace::StartFindReplace(const QString &OperationType) {
    // Any OperationType other than "Replace" runs a find.
    const bool replace = OperationType == QLatin1String("Replace");
    if (m_running)
        return;  // one run at a time: the event loop runs during it
    // Its boxes stand over this window, which has the keyboard back after each: Esc typed during
    // the run, right after Yes too, reaches it.
    const PromptsOver over(this);
    if (!IsAFileSelected())
        return;
    if (replace && prompts().ask(QStringLiteral("Are you sure you want to replace the specified text in all selected files?"),
                                 Prompts::YesNo) != Prompts::Yes)
        return;
    ServiceState &state = services();
    state.SelectedFolder = m_folder;

    GlobalReplaceJob job;
    job.findText = Text1->toPlainText();
    job.replaceText = Text2->toPlainText();
    job.matchCase = chkCase->isChecked();
    job.replace = replace;
    job.folder = m_folder;
    // Files go in list order, that is name order, each as a full path.
    for (int row = 0; row < File1->count(); ++row)
        if (File1->item(row)->isSelected())
            job.files << m_folder + File1->item(row)->text();
    if (siteToolHooks().openPagePaths)
        job.openPages = siteToolHooks().openPagePaths();
    SearchState &search = searchState();
    search.SearchText = job.findText;
    search.LastSearchText = job.findText;
    search.IsNewSearch = -1;

    Animation1->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ListView1->clear();
    GlobalReplaceRun run;
    {
        // The run lets the event loop run, so Esc reaches it and the window repaints; commands
        // wait for it meanwhile, and keys typed into a page go into that page.
        const LongWork working(nullptr, QStringLiteral("Waiting for the global replace to finish..."));
        // m_running is set only while runGlobalReplace runs, so reject and closeEvent act as stop
        // requests only then; m_stopped is cleared first so a stop left from an earlier run does
        // not end this one, and the timer starts so small files in the first 25 ms go by without a
        // pause.
        m_running = true;
        m_stopped = false;
        m_sinceTurn.start();
        // Called at each step of the run; runStep returns false once a stop has been asked for.
        job.step = [this](const GlobalReplaceStep &step) { return runStep(step); };
        run = runGlobalReplace(job, currentDateTime());
        m_running = false;
    }
    lblWorking->hide();
    // The header records which kind of run filled the list; ListView1_DblClick compares it with
    // kReplacedHeader later.
    ListView1->headerItem()->setText(1, replace ? kReplacedHeader : kFoundHeader);
    for (const GlobalReplaceFile &file : run.files) {
        const QString row = globalReplaceRowText(file);
        // A file whose row text is empty gets no row.
        if (!row.isEmpty())
            new QTreeWidgetItem(ListView1, {file.path, row});
    }
    QApplication::restoreOverrideCursor();
    Animation1->hide();
    search.SearchFinished = 0;

    // Its boxes come up on their own, after a run that held the program: what the user typed or
    // clicked meanwhile (into a page, say) acts first, where it was given.
    const OwnWindows own;
    for (const GlobalReplaceFile &file : run.files) {
        const QString message = globalReplaceFileMessage(file);
        if (message.isEmpty())
            continue;
        // A file not written counts as an error with a warning icon, unless its message starts
        // with "Read only file.".
        const bool runTimeError = file.status == GlobalReplaceFile::NotWritten &&
                                  !message.startsWith(QLatin1String("Read only file."));
        prompts().message(message, runTimeError ? Prompts::Warning : Prompts::NoIcon);
    }
    prompts().message(globalReplaceClosingMessage(run, replace));
    // A close asked for during the run happens only now, after every message box.
    if (m_closeWhenDone) {
        m_closeWhenDone = false;
        close();
    }
}

bool GlobalReplace::runStep(const GlobalReplaceStep &step) {
    // A large file takes a while at each step: its words show before it starts. Small ones go by
    // too fast to read, and show when the event loop runs anyway.
    constexpr qint64 kTurnMilliseconds = 25, kLargeFile = 1 << 20;
    // A small file within 25 ms of the last turn returns at once, so events run about every 25 ms
    // at most; a file of 1 << 20 = 1048576 bytes or more always shows its name and lets events run
    // before it starts.
    if (m_sinceTurn.elapsed() < kTurnMilliseconds && step.bytes < kLargeFile)
        return !m_stopped;
    // Indexed by step.what, which must be 0, 1 or 2.
    static const char *const kDoing[] = {"Reading %1...", "Searching %1...", "Writing %1..."};
    lblWorking->setText(QString::fromLatin1(kDoing[step.what]).arg(QFileInfo(step.path).fileName()) +
                        QStringLiteral("  Press Esc to stop"));
    lblWorking->show();
    // Paint, Esc and close events go through here; reject or closeEvent may set m_stopped during
    // this call.
    QCoreApplication::processEvents();
    m_sinceTurn.start();
    return !m_stopped;
}

void GlobalReplace::reject() {
    // During a run Esc only asks for a stop and the dialog stays open.
    if (m_running) {
        m_stopped = true;
        return;
    }
    QDialog::reject();
}

void GlobalReplace::closeEvent(QCloseEvent *event) {
    if (m_running) {
        m_stopped = true;
        // StartFindReplace sees this flag and calls close() again once its messages are done.
        m_closeWhenDone = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void GlobalReplace::ListView1_ItemClick(QTreeWidgetItem *item) {
    if (item)
        services().SelectedFilePath = item->text(0);
}

void GlobalReplace::ListView1_DblClick() {
    // The file opens, and a find's occurrences are marked in it, once the page in front is whole:
    // while it still goes in, this waits as File > Open does.
    const QString path = services().SelectedFilePath;
    // Tells a replace run from a find run by the header text set when the list was filled.
    const bool replaced = ListView1->headerItem()->text(1) == kReplacedHeader;
    // Taken now and captured by value, so a later edit of the find box does not change what gets
    // marked.
    const QString findText = Text1->toPlainText();
    afterActivePageWork(QStringLiteral("GlobalReplace open ") + path, QStringLiteral("Open ") + QFileInfo(path).fileName(),
                 [path, replaced, findText] { openFoundFile(path, replaced, findText); });
}

void GlobalReplace::openFoundFile(const QString &path, bool replaced, const QString &findText) {
    ServiceState &state = services();
    // A non-empty notice from noPageNotice is shown in place of opening the file.
    if (const QString notice = noPageNotice(path); !notice.isEmpty()) {
        prompts().message(notice);
        return;
    }
    if (!FileExists(path)) {
        prompts().message(QStringLiteral("File does not exist."));
        return;
    }
    state.TargetFilePath = path;
    const QStringList open = siteToolHooks().openPagePaths ? siteToolHooks().openPagePaths() : QStringList();
    // A page already open is neither opened again nor highlighted.
    if (isOpenInEditor(state.TargetFilePath, open)) {
        prompts().message(QStringLiteral("Document is already open in Pelorin."));
        return;
    }
    // Without an openPage hook nothing opens.
    if (!siteToolHooks().openPage)
        return;
    if (replaced) {
        siteToolHooks().openPage(state.TargetFilePath);
        return;
    }
    // After a find run the page opens uncoloured, so the occurrences stand out in red.
    qint16 &colouring = settings().ColorTagsOn;
    // ColorTagsOn is turned off only around the openPage call and put back right after, whether or
    // not the page opened.
    const qint16 noted = colouring;
    colouring = 0;
    const bool shown = siteToolHooks().openPage(state.TargetFilePath);
    colouring = noted;
    // Highlights only when openPage reports that the page was shown.
    if (shown)
        highlightInActivePage(findText);
}

void GlobalReplace::highlightInActivePage(const QString &findText) {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    // Every character is set to colour 0 first, clearing marks from earlier.
    editor->selectAll();
    editor->setSelColor(0);
    // Puts "\r\n" back where forTextBox had turned it into "\n", so a multi-line find text has the
    // line breaks of the texts the find box was given.
    const QString find = QString(findText).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    SearchState &search = searchState();
    search.SearchText = find;
    search.LastSearchText = find;
    search.IsNewSearch = -1;
    search.SearchFinished = 0;
    editor->setSelStart(0);
    // An empty find text finds nothing, so the loop would end at once; it is left out.
    while (!find.isEmpty() && search.SearchFinished != 1) {
        // Each pass searches from the selection start; while SearchFinished does not become 1, the
        // current selection is coloured red and made bold.
        FindTextInEditor(search, editor->SelStart(), find, 1, 0);
        if (search.SearchFinished == 1)
            break;
        editor->setSelColor(kHighlightRed);
        editor->setSelBold(true);
    }
    // Resets the shared state and the caret so that later searches start at the top.
    search.SearchFinished = 0;
    editor->setSelStart(0);
    editor->setFocus();
    // The colouring changed the page, so it is marked unmodified again when the hook exists.
    if (siteToolHooks().markActivePageUnmodified)
        siteToolHooks().markActivePageUnmodified();
}

void showGlobalReplace(QWidget *owner, bool modal) {
    // An open dialog is only brought forward; the modal flag is not used then.
    if (g_instance) {
        g_instance->show();
        g_instance->raise();
        g_instance->activateWindow();
        return;
    }
    auto *dialog = new GlobalReplace(owner);
    // Deleted when closed, which clears g_instance.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    g_instance = dialog;
    centreOnScreen(dialog);
    if (modal) {
        // exec returns only once the dialog closes.
        dialog->exec();
        return;
    }
    dialog->show();
}
