#pragma once
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QObject>
#include <QtTest/QTest>

// Runs the event loop until what the events at hand set going has run its course: layouts that
// ask each other in turn, a window put back after a move, a dialog opened after a click. Round
// after round, every event posted so far is handled (a mark posted last comes back); the work has
// run out when two rounds in a row hand no event to anything, paints and timers aside. Two, as a
// window system event queued late in a round may be handled just after its mark. No clock decides
// it, so a slow machine only makes it take longer; false when the work never ends, a live-lock,
// which the bound is there for.
inline bool eventsSettled(int hangMs = 30000) {
    class Rounds : public QObject {
    public:
        Rounds() { QCoreApplication::instance()->installEventFilter(this); }
        int handed = 0;  // events handed out in this round

    protected:
        bool eventFilter(QObject *object, QEvent *event) override {
            switch (event->type()) {
            // Painting changes nothing; timers (a caret's blink, a watch over dialogs) tick on
            // by the clock, whatever the events at hand.
            case QEvent::Paint:
            case QEvent::UpdateRequest:
            case QEvent::UpdateLater:
            case QEvent::Timer:
                break;
            default:
                if (object != this)
                    ++handed;
            }
            return false;
        }
    } rounds;
    const QDeadlineTimer hang(hangMs);
    for (int quiet = 0; quiet < 2;) {
        bool back = false;
        rounds.handed = 0;
        QMetaObject::invokeMethod(&rounds, [&back] { back = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&back] { return back; }, int(hang.remainingTime())))
            return false;
        quiet = rounds.handed == 0 ? quiet + 1 : 0;
    }
    return true;
}
