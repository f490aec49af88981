#include "services/ColorizeSession.h"

#include <QApplication>

#include "platform/RichTextBox.h"
#include "services/ServiceState.h"

const char *const kColorizeStartMessage = "Please wait while tags are being colorized...  Press Esc to cancel";
const char *const kColorizeEndMessage = "Press F1 for help";
const char *const kColorizeWaitingMessage = "Waiting for the tags to be colorized...  Press Esc to cancel";

namespace {
std::function<void(const QString &, QObject *)> g_statusHook;
}

void setColorizeStatusHook(std::function<void(const QString &, QObject *)> hook) { g_statusHook = std::move(hook); }

void showColorizeStatus(const QString &text, QObject *editor) {
    if (g_statusHook)
        g_statusHook(text, editor);
}

ColorizeSession::ColorizeSession(RichTextBox *editor) : editor_(editor), work_(editor, QLatin1String(kColorizeWaitingMessage)), noEdit_(editor) {
    ServiceState &state = services();
    state.ColorizingInProgress = true;
    editor->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    showColorizeStatus(QString::fromLatin1(kColorizeStartMessage), editor);
    // On a large page each of these steps takes tens of milliseconds: let Esc in between them.
    length_ = editor->textLength();
    caret_ = editor->SelStart();
    if (!cancelled())
        editor->colorRange(0, length_, kDefaultTextColor);
}

const QString &ColorizeSession::text() {
    if (!haveText_ && editor_)
        text_ = editor_->Text();
    haveText_ = true;
    return text_;
}

QString ColorizeSession::readPiece(int pos, int atLeast, int *start) const {
    if (editor_)
        return editor_->textPiece(pos, atLeast, start);
    *start = pos;
    return QString();
}

bool ColorizeSession::cancelled() { return yield_.cancelled() || !editor_; }

ColorizeSession::~ColorizeSession() {
    // Whichever way the run ended (even with the editor gone), the flags and the pointer recover.
    if (!ended_)
        cancel(false);
}

bool ColorizeSession::apply(const QList<ColorRun> &runs) {
    // Bulk colouring in slices, so the event loop runs between them and Esc can stop the work.
    for (int first = 0; first < runs.size(); first += kBatch) {
        if (yield_.cancelled() || !editor_)
            return false;
        const int last = qMin<int>(runs.size(), first + kBatch);
        const int from = runs[first].start;
        QList<QPair<int, qint32>> slice;
        slice.reserve(2 * (last - first));
        int pos = from;
        for (int k = first; k < last; ++k) {
            const ColorRun &r = runs[k];
            if (r.start > pos)
                slice.append({r.start - pos, kDefaultTextColor});  // the text between stays black
            const int begin = qMax(r.start, pos);  // runs come in order; an overlap would shift the rest
            if (r.start + r.length > begin) {
                slice.append({r.start + r.length - begin, r.color});
                pos = r.start + r.length;
            }
        }
        editor_->setColorRuns(from, slice);
        for (int k = first; k < last; ++k)
            if (runs[k].bold)
                editor_->setBoldRange(runs[k].start, runs[k].length, true);
        lastRun_ = runs[last - 1];
    }
    return !yield_.cancelled() && editor_;
}

void ColorizeSession::finish() {
    ended_ = true;
    QApplication::restoreOverrideCursor();
    if (editor_)
        editor_->select(caret_, 0);
    showColorizeStatus(QString::fromLatin1(kColorizeEndMessage), editor_);
    if (editor_)
        editor_->show();
    services().ColorizingInProgress = false;
}

void ColorizeSession::cancel(bool caretToStart) {
    ended_ = true;
    QApplication::restoreOverrideCursor();
    if (editor_)
        caretToStart ? editor_->select(0, 0) : editor_->select(lastRun_.start, lastRun_.length);
    services().ColorizingInProgress = false;
    if (editor_)
        editor_->show();
    else  // the page was closed: the Esc hint has nothing left to cancel
        showColorizeStatus(QString::fromLatin1(kColorizeEndMessage), nullptr);
}
