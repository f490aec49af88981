#include "BenchPages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QPlainTextEdit>
#include <QWidget>
#include <QtTest/QTest>
#include <benchmark/benchmark.h>

#include "services/Settings.h"

QString htmlPage(int bytes) {
    QString page = QStringLiteral("<HTML>\r\n<HEAD><TITLE>Big page</TITLE>\r\n<SCRIPT>var a = \"x\";</SCRIPT>\r\n"
                                  "</HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\">\r\n<TABLE BORDER=\"1\">\r\n");
    page.reserve(bytes + 200);
    for (int i = 0; page.size() < bytes; ++i)
        page += QStringLiteral("<TR><TD CLASS=\"c%1\">Cell %1 &nbsp;text</TD><TD><A HREF=\"page%1.html\">Link %1</A>"
                               "</TD><!-- row %1 --><% =n %></TR>\r\n").arg(i);
    return page + QStringLiteral("</TABLE>\r\n</BODY>\r\n</HTML>\r\n");
}

const QString &cachedHtmlPage(int bytes) {
    static QHash<int, QString> pages;
    auto it = pages.find(bytes);
    if (it == pages.end())
        it = pages.insert(bytes, htmlPage(bytes));
    return *it;
}

QString oneLinePage(int bytes) {
    static const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString page = QStringLiteral("<HTML><BODY><IMG SRC=\"data:image/png;base64,");
    page.reserve(bytes + 40);
    for (int i = 0; page.size() < bytes; ++i)
        page += QLatin1Char(kBase64[(i * 7 + i / 13) % 62]);
    return page + QStringLiteral("\"></BODY></HTML>\r\n");
}

void useColourSettings() {
    SettingVariables &s = settings();
    s.EditorFontName = QStringLiteral("Courier New");
    s.EditorFontSize = 10;
    s.HTMLTagColor = 3277055;
    s.QuoteTagColor = 0xFF0000;
    s.CommentTagColor = 0x008000;
    s.TableTagColor = 0x800080;
    s.ASPTagColor = 0x0080FF;
    s.CommentColorTagsOn = s.TableColorTagsOn = s.ASPColorTagsOn = s.QuoteColorTagsOn = 1;
}

namespace {
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};
}

void paintPending(QWidget *viewport) {
    PaintWatch watch;
    viewport->installEventFilter(&watch);
    QApplication::processEvents();
    if (!watch.painted)
        viewport->repaint();
    viewport->removeEventFilter(&watch);
}

namespace {
// Sends a key to `to` and waits until `viewport` has painted what it changed. The watch is on
// before the key goes: a key sent to a window is delivered with the event loop turning, which
// may paint at once.
template <typename Target>
void keyUntilPainted(Target *to, Qt::Key key, QWidget *viewport) {
    PaintWatch watch;
    viewport->installEventFilter(&watch);
    QTest::keyClick(to, key);
    QApplication::processEvents();
    if (!watch.painted)
        viewport->repaint();
    viewport->removeEventFilter(&watch);
}

// Each iteration types a letter and takes it away with Backspace; only the key named is timed.
// The counter worst_ms is the slowest of the timed keys: a user feels a slow key that a mean
// hides.
template <typename Target>
void typeLetters(benchmark::State &state, QWidget *viewport, Target *keysTo, Qt::Key timed = Qt::Key_X) {
    QElapsedTimer clock;
    qint64 worst = 0;
    for (auto _ : state) {
        for (const Qt::Key key : {Qt::Key_X, Qt::Key_Backspace}) {
            if (key != timed)
                state.PauseTiming();
            clock.start();
            keyUntilPainted(keysTo, key, viewport);
            if (key == timed)
                worst = qMax(worst, clock.nsecsElapsed());
            else
                state.ResumeTiming();
        }
    }
    state.counters["worst_ms"] = double(worst) / 1e6;
}
}

void timeTypedLetters(benchmark::State &state, QPlainTextEdit *editor) {
    typeLetters(state, editor->viewport(), editor);
}

void timeTypedLetters(benchmark::State &state, QPlainTextEdit *editor, QWindow *window) {
    typeLetters(state, editor->viewport(), window);
}

void timeBackspaces(benchmark::State &state, QPlainTextEdit *editor, QWindow *window) {
    typeLetters(state, editor->viewport(), window, Qt::Key_Backspace);
}
