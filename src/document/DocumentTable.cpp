/*
 * Keeps the single table of document windows and their per-slot states, and answers which page
 * commands act on. FindFreeDocumentIndex reserves a slot, documentWindow makes and loads that
 * slot's window in the document area, and releaseDocumentWindow empties the slot when the window
 * closes while recording the page in a short closed-pages list. documentStateOf and
 * openDocumentWindows accept a window only while its slot still points to that same window.
 * activeForm2 prefers a page named by a living ActingOn, and otherwise takes the area's current
 * subwindow.
 */
#include "document/DocumentTable.h"

#include <QMdiArea>
#include <QPointer>

#include "document/Form2.h"
#include "document/MenuLevels.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Settings.h"
#include "services/ToolbarStates.h"

namespace {
DocumentTable g_table;
QPointer<QMdiArea> g_area;
QPointer<Form2> g_actingOn;
// Made on demand by documentArea() when no area has been registered; the reset deletes it.
QPointer<QMdiArea> g_fallbackArea;
// Capped at kKept entries; releaseDocumentWindow drops the oldest.
QList<ClosedPage> g_closed;  // the last first

// Slot 0 is excluded, so an empty table or a table holding only slot 0 has no valid slot.
bool validSlot(int slot) { return slot >= 1 && slot < g_table.DocumentStates.size(); }
}

DocumentTable &documentTable() { return g_table; }

void resetDocumentTableForTest() {
    // Deleting through a QPointer whose window is already gone deletes nullptr, which does
    // nothing.
    for (const QPointer<Form2> &window : g_table.DocumentWindows)
        delete window.data();
    g_table = DocumentTable();
    g_closed.clear();
    delete g_fallbackArea.data();
}

void setDocumentArea(QMdiArea *area) { g_area = area; }

QMdiArea *documentArea() {
    if (g_area)
        return g_area;
    if (!g_fallbackArea)
        g_fallbackArea = new QMdiArea;
    return g_fallbackArea;
}

int FindFreeDocumentIndex() {
    // n is -1 for an empty table, so the loop is skipped and the growth below runs.
    const int n = g_table.DocumentStates.size() - 1;
    for (int i = 1; i <= n; ++i) {
        if (g_table.DocumentStates[i].SlotFree != 0) {
            g_table.DocumentStates[i].SlotFree = 0;
            g_table.DocumentStates[i].Modified = 0;
            return i;
        }
    }
    // Slot 0 comes with the first slot and is never handed out.
    while (g_table.DocumentStates.size() < qMax(n, 0) + 2) {
        g_table.DocumentStates.append(DocumentState());
        g_table.DocumentWindows.append(nullptr);
    }
    return g_table.DocumentStates.size() - 1;
}

bool AnyDocumentsOpen() {
    for (int i = 1; i < g_table.DocumentStates.size(); ++i)
        if (g_table.DocumentStates[i].SlotFree == 0)
            return true;
    return false;
}

// Making the window also adds it to the document area, runs its Form_Load and makes it the area's
// active subwindow.
Form2 *documentWindow(int slot) {
    if (!validSlot(slot))
        return nullptr;
    QPointer<Form2> &entry = g_table.DocumentWindows[slot];
    if (!entry) {
        auto *window = new Form2;
        window->Tag = QString::number(slot);
        entry = window;
        documentArea()->addSubWindow(window);
        window->Form_Load();
        documentArea()->setActiveSubWindow(window);
    }
    return entry;
}

void NewUntitledDocument() {
    // This check must come before FindFreeDocumentIndex, because once a slot is reserved
    // AnyDocumentsOpen would report true.
    if (!AnyDocumentsOpen())
        EnableDocumentToolbarButtons();
    const int i = FindFreeDocumentIndex();
    g_table.NewDocumentIndex = static_cast<qint16>(i);
    Form2 *window = documentWindow(i);
    // Slot 3, for example, gets the caption "Untitled:3".
    window->setCaption(QStringLiteral("Untitled:") + QString::number(i));
    if (settings().DocumentsCascaded == 1)
        window->showNormal();
    else
        window->showMaximized();
    window->show();
    applyEditorFont(window);
    ApplyMenuLevel(window, settings().MenuLevel);
    // The window is marked unedited only after the font and menu level have been applied.
    window->setEdited(false);
    window->RichTextBox1->show();
    window->RichTextBox1->setFocus();
}

void applyEditorFont(Form2 *window) {
    QFont font = window->RichTextBox1->font();
    if (!settings().EditorFontName.isEmpty())
        font.setFamily(settings().EditorFontName);
    if (settings().EditorFontSize > 0)
        font.setPointSize(settings().EditorFontSize);
    font.setBold(false);
    window->RichTextBox1->setFont(font);
}

void releaseDocumentWindow(Form2 *window) {
    const int slot = window->slot();
    // The slot is cleared only while it still holds this window, so a stale window cannot empty a
    // slot that a newer window has reused.
    if (validSlot(slot) && g_table.DocumentWindows[slot] == window)
        g_table.DocumentWindows[slot] = nullptr;
    // Kept for the words that tell of a command the page took with it, once the window is gone;
    // several pages may close in one go (Close All).
    constexpr qsizetype kKept = 16;
    g_closed.prepend({window->RichTextBox1, window->Caption(), window->openingStopped()});
    if (g_closed.size() > kKept)
        g_closed.removeLast();
}

// The list runs newest first, so when an editor address appears twice, the latest close wins.
const ClosedPage *closedPage(const QObject *editor) {
    for (const ClosedPage &page : std::as_const(g_closed))
        if (page.editor == editor)
            return &page;
    return nullptr;
}

DocumentState *documentStateOf(const QWidget *window) {
    const auto *form = qobject_cast<const Form2 *>(window);
    if (!form)
        return nullptr;
    const int slot = form->slot();
    // A window whose slot now holds a different window gets nullptr.
    if (!validSlot(slot) || g_table.DocumentWindows[slot] != form)
        return nullptr;
    return &g_table.DocumentStates[slot];
}

QList<Form2 *> openDocumentWindows() {
    QList<Form2 *> windows;
    for (int i = 1; i < g_table.DocumentStates.size(); ++i)
        if (g_table.DocumentStates[i].SlotFree == 0 && g_table.DocumentWindows[i])
            windows << g_table.DocumentWindows[i].data();
    return windows;
}

ActingOn::ActingOn(Form2 *page) : previous(g_actingOn) { g_actingOn = page; }
ActingOn::~ActingOn() { g_actingOn = previous; }

// An ActingOn page counts only while its slot is still in use. Otherwise the current subwindow is
// used, under the same check.
Form2 *activeForm2() {
    if (g_actingOn && documentStateOf(g_actingOn) && documentStateOf(g_actingOn)->SlotFree == 0)
        return g_actingOn;
    // The fallback area is read but never made here, unlike documentArea(), so a lookup creates no
    // area.
    QMdiArea *area = g_area ? g_area.data() : g_fallbackArea.data();
    if (!area)
        return nullptr;
    auto *window = qobject_cast<Form2 *>(area->currentSubWindow());
    if (window && documentStateOf(window) && documentStateOf(window)->SlotFree == 0)
        return window;
    return nullptr;
}

void installDocumentWindowProvider() {
    setActiveDocumentProvider([] { return static_cast<QWidget *>(activeForm2()); },
                              [] { Form2 *w = activeForm2(); return w ? w->RichTextBox1 : nullptr; });
}
