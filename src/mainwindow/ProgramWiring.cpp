#include "mainwindow/ProgramWiring.h"

#include <QApplication>
#include <QFileInfo>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <memory>
#include <utility>

#include "dialogs/text/frmXMLdoc.h"
#include "dialogs/text/WebWiz.h"
#include "document/BrowserPreview.h"
#include "document/DialogMenus.h"
#include "document/DocumentFiles.h"
#include "document/EditTag.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/SpellCheck.h"
#include "effects/EffectDialogs.h"
#include "mainwindow/FileBrowserCommands.h"
#include "mainwindow/FileToolbarCommands.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/ShortcutBar.h"
#include "mainwindow/StartDialogs.h"
#include "media/MediaDialogs.h"
#include "platform/LongWork.h"
#include "platform/ProgramWindows.h"
#include "preferences/OptionsFrm.h"
#include "services/ColorizeSession.h"
#include "services/DocumentFilesHooks.h"
#include "services/MainWindowHooks.h"
#include "services/ServiceState.h"
#include "site/SiteManagerHooks.h"
#include "site/SiteMngr.h"
#include "site/GlobalReplace.h"
#include "site/ProjectManager.h"
#include "site/SiteToolHooks.h"
#include "site/frmPublish.h"
#include "site/frmValidate.h"
#include "stats/Stats.h"
#include "styles/StyleDialogs.h"
#include "tables/FormElement.h"
#include "tables/TableSizeForm.h"

namespace {

// Global find and replace, projects, validation and publishing, and what they need of the pages.
void connectSiteTools(MDIForm1 *frame) {
    const QPointer<MDIForm1> owner(frame);
    SiteToolHooks &site = siteToolHooks();
    site.openPagePaths = [] {
        QStringList paths;
        for (Form2 *window : openDocumentWindows())
            paths << window->Caption();
        return paths;
    };
    site.openPage = [](const QString &path) { return OpenDocumentFile(path); };
    site.markActivePageUnmodified = [] {
        if (Form2 *page = activeForm2())
            page->setEdited(false);
    };
    site.showErrorList = [owner](const QString &text) {
        if (!owner)
            return;
        owner->txtTidyErrors->setPlainText(text);
        owner->picErrorList->show();
    };
    dialogMenuHooks().globalReplace = [owner] { showGlobalReplace(owner, false); };
    dialogMenuHooks().validateHtml = [owner] { showValidator(owner); };
    dialogMenuHooks().publishSetup = [owner] { showPublishWizard(owner); };
    documentFilesHooks().projectManager = [owner](int mode) { showProjectManager(owner, mode); };
}

// The check of a page's links lets the event loop run for seconds. Run inside the menu item, button
// or file-list menu that asked for it, it would hold that menu's activation open, and the menus
// would take no key or click until it ended: it starts on the next turn instead. The program counts
// busy from the asking, so a command asked for meanwhile waits for it as for the check itself; gone
// with the main window before its turn, it never runs and holds nothing.
class LinkCheckAsked : public QObject {
public:
    explicit LinkCheckAsked(QObject *parent) : QObject(parent) { ++onItsWay; }
    ~LinkCheckAsked() override { over(); }
    static void start(MDIForm1 *owner, const QString &page, const QString &folder) {
        auto *asked = new LinkCheckAsked(owner ? static_cast<QObject *>(owner) : QCoreApplication::instance());
        QTimer::singleShot(0, asked, [self = QPointer<LinkCheckAsked>(asked), owner = QPointer<MDIForm1>(owner), page, folder] {
            // What waited runs once the check's window has closed, as after any command.
            const CommandRunning running;
            const QScopedValueRollback<bool> inHand(checkInHand, true);
            self->busy.reset();
            SiteMngr::checkPage(page, folder, owner);
            if (self) {
                self->over();
                self->deleteLater();
            }
        });
    }
    static bool any() { return onItsWay > 0; }
    // From the start of the check until its window has closed: what waits runs after that.
    static bool inHand() { return checkInHand; }

private:
    void over() {
        if (std::exchange(counted, false))
            --onItsWay;
    }
    std::unique_ptr<LongWork> busy = std::make_unique<LongWork>(nullptr, SiteMngr::linkCheckWaitingText());
    bool counted = true;
    static inline int onItsWay = 0;
    static inline bool checkInHand = false;
};

// The window of the page whose editor is `page`, while it is open.
Form2 *windowOfPage(const QObject *page) {
    for (Form2 *open : openDocumentWindows())
        if (open->RichTextBox1 == page)
            return open;
    return nullptr;
}

// A page as the status bar names it: its file's name, or "Untitled:N".
QString pageName(const QString &caption) {
    return caption.startsWith(QLatin1String("Untitled")) ? caption : QFileInfo(caption).fileName();
}
QString pageName(const Form2 *window) { return pageName(window->Caption()); }

QString commandName(const QString &label) {
    return label.isEmpty() ? QStringLiteral("A command") : QLatin1Char('"') + label + QLatin1Char('"');
}

// The window of the open page `page` while another page is in front; nullptr otherwise.
Form2 *behindTheFront(const QObject *page) {
    Form2 *window = windowOfPage(page);
    return window && activeForm2() != window ? window : nullptr;
}

// What the status bar says while a command waits: the work's own text (with its Esc hint) while
// the page it waits for is in front, else which command waits for which page, since Esc here
// would not stop that page's work.
QString waitingMessage(const QString &workText, QObject *page, const QString &label) {
    Form2 *window = behindTheFront(page);
    if (!window)
        return workText;
    return QStringLiteral("%1 waits for %2; it runs if that page is in front when it is ready.")
        .arg(commandName(label), pageName(window));
}

// A command that waits says so in the status bar, with the busy pointer, until none waits. It
// runs once its page is whole, if that page is still in front; else it is dropped, and the status
// bar says so.
void showWaitingCommands(MDIForm1 *frame) {
    struct Shown {
        QString workText, label;
        QPointer<QObject> page;
        QPointer<QObject> colouring;  // the page being coloured: its words (its Esc hint) are for it
        QString standing, before;
    };
    auto shown = std::make_shared<Shown>();
    // Says what is true for the page now in front: which command waits for which page behind it,
    // else the words of a colouring of that very page (its Esc hint), else the work waited for, or
    // the link check whose results window is still up. A mouse passing over the page does not wipe
    // them out; once nothing stands, the line says again what it said before.
    const auto show = [shown] {
        MDIForm1 *f = mainForm();
        if (!f)
            return;
        QString standing;
        if (!shown->workText.isEmpty() && behindTheFront(shown->page))
            standing = waitingMessage(shown->workText, shown->page, shown->label);
        else if (shown->colouring && !behindTheFront(shown->colouring))
            standing = QString::fromLatin1(kColorizeStartMessage);
        else if (shown->workText.isEmpty() && !shown->label.isEmpty() && LinkCheckAsked::inHand())
            standing = QStringLiteral("%1 waits for the link check; it runs once its window has closed.")
                           .arg(commandName(shown->label));
        else
            standing = shown->workText;
        const QString was = shown->standing;
        if (was.isEmpty() && !standing.isEmpty())
            shown->before = f->statusMessage();
        shown->standing = standing;
        f->setStandingMessage(standing);
        if (!standing.isEmpty())
            f->setStatusMessage(standing);
        else if (!was.isEmpty() && f->statusMessage() == was)
            f->setStatusMessage(shown->before);
    };
    QObject::connect(frame->mdiArea(), &QMdiArea::subWindowActivated, frame, [show] { show(); });
    setColorizeStatusHook([shown, show](const QString &text, QObject *editor) {
        const bool starts = text == QLatin1String(kColorizeStartMessage);
        // Its end says so where its words stood.
        if (!starts && shown->standing == QLatin1String(kColorizeStartMessage))
            shown->before = text;
        shown->colouring = starts ? editor : nullptr;
        show();
    });
    WaitingHooks hooks;
    hooks.waiting = [shown, show](const QString &text, QObject *page, const QString &label) {
        if (shown->workText.isEmpty() && !text.isEmpty()) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
        } else if (!shown->workText.isEmpty() && text.isEmpty()) {
            QApplication::restoreOverrideCursor();
        }
        shown->workText = text;
        shown->page = page;
        shown->label = label;
        show();
    };
    hooks.frontPage = []() -> QObject * {
        Form2 *front = activeForm2();
        return front ? front->RichTextBox1 : nullptr;
    };
    // The command, its page and how the page went: closed, or its opening stopped by Esc.
    hooks.dropped = [](const QObject *page, const QString &label) {
        MDIForm1 *f = mainForm();
        if (!f)
            return;
        const ClosedPage *closed = closedPage(page);
        QString how = QStringLiteral("its page was closed");
        if (closed && closed->openingStopped)
            how = QStringLiteral("the opening of %1 was stopped").arg(pageName(closed->caption));
        else if (closed)
            how = QStringLiteral("%1 was closed").arg(pageName(closed->caption));
        f->showPassingMessage(commandName(label) + QStringLiteral(" was not run: ") + how + QLatin1Char('.'));
    };
    hooks.notRun = [dropped = hooks.dropped](QObject *page, const QString &label) {
        MDIForm1 *f = mainForm();
        Form2 *window = windowOfPage(page);
        if (!window)  // closed, its window not yet deleted
            dropped(page, label);
        else if (f)
            f->showPassingMessage(commandName(label) +
                                  QStringLiteral(" was not run: it waited for %1, which is no longer the page in front.")
                                      .arg(pageName(window)));
    };
    // The page in front: the command runs as if it had never waited. After a wait the user could
    // see, input given before a window of its comes acts first, where the user's caret was;
    // should it take the user to another page, the window does not come over that page.
    hooks.runOnPage = [notRun = hooks.notRun](QObject *page, const QString &label, const std::function<void()> &action) {
        Form2 *window = windowOfPage(page);
        if (!window)
            return false;
        // A wait the user could not have seen (a moment's, with no input meanwhile) leaves the
        // command the user's own: its window takes the keys typed after it.
        if (!waitedActionWasSeen()) {
            action();
            return true;
        }
        bool turnedDown = false;
        {
            const OwnWindows own(window->RichTextBox1, OwnWindows::ItsPageOnly);
            action();
            turnedDown = own.turnedDown();
        }
        if (turnedDown)
            notRun(page, label);
        return true;
    };
    setWaitingHooks(std::move(hooks));
}
}  // namespace

void connectProgramFeatures(MDIForm1 *frame) {
    installShortcutBar(frame);
    installFileBrowser(frame);
    installStartDialogs(frame);
    // The beginner's path at start-up runs the wizard on the page it has just made.
    if (!mainWindowHooks().showWebWizard)
        mainWindowHooks().showWebWizard = runWebWizardOnActivePage;
    // The form builder: a whole form (menu, toolbar, shortcut bar) or one field (the bar's Forms items).
    dialogMenuHooks().formWizard = showFormWizard;
    shortcutBarHooks().formField = showFormFieldWindow;
    // Web Page Properties: its new-page box only after File New and Edit Tag.
    dialogMenuHooks().pageProperties = [] { showPageProperties(true); };
    dialogMenuHooks().pagePropertiesForBodyTag = [] { showPageProperties(false); };
    fileToolbarHooks().pagePropertiesForNewPage = [] { showPageProperties(false); };
    // The style wizard and the style manager, also over a style sheet just opened or made.
    dialogMenuHooks().styleWizard = showStyleWizard;
    dialogMenuHooks().styleManager = showStyleManager;
    documentFilesHooks().styleManagerForSheet = showStyleManager;
    documentFilesHooks().newStyleSheetManager = showStyleManagerForNewStyleSheet;
    // File > New > XML can run before any document window exists.
    if (!documentFilesHooks().xmlDocumentDialog)
        documentFilesHooks().xmlDocumentDialog = [frame] { showNewXmlDocumentDialog(frame); };
    if (!dialogMenuHooks().webPageStatistics)
        dialogMenuHooks().webPageStatistics = [owner = QPointer<MDIForm1>(frame)] { showStatisticsWizard(owner); };
    if (!dialogMenuHooks().spellCheck)
        dialogMenuHooks().spellCheck = spellCheckActivePage;
    if (!dialogMenuHooks().imageDialog)
        dialogMenuHooks().imageDialog = showImageDialog;
    // Frames, applets and multimedia objects: the frame chooser follows the new frameset page.
    if (!documentFilesHooks().framesDialog)
        documentFilesHooks().framesDialog = showFramesChooser;
    if (!dialogMenuHooks().appletDialog)
        dialogMenuHooks().appletDialog = showAppletDialog;
    if (!dialogMenuHooks().multimediaDialog)
        dialogMenuHooks().multimediaDialog = showMultimediaDialog;
    if (!dialogMenuHooks().imageMapWizard)
        dialogMenuHooks().imageMapWizard = showImageMapWizard;
    // Special effects: the chooser from the menu and the effects toolbar, over the wizards.
    installEffectWizards();
    if (!dialogMenuHooks().specialEffects)
        dialogMenuHooks().specialEffects = showSpecialEffects;
    if (!dialogMenuHooks().tableWizard)
        dialogMenuHooks().tableWizard = showTableWizard;
    // Preferences: modal from the menus, modeless at its custom-buttons page from the shortcut bar.
    if (!dialogMenuHooks().preferences)
        dialogMenuHooks().preferences = [owner = QPointer<MDIForm1>(frame)] { showPreferences(owner); };
    // A program or browser that would not start offers the settings.
    if (!mainWindowHooks().showPreferences)
        mainWindowHooks().showPreferences = dialogMenuHooks().preferences;
    if (!shortcutBarHooks().customButtonPreferences)
        shortcutBarHooks().customButtonPreferences = [owner = QPointer<MDIForm1>(frame)] {
            showPreferencesAtCustomButtons(owner);
        };
    // The site manager: a whole site from the Tools menu, one saved page from Check Links.
    if (!dialogMenuHooks().siteManager)
        dialogMenuHooks().siteManager = [owner = QPointer<MDIForm1>(frame)] { SiteMngr::showForSite(owner); };
    if (!dialogMenuHooks().linkCheck)
        dialogMenuHooks().linkCheck = [owner = QPointer<MDIForm1>(frame)](const QString &page, const QString &folder) {
            LinkCheckAsked::start(owner, page, folder);
        };
    dialogMenuHooks().linkCheckOnItsWay = LinkCheckAsked::any;
    siteManagerHooks().openDocumentFile = OpenDocumentFile;
    siteManagerHooks().isDocumentOpen = IsDocumentOpen;
    siteManagerHooks().previewInBrowser = PreviewInBrowser;
    if (!siteManagerHooks().preferences)
        siteManagerHooks().preferences = dialogMenuHooks().preferences;
    if (!siteManagerHooks().globalReplace)
        siteManagerHooks().globalReplace = [](QWidget *owner) { showGlobalReplace(owner, true); };
    connectSiteTools(frame);
    showWaitingCommands(frame);
    watchProgramWindows();
}
