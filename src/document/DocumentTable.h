#pragma once
#include <QList>
#include <QPointer>
#include <QString>

class Form2;
class QMdiArea;
class QWidget;

// One record per slot of the document table.
struct DocumentState {
    qint16 SlotFree = 0;  // -1 once the slot's window has closed and the slot may be reused
    qint16 Modified = 0;  // -1 when the text changed since it was made, opened or saved
};

// The table of document windows. Slot 0 exists but is never used; both lists always have the
// same length, grow by one slot at a time and never shrink. A closed window's entry becomes null;
// documentWindow() makes a fresh window for a reused slot.
struct DocumentTable {
    QList<QPointer<Form2>> DocumentWindows;
    QList<DocumentState> DocumentStates;
    qint16 NewDocumentIndex = 0;  // the slot NewUntitledDocument filled last
};

DocumentTable &documentTable();
// Closes every document window without questions and empties the table.
void resetDocumentTableForTest();

// The area document windows live in. The main window registers its own; without one, a hidden
// area is made on demand so the table works without a main window (tests).
void setDocumentArea(QMdiArea *area);
QMdiArea *documentArea();

// The lowest free slot (marked in use), or a new slot at the end. The caller fills it at once.
int FindFreeDocumentIndex();
// True when some slot from 1 up holds an open window.
bool AnyDocumentsOpen();
// Makes, shows and prepares an empty untitled window in a free slot; it becomes the active one.
void NewUntitledDocument();
// Gives a window's editor the configured face and size, not bold. An empty face name, or a size
// below 1, keeps the editor's own.
void applyEditorFont(Form2 *window);

// The window of a slot in use, made and loaded when the slot has none yet (a reused slot).
Form2 *documentWindow(int slot);
// Takes a closing window out of its slot, so the slot's next use makes a fresh window.
void releaseDocumentWindow(Form2 *window);
// A page whose window has closed, as the status bar tells of a command it took with it: known by
// its editor, which is gone (the address is only compared), with its caption and whether Esc
// stopped its opening.
struct ClosedPage {
    const QObject *editor = nullptr;
    QString caption;
    bool openingStopped = false;
};
// That editor's page among the last few closed; nullptr when it is not one of them.
const ClosedPage *closedPage(const QObject *editor);
// The state record of a window (found by its Tag), or nullptr for a window not in the table.
DocumentState *documentStateOf(const QWidget *window);
// The open document windows in slot order.
QList<Form2 *> openDocumentWindows();
// The active document window, or nullptr when none is open; the page an ActingOn names while one lives.
Form2 *activeForm2();
// While one lives, the commands act on `page` as on the active page, while the user stays on the
// page in front: no window comes to the front and the keyboard, caret and active page stay put.
class ActingOn {
public:
    explicit ActingOn(Form2 *page);
    ~ActingOn();
    ActingOn(const ActingOn &) = delete;
    ActingOn &operator=(const ActingOn &) = delete;

private:
    QPointer<Form2> previous;
};
// Makes activeEditor()/activeDocumentWindow() answer with the active document window.
void installDocumentWindowProvider();
