#include "document/DocumentFiles.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>

#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/MenuLevels.h"
#include "document/PageBackup.h"
#include "document/PageBytesCount.h"
#include "document/RecentListsMenus.h"
#include "document/UnfinishedSaves.h"
#include "platform/CommonDialogs.h"
#include "platform/Conversions.h"
#include "platform/FileWriteCalls.h"
#include "platform/LongLineParts.h"
#include "platform/LongWork.h"
#include "platform/OpenedFile.h"
#include "platform/Prompts.h"
#include "platform/RegularFile.h"
#include "platform/RichTextBox.h"
#include "platform/RunJournal.h"
#include "platform/WaitCursor.h"
#include "services/ActiveDocument.h"
#include "services/ColorizeEditor.h"
#include "services/ColorizePerlScript.h"
#include "services/ColorizeYield.h"
#include "services/CrLf.h"
#include "services/DocumentFilesHooks.h"
#include "services/FileUtilities.h"
#include "services/MainFrame.h"
#include "services/PageSave.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"

namespace {

const QString kOpenFilter = QStringLiteral(
    "Web page files (*.html, *.htm, *.shtml, *.asp, *.php, *.phtml, *.css, *.js, *.cgi)|*.html;*.htm;*.shtml;*.asp;"
    "*.php;*.phtml;*.css;*.js;*.cgi|HTML Files (*.htm, *.html, *.shtml)|*.htm;*.html;*.shtml|ASP Files (*.asp)|*.asp|"
    "CGI Files (*.cgi, *.pl)|*.cgi;*.pl|PHP Files (*.php, *.php3, *.phtml)|*.php;*.php3;*.phtml|Cascading Style "
    "Sheets (*.css)|*.css|Cold Fusion Files (*.cfm)|*.cfm|JavaScript Files (*.js)|*.js|XML Files (*.xml, *.xsl, "
    "*.xsd, *.dtd)|*.xml;*.xsl;*.xsd;*.dtd|Pelorin Template (*.plt)|*.plt|Text Files (*.txt)|*.txt|All Files "
    "(*.*)|*.*");
const QString kSaveAsFilter = QStringLiteral(
    "All Files (*.*)|*.*|Web page files (*.html, *.htm, *.shtml, *.asp)|*.html;*.htm;*.shtml;*.asp|HTML Files "
    "(*.htm, *.html, *.shtml)|*.htm;*.html;*.shtml|ASP Files (*.asp)|*.asp|CGI Files (*.cgi, *.pl)|*.cgi;*.pl|"
    "Cascading Style Sheets (*.css)|*.css|Cold Fusion Files (*.cfm)|*.cfm|JavaScript Files (*.js)|*.js|XML Files "
    "(*.xml, *.xsl, *.xsd, *.dtd)|*.xml;*.xsl;*.xsd;*.dtd|Pelorin Template (*.plt)|*.plt|Text Files (*.txt)|*.txt");
const QString kInsertFilter = QStringLiteral(
    "All Files (*.*)|*.*|Text Files (*.txt)|*.txt|HTML Files (*.htm, *.html)|*.htm;*.html|ASP Files (*.asp)|*.asp|"
    "XML Files (*.xml, *.xsl, *.xsd, *.dtd)|*.xml;*.xsl;*.xsd;*.dtd");

// The filter entry the user last left in the Open dialog (0: none yet, entry 1 then).
int g_openFilterIndex = 0;

// What a document window remembers of its page file: how it is stored (a window that shows no
// file has none), what the file was when read or last saved, and what the user has been told or
// has agreed to once for the page.
struct PageFile {
    bool hasFormat = false;
    TextFileFormat format;
    PageSaveState save;
    // The file ended in a line break, which the editor does not show and a save writes again. A
    // file whose last line had none gets none, so an unchanged page saves as the bytes it was.
    bool finalLineBreak = true;
};

QHash<const QWidget *, PageFile> g_pages;

PageFile &pageFileOf(const QWidget *documentWindow) {
    if (!g_pages.contains(documentWindow))
        QObject::connect(documentWindow, &QObject::destroyed, [documentWindow] { g_pages.remove(documentWindow); });
    return g_pages[documentWindow];
}

// What the status bar says while a page's file is read or written: painted at once, as nothing
// else is meanwhile, and what it said before afterwards, unless the work put its own message there.
class StatusSaid {
public:
    explicit StatusSaid(const QString &text) : frame_(mainFrame()), text_(text) {
        if (!frame_)
            return;
        before_ = frame_->statusMessage();
        frame_->setStatusMessage(text_);
        if (QWidget *shown = frame_->frameWidget(); shown && shown->isVisible())
            shown->repaint();
    }
    ~StatusSaid() {
        if (frame_ && mainFrame() == frame_ && frame_->statusMessage() == text_)
            frame_->setStatusMessage(before_);
    }
    StatusSaid(const StatusSaid &) = delete;
    StatusSaid &operator=(const StatusSaid &) = delete;

private:
    MainFrame *frame_;
    QString text_, before_;
};

void focusEditor(Form2 *window) {
    if (window)
        window->RichTextBox1->setFocus();
}

// Writes the window's text, and the final line break its file had (a new page has one), in the
// window's own format. On failure the old file is whole and the user has been told; `stop` says
// the save must not go on.
bool writeWindowText(Form2 *window, const QString &path, bool &stop) {
    // A large page takes a while to write, and to learn it is too large to write unasked.
    const StatusSaid saving(QStringLiteral("Saving %1...").arg(QFileInfo(path).fileName()));
    RichTextBox *editor = window->RichTextBox1;
    PageFile &page = pageFileOf(window);
    const TextFileFormat format = documentFileFormat(window);
    // A page too large to save unasked is asked of before its text is copied: the copies of a
    // page of some hundred megabytes would keep the question waiting for seconds.
    if (!agreedToSaveBeyondReadLimit(path, textRunsOf(editor), editor->textLength(),
                                     page.finalLineBreak ? QStringView(kCrLf) : QStringView(), format, page.save,
                                     showWaitCursor)) {
        stop = true;
        return false;
    }
    // The text shown is the start of the text written: one copy of a page of some hundred
    // megabytes is enough.
    QString text = editor->Text();
    const qsizetype shownSize = text.size();
    if (page.finalLineBreak)
        text += kCrLf;
    const QStringView shown = QStringView(text).left(shownSize);
    const PageSaveResult saved = savePageText(path, shown, text, format, page.save, showWaitCursor);
    stop = saved.stopped;
    if (saved.written)
        setDocumentFileFormat(window, format);
    return saved.written;
}

void saveWindowAs(Form2 *window, const QString &path) {
    if (!window || path.isEmpty())
        return;
    bool stop = false;
    const bool written = writeWindowText(window, path, stop);
    if (stop) {
        focusEditor(window);
        return;
    }
    if (written) {
        window->setCaption(path);
        window->setEdited(false);
    }
    AddToRecentFiles(path);
    if (documentFilesHooks().refreshFileList)
        documentFilesHooks().refreshFileList();
}

bool isTemplatePath(const QString &path) { return path.right(3).toUpper() == QLatin1String("PLT"); }

void tellCannotOpen(const FileError &error, const QString &path) {
    if (const QString notice = unreadablePageNotice(path, error); !notice.isEmpty())
        reportOfWork(notice);
    else
        reportOfWork(signedNumberText(error.number) + QStringLiteral(" Can't open file: ") + path);
}

// A named pipe, socket, device or folder is never read as a page: reading a pipe would wait for a
// writer for ever. Nor is a link that leads round in a loop, which is there though nothing can be
// read through it. The user is told at once.
bool refusedAsNoPage(const QString &notice) {
    if (notice.isEmpty())
        return false;
    prompts().message(notice);
    return true;
}

// A file OpenDocumentFile would open: a regular file that can be read.
bool opensAsPage(const QString &path) { return isRegularFile(path) && FileExists(path); }
}

void showSaveStateOfActivePage() {
    const DocumentState *state = documentStateOf(activeForm2());
    SetSaveButtonEnabled(state && state->Modified != 0);
}

DocumentFilesHooks &documentFilesHooks() {
    static DocumentFilesHooks hooks;
    return hooks;
}

void closeUntouchedFirstPage() {
    Form2 *active = activeForm2();
    const DocumentState *state = documentStateOf(active);
    if (active && state && active->Caption().toLower() == QLatin1String("untitled:1") && state->Modified == 0)
        active->close();
}

Form2 *showPageInNewWindow(const QString &path, QString text, qint16 modified, bool maximise) {
    return showPageInNewWindow(
        path,
        [&text](QString &into, const std::function<bool()> &) {
            into = std::move(text);
            return true;
        },
        modified, maximise);
}

Form2 *showPageInNewWindow(const QString &path, const PageTextReader &readPage, qint16 modified, bool maximise) {
    if (!AnyDocumentsOpen())
        EnableDocumentToolbarButtons();
    WaitCursor wait;
    const int slot = FindFreeDocumentIndex();
    // The colouring lets the event loop run: the user may close the page before it is shown.
    QPointer<Form2> window = documentWindow(slot);
    // Until it is shown, the page is not whole: commands on it wait (the loader's caller sets its
    // file format right after, before the event loop turns again).
    const LongWork loading(window->RichTextBox1, QStringLiteral("Waiting for the page to load...  Press Esc to cancel"));
    // Filling the editor with the page is no edit.
    const RichTextBox::NoEdit filling(window->RichTextBox1);
    const bool untitled = path.isEmpty() || isTemplatePath(path);
    window->setCaption(untitled ? QStringLiteral("Untitled:") + QString::number(slot) : path);
    window->showOpening(path.isEmpty() ? window->Caption() : QFileInfo(path).fileName());
    applyEditorFont(window);
    // The window takes its size before the hidden editor is shown and lays out the page: a
    // page of one long line takes a while for each layout.
    if (maximise || settings().DocumentsCascaded != 1)
        window->showMaximized();
    else
        window->showNormal();
    // Layouts still waiting (the main window's, just after start-up) would size the window again
    // once the event loop turns during the load, and every line loaded by then would be laid out
    // again: they settle first.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The page is in front before the event loop turns: keys typed after the open are for it, and
    // a command they reach waits for it.
    if (QMdiArea *area = window->mdiArea(); area && area->activeSubWindow() != window)
        area->setActiveSubWindow(window);
    // A large page is read and goes into the editor a piece at a time with the event loop running
    // now and then, as a colouring does: Esc in that time stops the open, and the window goes again.
    ColorizeYield yield(&loading);
    const auto goOn = [&yield] { return !yield.cancelled(); };
    QString text;
    const bool read = readPage(text, goOn);
    if (!window)
        return nullptr;
    window->pageRead();
    if (!read) {
        window->stopOpening();
        return nullptr;
    }
    const bool loaded = window->RichTextBox1->loadText(std::move(text), goOn);
    if (!window)
        return nullptr;  // closed while the page went in
    if (!loaded) {
        window->stopOpening();
        return nullptr;
    }
    // Set before the colouring: a page closed while it is coloured has nothing new to save, but
    // for keys typed for it meanwhile. A page just read from its file has nothing to save; a
    // template or an imported text has never been saved. Save is the active page's: the user may
    // have gone to another page meanwhile.
    window->setEdited(window->holdsEdits() || modified != 0, untitled);
    window->showColorizing();
    if (settings().ColorTagsOn == 1) {
        const QString caption = window->Caption();
        if (caption.endsWith(QLatin1String("cgi")) || caption.endsWith(QLatin1String(".pl")))
            ColorizePerlScript(window->RichTextBox1);
        else
            ColorizeEditor(window->RichTextBox1, settings().HTMLTagColor, settings().CommentTagColor,
                           settings().TableTagColor, settings().ASPTagColor, settings().QuoteTagColor);
        if (!window)
            return nullptr;
    }
    window->RichTextBox1->show();
    return window;
}

void openStyleSheetManager(Form2 *window, int mode) {
    for (int index : {1, 2})
        if (QAction *item = windowMenuItem(window, QStringLiteral("mnuCSSsub"), index))
            item->setEnabled(false);
    if (documentFilesHooks().styleManagerForSheet)
        documentFilesHooks().styleManagerForSheet(mode);
}

QString folderOfPath(const QString &path) {
    QString folder = QFileInfo(path).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

TextFileFormat documentFileFormat(const QWidget *documentWindow) {
    const auto page = g_pages.constFind(documentWindow);
    return page != g_pages.cend() && page->hasFormat ? page->format : TextFileFormat{};
}

void setDocumentFileFormat(const QWidget *documentWindow, const TextFileFormat &format) {
    if (!documentWindow)
        return;
    PageFile &page = pageFileOf(documentWindow);
    page.hasFormat = true;
    page.format = format;
}

void setDocumentFileStamp(const QWidget *documentWindow, const FileStamp &stamp) {
    if (!documentWindow)
        return;
    PageFile &page = pageFileOf(documentWindow);
    page.save.stamp = stamp;
    page.save.shownDigest = 0;
}

void tellOfCharacterReferences(const QWidget *documentWindow, const WrittenReferences &references) {
    if (documentWindow)
        tellOfCharacterReferences(references, documentFileFormat(documentWindow), pageFileOf(documentWindow).save);
}

void tellCopyNotWritten(const QString &path, const FileError &error) {
    if (error.beyondReadLimit)
        reportOfWork(beyondReadLimitNotice(path), Prompts::Warning);
    else
        reportOfWork(QStringLiteral("Error encountered while trying to open file."), Prompts::Warning,
                     QStringLiteral("Open Error"));
}

namespace {
// A page this large goes into its window a piece at a time, and Esc stops its open.
bool stoppableOpen(qint64 size) { return size > LongLineParts::kLoadPiece; }

// A file this large takes a noticeable while to read: its window comes first, and the event loop
// turns during the read as during the load. A smaller one is read in a blink; its load lets Esc in.
constexpr qint64 kLongRead = 2 * kReadPart;
bool g_everyReadTurns = false;

bool longRead(qint64 size) {
    // A file past the limit is refused before any window comes.
    return size <= kLargestFileRead && (g_everyReadTurns ? stoppableOpen(size) : size >= kLongRead);
}

// A file is read before its window comes (but for a long read): the status bar says what is being
// opened from the first moment, under the busy pointer, and for a large page that Esc stops it.
class OpeningSaid {
public:
    OpeningSaid(const QString &path, qint64 size)
        : name_(QFileInfo(path).fileName()), text_(openingText(name_, size)), said_(text_) {}
    // The open stopped before the page was whole (Esc, or its window closed): the line says so,
    // rather than go back to what it said as if nothing had been asked.
    void stopped() {
        if (MainFrame *frame = mainFrame())
            frame->setStatusMessage(QStringLiteral("Opening %1 was cancelled.").arg(name_));
    }

private:
    static QString openingText(const QString &name, qint64 size) {
        const QString text = QStringLiteral("Opening %1...").arg(name);
        return stoppableOpen(size) ? text + QStringLiteral("  Press Esc to cancel") : text;
    }
    const QString name_, text_;
    const StatusSaid said_;
    const WaitCursor wait_;
};
}  // namespace

void setEveryOpenReadTurnsForTest(bool on) { g_everyReadTurns = on; }

OpenOutcome openDocumentFile(const QString &path) {
    // One look at the file serves every decision below and the read itself.
    OpenedFile file(path);
    if (refusedAsNoPage(file.noPageNotice()))
        return OpenOutcome::Refused;
    if (!file.isOpen()) {
        prompts().message(QStringLiteral("Document doesn't exist"));
        return OpenOutcome::Missing;
    }
    if (IsDocumentOpen(path, true))
        return OpenOutcome::Shown;
    // A save of this page that never finished: the user settles it before the page is read. A
    // copy put back is another file at the path.
    if (offerUnfinishedSaves(path)) {
        file.lookAgain();
        if (refusedAsNoPage(file.noPageNotice()))
            return OpenOutcome::Refused;
    }
    OpeningSaid opening(path, file.size());
    TextFileFormat format;
    FileError error;
    bool finalLineBreak = false, tellOfLineEnds = false;
    PageSaveState save;
    // The file's text, and what the open keeps of the file.
    const PageTextReader readPage = [&](QString &text, const std::function<bool()> &between) {
        if (!readTextFile(file, text, format, &error, &save.stamp, between))
            return false;
        // The final line break is not shown; a save writes it again when the file had one.
        finalLineBreak = text.endsWith(kCrLf);
        if (finalLineBreak)
            text.chop(2);
        save = pageSaveStateOf(save.stamp, text);
        tellOfLineEnds = format.mixedLineEnds && !text.contains(QChar(0));
        return true;
    };
    Form2 *window = nullptr;
    if (longRead(file.size())) {
        // A file that takes a while to read: its window comes first, so that the keys typed
        // meanwhile are the page's and Esc stops the read as it stops the load.
        window = showPageInNewWindow(path, readPage, 0, false);
        if (!window) {
            if (error && error.cause != kReadStopped) {
                tellCannotOpen(error, path);
                return OpenOutcome::Refused;
            }
            opening.stopped();  // Esc, or the window closed, while it was read or went in
            return OpenOutcome::Stopped;
        }
    } else {
        QString text;
        if (!readPage(text, {})) {
            tellCannotOpen(error, path);
            return OpenOutcome::Refused;
        }
        window = showPageInNewWindow(path, std::move(text), 0, false);
        if (!window) {
            opening.stopped();  // closed while it was loaded or coloured, or Esc stopped its loading
            return OpenOutcome::Stopped;
        }
    }
    if (isTemplatePath(path))
        return OpenOutcome::Shown;  // a new page: it is saved as one
    setDocumentFileFormat(window, format);
    pageFileOf(window).save = save;
    pageFileOf(window).finalLineBreak = finalLineBreak;
    // A save writes every line end alike; the user hears of it now, not after the file changed.
    // A file holding NUL bytes is no text with lines: its save asks first anyway.
    if (tellOfLineEnds)
        reportOfWork(mixedLineEndsNotice(path, format.lineEnd), Prompts::Information);
    // Read as Windows-1252 instead, the page shows other characters than a browser would.
    if (!format.unfitCharset.isEmpty())
        reportOfWork(unfitCharsetNotice(path, format), Prompts::Information);
    return OpenOutcome::Shown;
}

bool OpenDocumentFile(const QString &path) { return openDocumentFile(path) == OpenOutcome::Shown; }

void SaveActiveDocumentAs(const QString &path) { saveWindowAs(activeForm2(), path); }

void SaveFileOnUnload(QWidget *documentWindow, const QString &path) {
    auto *window = qobject_cast<Form2 *>(documentWindow);
    if (!window || path.isEmpty())
        return;
    saveWindowAs(window, path);
    focusEditor(window);
}

void DocumentFileSave() {
    Form2 *window = activeForm2();
    if (window) {
        const QString caption = window->Caption();
        const QString name = caption.left(8) == QLatin1String("Untitled") ? ShowSaveAsDialog() : caption;
        if (!name.isEmpty())
            SaveActiveDocumentAs(name);
    }
    // After a cancelled Save As or a failed write the changes are still only in the editor.
    showSaveStateOfActivePage();
}

void DocumentFileSaveAs() {
    const QString name = ShowSaveAsDialog();
    if (!name.isEmpty())
        SaveActiveDocumentAs(name);
    showSaveStateOfActivePage();
}

void DocumentFileInsert() {
    Form2 *window = activeForm2();
    if (!window)
        return;
    const QString path = commonDialogs().openFile(QStringLiteral("Insert File..."), settings().WorkingDirectory,
                                                  dialogFilter(kInsertFilter), 2);
    if (path.isEmpty()) {
        focusEditor(window);
        return;
    }
    // The file is read as Open reads a page: a name that is gone, no regular file or a file that
    // cannot be opened is told as Open tells it, and NUL bytes go in as they are (a save of the
    // page asks first).
    if (refusedAsNoPage(noPageNotice(path))) {
        focusEditor(window);
        return;
    }
    if (!FileExists(path)) {
        prompts().message(QStringLiteral("Document doesn't exist"));
        focusEditor(window);
        return;
    }
    QString text;
    TextFileFormat format;
    FileError error;
    if (!readTextFile(path, text, format, &error)) {
        if (error.notOpened || isNotRegularFileError(error))
            tellCannotOpen(error, path);
        else
            prompts().message(QStringLiteral("Error encountered while trying to open file.  File could be too large "
                                             "or not a text file."),
                              Prompts::Warning, QStringLiteral("Open Error"));
        focusEditor(window);
        return;
    }
    window->RichTextBox1->setSelText(text);
}

void resetOpenFilterForTest() { g_openFilterIndex = 0; }

void ShowOpenDocumentsDialog() {
    int filterIndex = (g_openFilterIndex == 0 ? 1 : g_openFilterIndex) - 1;
    const QStringList files = commonDialogs().openFilesKeepingFilter(
        QStringLiteral("Open"), settings().WorkingDirectory, dialogFilter(kOpenFilter), true, filterIndex);
    if (files.isEmpty()) {
        ApplyMenuLevel(settings().MenuLevel);
        return;
    }
    g_openFilterIndex = filterIndex + 1;
    bool anyOpened = false;
    for (const QString &file : files) {
        services().TargetFilePath = file;
        if (IsDocumentOpen(file, false)) {
            prompts().message(QStringLiteral("Document is already open."));
            return;
        }
        // The untouched first page gives way only to a file that can be read, or a failed open
        // would leave the user with a window fewer.
        if (opensAsPage(file))
            closeUntouchedFirstPage();
        const bool opened = OpenDocumentFile(file);
        anyOpened = anyOpened || opened;
        // A file Open refused is none to open again.
        if (opened)
            AddToRecentFiles(file);
        settings().WorkingDirectory = folderOfPath(file);
        Form2 *active = activeForm2();
        // After a failed open the active page is one that was open before and keeps its Save state;
        // so does one the user went to while the page went in.
        if (opened && active && !active->Caption().toLower().startsWith(QLatin1String("untitled:")))
            showSaveStateOfActivePage();
        focusEditor(active);
    }
    // A style sheet that was open before is no business of an Open that opened nothing.
    Form2 *active = activeForm2();
    if (anyOpened && active && active->Caption().toLower().endsWith(QLatin1String(".css")))
        openStyleSheetManager(active, 1);
}

QString askPathToWrite(const QString &title, const QString &startFolder, const QString &pairsFilter, int filterIndex) {
    QString folder = startFolder;
    for (;;) {
        const QString path =
            commonDialogs().saveFile(title, folder, QString(), dialogFilter(pairsFilter), filterIndex - 1);
        if (path.isEmpty() || !QFileInfo::exists(path))
            return path;
        // A page cannot replace a folder: the dialog opens again inside it, as for a typed folder name.
        if (QFileInfo(path).isDir()) {
            folder = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
            continue;
        }
        // Nor a named pipe, socket or device: a write to a pipe would wait for a reader for ever.
        if (!isRegularFile(path)) {
            prompts().message(notRegularFileNotice(path, true));
            folder = folderOfPath(path);
            continue;
        }
        const Prompts::Answer answer =
            prompts().ask(path + QStringLiteral(" already exists.") + kCrLf + QStringLiteral("Do you want to replace it?"),
                          Prompts::YesNo, Prompts::Warning, title);
        if (answer == Prompts::Yes)
            return path;
    }
}

QString ShowSaveAsDialog() {
    const QString path = askPathToWrite(QStringLiteral("Save As"), settings().WorkingDirectory, kSaveAsFilter, 2);
    if (!path.isEmpty())
        settings().WorkingDirectory = folderOfPath(path);
    return path;
}

bool IsDocumentOpen(const QString &path, bool bringToFront) {
    for (Form2 *window : openDocumentWindows()) {
        if (window->Caption() != path)
            continue;
        if (bringToFront) {
            documentArea()->setActiveSubWindow(window);
            window->raise();
        }
        return true;
    }
    return false;
}

bool IsInRecentFileMenu(const QString &name) { return mainWindowRecentFiles().contains(name); }

namespace {
// "Backup of <name>" beside the page's file; empty for an untitled page, which has no folder.
QString backupPathOf(const Form2 *window) {
    const QString caption = window->Caption();
    const qsizetype slash = caption.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : caption.left(slash + 1) + QStringLiteral("Backup of ") + caption.mid(slash + 1);
}

// A page with unsaved changes that is whole: one still going in (or being coloured, its editor
// hidden meanwhile) waits for a later tick rather than be backed up as the part read so far.
bool wantsBackup(const Form2 *window) {
    const DocumentState *state = documentStateOf(window);
    return state && state->Modified == -1 && !window->RichTextBox1->isLoading() && !window->RichTextBox1->isHidden();
}

// Written whole through a new file renamed over the old backup, or not at all: a failed or killed
// write leaves the earlier backup as it was. One that cannot be written is skipped without a
// message, as is one larger than Pelorin reads: no backup is made that Open would refuse.
void writeBackup(Form2 *window, const QString &backup) {
    // The timer may strike while a global replace lets the event loop run: a backup is no file of
    // that run, and a kill during it must leave nothing only the next replace run would remove.
    const RunJournal::Outside noRun;
    writeTextFile(backup, window->RichTextBox1->Text() + kCrLf, documentFileFormat(window));
}

// A page written at once within a few milliseconds: its backup needs no slices.
constexpr int kBackedUpAtOnce = 1 << 20;
// How long a backup dropped for a change of its page waits before it starts again: a user who
// types on would otherwise have it start over at every key.
constexpr int kBackupRetryMs = 1000;

void tellNoBackup(const Form2 *page) {
    if (MainFrame *frame = mainFrame())
        frame->setStatusMessage(QStringLiteral("No backup of %1: larger than %2.")
                                    .arg(QFileInfo(page->Caption()).fileName(), QLatin1String(kLargestFileReadText)));
}

// A large page is written a slice at a time between the user's keys: written at once, it held the
// program for seconds every tick. One that changes meanwhile is written again a little later.
void backUpInSlices(Form2 *window, const QString &backup) {
    const QPointer<Form2> page(window);
    const BackupStart started = backUpPageInSlices(
        window->RichTextBox1, backup, documentFileFormat(window), kCrLf, [page, backup](BackupEnd end) {
            if (!page)
                return;
            if (end == BackupEnd::TooLarge)
                tellNoBackup(page);
            if (end != BackupEnd::Changed)
                return;
            QTimer::singleShot(kBackupRetryMs, page, [page, backup] {
                if (page && wantsBackup(page) && backupPathOf(page) == backup)
                    backUpInSlices(page, backup);
            });
        });
    if (started == BackupStart::Whole)
        writeBackup(window, backup);
}

// A page that may be larger than Pelorin reads is counted first, between the user's keys: a copy
// of it, made every tick only to learn it is too large, held the program for seconds. One too
// large is skipped with a word in the status bar. The page may change during the count; the
// write counts its bytes again as it makes them, so nothing Open would refuse is written.
void backUpAfterCount(Form2 *window) {
    const QPointer<Form2> page(window);
    countPageBytesThen(window->RichTextBox1, documentFileFormat(window), kCrLf, [page](qint64 size) {
        if (!page || !wantsBackup(page))
            return;
        const QString backup = backupPathOf(page);
        if (backup.isEmpty())
            return;
        if (size <= kLargestFileRead)
            backUpInSlices(page, backup);
        else
            tellNoBackup(page);
    });
}
}  // namespace

int BackupModifiedDocuments() {
    int skipped = 0;
    for (Form2 *window : openDocumentWindows()) {
        if (!wantsBackup(window))
            continue;
        const QString backup = backupPathOf(window);
        if (backup.isEmpty()) {
            ++skipped;  // an untitled page has no folder to put a backup in
            continue;
        }
        const qint64 length = window->RichTextBox1->textLength();
        if (length < kBackedUpAtOnce)
            writeBackup(window, backup);
        else if (tooShortToPassReadLimit(length + kCrLf.size()))
            backUpInSlices(window, backup);
        else
            backUpAfterCount(window);
    }
    return skipped;
}
