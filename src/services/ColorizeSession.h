#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/LongWork.h"
#include "platform/RichTextBox.h"
#include "services/ColorRun.h"
#include "services/ColorizeYield.h"

// The status texts of the in-place colourisers go to the main window's message line.
void setColorizeStatusHook(std::function<void(const QString &, QObject *)> hook);
void showColorizeStatus(const QString &text, QObject *editor);

// One in-place recolouring of an editor: hides it, turns the text black, lays the runs on in
// order while the event loop runs now and then (Esc cancels), and always shows it again.
// Colouring is not a user edit: ColorizingInProgress is set for the whole run, and the editor's
// text changes meanwhile fire no Change.
class ColorizeSession {
public:
    explicit ColorizeSession(RichTextBox *editor);
    ~ColorizeSession();
    ColorizeSession(const ColorizeSession &) = delete;
    ColorizeSession &operator=(const ColorizeSession &) = delete;

    // The text as it was at the start; runs refer to its positions. Built on first asking: a
    // colouring that reads the editor a piece at a time (readPiece) never makes this copy.
    const QString &text();
    int textLength() const { return length_; }
    // A piece of the editor's text (see TextPieces); empty once the editor went away.
    QString readPiece(int pos, int atLeast, int *start) const;
    RichTextBox *editor() const { return editor_; }

    // True once the user pressed Esc or the editor went away; lets the event loop run now and then.
    bool cancelled();
    // Lays the runs on (in order; several calls continue one another). False when the user
    // cancelled or the editor went away.
    bool apply(const QList<ColorRun> &runs);
    // How many runs apply takes between two turns of the event loop.
    static constexpr int kBatch = 20000;
    // Caret back where it was, "Press F1 for help".
    void finish();
    // The start message stays. The caret goes to the start of the text, or the last run
    // coloured is left selected.
    void cancel(bool caretToStart);

private:
    QPointer<RichTextBox> editor_;
    // Commands on the page wait while it is coloured.
    LongWork work_;
    // Colouring is the program's own work, no edit.
    RichTextBox::NoEdit noEdit_;
    QString text_;
    bool haveText_ = false;
    int length_ = 0;
    int caret_ = 0;
    ColorRun lastRun_;
    bool ended_ = false;
    ColorizeYield yield_{&work_};
};

extern const char *const kColorizeStartMessage;
// What the status bar says while a command waits for a colouring.
extern const char *const kColorizeWaitingMessage;
extern const char *const kColorizeEndMessage;
