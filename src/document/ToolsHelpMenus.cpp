/*
 * Tools and Help menu items of a document window are handled here, mostly by forwarding to
 * previews, helper programs, or dialog hooks. RefreshTagColors recolours the active editor while
 * holding QPointer guards, because the page may close during the work. Help topics are opened by
 * storing HelpContextID on the window and then sending it a synthetic F1 press and release. The
 * two internet items ask for confirmation before opening a URL built from makerSiteUrl().
 */
#include "document/ToolsHelpMenus.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include "document/BrowserPreview.h"
#include "document/DialogMenus.h"
#include "document/NewPages.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ActiveDocument.h"
#include "services/ColorizeEditor.h"
#include "services/ColorizePerlScript.h"
#include "services/ExternalPrograms.h"
#include "services/RunHook.h"
#include "services/Settings.h"

namespace {
const QString kVersion = QStringLiteral("2005.01");

bool isPerlCaption(const QString &caption, bool anyCase) {
    // right(3) returns the whole caption when it is shorter than three characters, so short
    // captions never match. For example, "form.CGI" matches only when anyCase is set.
    const QString ending = caption.right(3);
    const Qt::CaseSensitivity cs = anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return ending.compare(QLatin1String("cgi"), cs) == 0 || ending.compare(QLatin1String(".pl"), cs) == 0;
}

// Asks before a page on the maker's site opens in the desktop's browser.
void openMakerPageAfterAsking(QWidget *window, const QString &sentence, const QString &url) {
    const Prompts::Answer answer = prompts().ask(sentence + QStringLiteral("\r\n\r\nWould you like to continue?"),
                                                 Prompts::YesNo, Prompts::Question);
    // Any answer other than Yes, including closing the prompt, opens nothing and gives the focus
    // back to the active editor.
    if (answer == Prompts::Yes)
        ShellOpenFile(window, url);
    else
        focusActiveEditor();
}
}

QString searchEngineSubmitUrl() { return makerSiteUrl() + QStringLiteral("/submit.html"); }
// kVersion is appended as is, with no URL encoding.
QString updateCheckUrl() { return makerSiteUrl() + QStringLiteral("/update.html?prog=PL&ver=") + kVersion; }

void RefreshTagColors(bool anyCase) {
    // The page may be closed while the colouring lets the event loop run: the run then stops and
    // nothing of the gone window is touched afterwards.
    QPointer<QWidget> window = activeDocumentWindow();
    QPointer<RichTextBox> editor = activeEditor();
    // With no active page nothing changes, not even the mouse pointer.
    if (!window || !editor)
        return;
    window->setCursor(Qt::WaitCursor);
    // Hidden, the recolouring is not drawn step by step.
    editor->hide();
    if (isPerlCaption(window->windowTitle(), anyCase)) {
        ColorizePerlScript(editor);
    } else {
        const SettingVariables &s = settings();
        ColorizeEditor(editor, s.HTMLTagColor, s.CommentTagColor, s.TableTagColor, s.ASPTagColor, s.QuoteTagColor);
    }
    // Both pointers are checked again because QPointer becomes null if its widget was destroyed
    // during the colouring.
    if (editor) {
        editor->show();
        // A user who went to another page meanwhile stays there.
        if (activeEditor() == editor)
            editor->setFocus();
    }
    if (window)
        window->unsetCursor();
}

void PublishWebPage() {
    // The empty default means that a missing key also leads to the set-up hook.
    if (SettingsStore::get(Section::Apps, Key::FTPClient, QString()).isEmpty()) {
        runHook(dialogMenuHooks().publishSetup);
        return;
    }
    LaunchHelperProgram(QStringLiteral("FTP"));
}

void showHelpTopicFor(QWidget *window, int topic) {
    if (!window)
        return;
    // The topic is stored before the keys are sent, and sendEvent delivers both events
    // synchronously to the window.
    window->setProperty("HelpContextID", topic);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QCoreApplication::sendEvent(window, &release);
}

void mnuBrowser1_Click() { PreviewInBrowser(QStringLiteral("Browser")); }
void mnuBrowser2_Click() { PreviewInBrowser(QStringLiteral("Browser2")); }
void mnuColorize_Click() { RefreshTagColors(false); }
void mnuImageMapper_Click() { LaunchHelperProgram(QStringLiteral("GraphicsProgram")); }
void mnuFTP_Click() { PublishWebPage(); }

void mnuSiteTarvish_Click() { runHook(dialogMenuHooks().siteManager); }
void mnuWebPageStats_Click() { runHook(dialogMenuHooks().webPageStatistics); }

void mnuHelp_Click(QWidget *window, int index) {
    switch (index) {
    case 0: showHelpTopicFor(window, HelpContents); break;
    case 1: showHelpTopicFor(window, HelpHowToUse); break;
    case 2: showHelpTopicFor(window, HelpUpload); break;
    case 3:
        openMakerPageAfterAsking(window, QStringLiteral("You must be connected to the Internet to use this function."),
                                 searchEngineSubmitUrl());
        break;
    case 6: showHelpTopicFor(window, HelpTutorial); break;
    case 7: showHelpTopicFor(window, HelpGlossary); break;
    case 9:
        openMakerPageAfterAsking(window, QStringLiteral("You must be connected to the Internet to check for updates."),
                                 updateCheckUrl());
        break;
    case 10: runHook(dialogMenuHooks().aboutBox); break;
    // Any index not listed, including separators and out-of-range values, does nothing.
    default:
        break;
    }
}
