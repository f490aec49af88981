#pragma once
#include <QString>

class QPlainTextEdit;
class QWidget;
class QWindow;
namespace benchmark {
class State;
}

// The page sizes the benchmarks read.
constexpr int k100K = 100 * 1024, k1M = 1 << 20, k10M = 10 << 20;

// A generated HTML page of about `bytes` characters: head, a long table with attributes,
// links, comments and a server block in every row, CR LF line ends.
QString htmlPage(int bytes);
// The same page, made once per size for the whole run.
const QString &cachedHtmlPage(int bytes);
// A page of about `bytes` characters on one line: an image whose picture is written into the
// page as base64, with no point in it where a line may wrap (letters and digits only).
QString oneLinePage(int bytes);

// Fixed colour settings with every colour switch on, as a user with colouring on has them.
void useColourSettings();

// Lets the event loop deliver what is pending (show, layout, the scheduled paint) and makes
// sure `viewport` has been painted once since the call: the user sees the result.
void paintPending(QWidget *viewport);

// The benchmark loop of typing: each iteration times one letter typed into `editor` until it is
// painted; the Backspace that takes it away again is not timed.
void timeTypedLetters(benchmark::State &state, QPlainTextEdit *editor);
// The same with the keys sent as the window system sends them: to `window`, from where Qt's key
// routing takes them to the focus widget (the editor, which must have the focus).
void timeTypedLetters(benchmark::State &state, QPlainTextEdit *editor, QWindow *window);
// The same with the Backspace timed and the letter before it not.
void timeBackspaces(benchmark::State &state, QPlainTextEdit *editor, QWindow *window);
