/*
 * Carries out the main window's toolbar buttons by comparing the button key, case ignored, with
 * fixed names and calling the matching insertion, dialog or hook. Most commands first require an
 * active editor; dialogs that belong to other parts are reached through hooks, which callIfPage
 * runs only while a page is open. InsertFramesetPage makes a new untitled page, fills it with
 * framesetPageText and places the caret. It clears CreatingNewDocument on every way out before it
 * runs the frames dialog hook.
 */
#include "mainwindow/ToolbarCommands.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QStringList>

#include "dialogs/text/TextDialogCommands.h"
#include "dialogs/text/TextDialogCommands2.h"
#include "document/BrowserPreview.h"
#include "document/DialogMenus.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/NewPages.h"
#include "document/TagMenus.h"
#include "document/ToolsHelpMenus.h"
#include "mainwindow/MDIForm1.h"
#include "platform/DateFormat.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/CColor.h"
#include "services/ColorizeEditor.h"
#include "services/DocumentFilesHooks.h"
#include "services/Insertion.h"
#include "services/RunHook.h"
#include "services/SaveWarning.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/TagCase.h"

namespace {
// Latin-1 name compared without case; for example "bold" matches "Bold".
bool isKey(const QString &key, const char *name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

// A window of a part not built yet, on the active page.
void callIfPage(const std::function<void()> &hook) {
    // The only check is for an active editor; runHook is given the hook whether or not it is set.
    if (activeEditor())
        runHook(hook);
}

// Moves the caret `by` characters: a move before the start is refused, one past the end stops there.
void moveCaret(RichTextBox *editor, int by) {
    // Summed in 64 bits so a large `by` cannot overflow. For example, at SelStart 5, by -15 gives
    // -10 and the caret stays put; at 110 of 120 characters, by 1000 stops at 120.
    const qint64 to = qint64(editor->SelStart()) + by;
    if (to >= 0)
        editor->setSelStart(int(qMin<qint64>(to, editor->textLength())));
}

void pickColorIntoPage() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    if (MDIForm1 *frame = mainForm())
        frame->Picture1->setFocus();
    editor->setFocus();
    CColor color;
    color.SelectColor();
    // Plain text: no colouring, no tag case.
    if (!services().ColorDialogCancelled)
        editor->setSelText(QLatin1Char('#') + color.ColorHex);
}
}

void tbrFormat_ButtonClick(const QString &key) {
    if (!activeEditor())
        return;
    // Upper-case tags, put around the selection by InsertTagPair with false as its third argument.
    static const char *const pairs[][3] = {
        {"Bold", "<B>", "</B>"}, {"Italic", "<I>", "</I>"}, {"Underline", "<U>", "</U>"},
        {"Indent", "<BLOCKQUOTE>", "</BLOCKQUOTE>"}, {"Comment", "<!--", "-->"},
    };
    static const char *const alignments[][2] = {
        {"Align Left", "Left"}, {"Align Center", "Center"}, {"Align Right", "Right"}, {"Justify", "Justify"},
    };
    if (isKey(key, "Format")) {
        // The style wizard writes the inline style itself and keeps the focus where it leaves it.
        runHook(dialogMenuHooks().styleWizard, CssInlineStyle);
        return;
    }
    // Set by any match. The names in these lists are distinct, so at most one entry matches; only
    // a known key sends the focus back to the editor.
    bool known = false;
    for (const auto &p : pairs)
        if (isKey(key, p[0])) {
            InsertTagPair(QLatin1String(p[1]), QLatin1String(p[2]), false);
            known = true;
        }
    for (const auto &a : alignments)
        if (isKey(key, a[0])) {
            InsertAlignment(QLatin1String(a[1]));
            known = true;
        }
    if (isKey(key, "BR")) {
        InsertLineBreak(QStringLiteral("<BR />"));
        known = true;
    } else if (isKey(key, "HR")) {
        showHorizontalLine(true);
        known = true;
    }
    if (known)
        focusActiveEditor();
}

void tbrFormat_ButtonMenuClick(const QString &key) {
    if (!activeEditor())
        return;
    static const char *const clears[][2] = {
        {"BRClearLeft", "Left"}, {"BRClearRight", "Right"}, {"BRClearAll", "All"},
    };
    // The keyword goes through keywordInTagCase, told whether TagCaseUpper equals 1, and is placed
    // inside a BR tag with a CLEAR attribute.
    for (const auto &c : clears)
        if (isKey(key, c[0]))
            InsertLineBreak(QStringLiteral("<BR CLEAR=\"") +
                            keywordInTagCase(QLatin1String(c[1]), settings().TagCaseUpper == 1) + QStringLiteral("\">"));
}

void tbrInsert_ButtonClick(const QString &key) {
    const DialogMenuHooks &hooks = dialogMenuHooks();
    // The branches check differently: Hyperlink, Anchor, Frames and the list dialogs are called
    // here without checking for an editor.
    if (isKey(key, "Page Properties")) {
        callIfPage(hooks.pageProperties);
    } else if (isKey(key, "Hyperlink")) {
        showHyperlinkDialog(true);
    } else if (isKey(key, "Image")) {
        if (!activeEditor())
            return;
        // Without an image dialog hook the user is told it is not available; otherwise the save
        // warning comes first, then the dialog.
        if (!hooks.imageDialog) {
            showNotAvailableYet();
            return;
        }
        showSaveWarningIfWanted(true);
        hooks.imageDialog();
    } else if (isKey(key, "Anchor")) {
        showAnchorDialog();
    } else if (isKey(key, "Special Characters")) {
        if (activeEditor())
            showSpecialCharacters(mainForm());
    } else if (isKey(key, "Table Wizard")) {
        callIfPage(hooks.tableWizard);
    } else if (isKey(key, "Frames")) {
        InsertFramesetPage();
    } else if (isKey(key, "Form Wizard")) {
        callIfPage(hooks.formWizard);
    } else if (isKey(key, "Bulleted List")) {
        showBulletedListDialog();
    } else if (isKey(key, "Numbered List")) {
        showNumberedListDialog();
    }
}

void tbrSpecialEffects_ButtonClick() { callIfPage(dialogMenuHooks().specialEffects); }

void tbrTools_ButtonClick(const QString &key) {
    // Checked before the editor test, so it is the one Tools button that works with no page open.
    if (isKey(key, "FTP")) {
        PublishWebPage();  // needs no page
        return;
    }
    if (!activeEditor())
        return;
    if (isKey(key, "Browser1"))
        PreviewInBrowser(QStringLiteral("Browser"));
    else if (isKey(key, "Browser2"))
        PreviewInBrowser(QStringLiteral("Browser2"));
    else if (isKey(key, "Color Tags"))
        RefreshTagColors(true);
    else if (isKey(key, "Color Picker"))
        pickColorIntoPage();
    else if (isKey(key, "Spellcheck"))
        callIfPage(dialogMenuHooks().spellCheck);
    else if (isKey(key, "Check Links"))
        VerifyLinks(activeDocumentWindow());
    else if (isKey(key, "Validate"))
        callIfPage(dialogMenuHooks().validateHtml);
}

QString framesetPageText(const QString &title, const QDateTime &when) {
    const QString q = QStringLiteral("\"");
    // Joined with CRLF. The four empty strings before "</HTML>" give the blank lines that
    // InsertFramesetPage's caret moves land in.
    return QStringList{
        QStringLiteral("<!DOCTYPE HTML PUBLIC ") + q + QStringLiteral("-//W3C//DTD HTML 4.0 Frameset//EN") + q + QStringLiteral(">"),
        QString(),
        QStringLiteral("<HTML>"),
        QString(),
        QStringLiteral("<HEAD>"),
        QStringLiteral("\t<TITLE>") + title + QStringLiteral("</TITLE>"),
        QStringLiteral("</HEAD>"),
        QString(),
        QStringLiteral("<!-- Created on ") + creationStampDate(when) + QStringLiteral(" at ") + creationStampTime(when) +
            QStringLiteral(" -->"),
        QString(), QString(), QString(), QString(),
        QStringLiteral("</HTML>"),
    }.join(QStringLiteral("\r\n"));
}

void InsertFramesetPage() {
    NewPageState &page = newPageState();
    // Stays 1 while the page is built and is set back to 0 on each way out below.
    page.CreatingNewDocument = 1;
    NewUntitledDocument();
    // The colouring lets the event loop run: the user may close the page meanwhile.
    QPointer<Form2> window = documentWindow(documentTable().NewDocumentIndex);
    if (!window) {
        page.CreatingNewDocument = 0;
        return;
    }
    window->showMaximized();
    RichTextBox *editor = window->RichTextBox1;
    editor->setFocus();
    editor->setText(framesetPageText(page.PageTitle, currentDateTime()));
    const SettingVariables &s = settings();
    if (s.ColorTagsOn == 1)
        ColorizeEditor(editor, s.HTMLTagColor, s.CommentTagColor, s.TableTagColor, s.ASPTagColor, s.QuoteTagColor);
    // Checked again because the colouring may have let the page close.
    if (!window) {
        page.CreatingNewDocument = 0;
        return;
    }
    // Nothing to save yet, but Save stays usable for the new frameset.
    window->setEdited(false, true);
    // To the end, then back to the first empty line below the comment.
    moveCaret(editor, 1000);
    // After the comment's line come five CRLFs and "</HTML>", 17 characters if each CRLF counts as
    // two. Fifteen back from the end then lands just past the comment's own line break.
    moveCaret(editor, -15);
    page.CreatingNewDocument = 0;
    // Runs only after the flag is cleared and the caret has been placed.
    runHook(documentFilesHooks().framesDialog);
}
