#pragma once
#include <QString>
#include <functional>

#include "services/HtmlColorRuns.h"
#include "services/PageSave.h"

class RichTextBox;
class QWidget;

// The editor of the active document window, or nullptr when no document is open.
// The main window provides it; tests install their own editor.
RichTextBox *activeEditor();
// The active document window itself (its caption names the page), or nullptr.
QWidget *activeDocumentWindow();
// Gives the keyboard back to the active page's editor, if a page is open: after a window of a
// command closes, the user types on where the command acted.
void focusActiveEditor();

// Runs `action` on the active page once that page is whole: now, or once the work it is in the
// middle of (loading, colouring) is over, with that page made the active one again, or not at all
// when it went meanwhile (see LongWork).
// The side panel, drops and the status bar reach the page through this, as commands do through
// runCommand; a non-empty `key` runs an action asked again meanwhile once. `label` names the
// command to the user, should it not run.
void onActivePage(const QString &key, const QString &label, std::function<void()> action);
// The same for a request that changes no page (an open): it waits in its turn for the work on the
// page in front, and then runs whichever page is in front by then.
void afterActivePageWork(const QString &key, const QString &label, std::function<void()> action);

// The editor's page read a piece at a time (see TextPieces), never copied whole.
TextPieces textPiecesOf(const RichTextBox *editor);
// The same read where it stands (see TextRuns), for a count that needs no copy.
TextRuns textRunsOf(const RichTextBox *editor);
// The same appended to a string from exactly where asked (see TextAppender).
TextAppender textAppenderOf(const RichTextBox *editor);

void setActiveDocumentProvider(std::function<QWidget *()> window, std::function<RichTextBox *()> editor);
