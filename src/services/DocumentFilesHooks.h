#pragma once
#include <QString>
#include <functional>

// Windows of higher layers that opening and making pages hand over to. Their owners install them
// at start; an empty hook is skipped.
struct DocumentFilesHooks {
    std::function<void()> xmlDocumentDialog;            // the new-XML-document dialog, modal
    std::function<void()> newStyleSheetManager;         // the style manager for a new CSS page, modal
    std::function<void(int mode)> styleManagerForSheet; // the style manager over the active style sheet
    std::function<void()> framesDialog;                 // the frameset dialog, modal
    std::function<void()> refreshFileList;              // re-reads the side panel's file list
    std::function<void()> templatesDialog;              // File > New: the template list, modal
    std::function<void(int mode)> projectManager;       // 0 create and remove, 1 open; modal
};

DocumentFilesHooks &documentFilesHooks();

class Form2;

// Shows `text` in a new document window, the active one afterwards. The caption is `path`, or
// "Untitled:" and the slot for an empty path or a template. The page is coloured when colouring
// is on (as a script for captions ending in "cgi" or ".pl"), gets the `modified` flag, and is
// maximised when asked or when windows are not cascaded. Null when the user closed the window
// while it was being coloured. The text is let go once the editor holds it, before the colouring:
// a large page is then never held twice.
Form2 *showPageInNewWindow(const QString &path, QString text, qint16 modified, bool maximise);
// Fills `text` for a window already in front, with `between` run between the parts of the work
// (false from it stops the work); false when the text could not be had, or was stopped.
using PageTextReader = std::function<bool(QString &text, const std::function<bool()> &between)>;
// The same for a page whose file takes a while to read: the window comes first, in front, and
// `read` fills it while the event loop turns now and then (keys typed meanwhile are the page's,
// and Esc stops the open). Null, the window gone again, when `read` gave no text.
Form2 *showPageInNewWindow(const QString &path, const PageTextReader &read, qint16 modified, bool maximise);
// Closes the active window when it is the untouched first page "Untitled:1".
void closeUntouchedFirstPage();
// A style sheet just opened in `window`: its Apply Style and Insert Inline Style items are
// disabled and the style manager takes over in the given mode.
void openStyleSheetManager(Form2 *window, int mode);
