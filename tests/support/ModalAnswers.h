#pragma once
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

// Answers modal dialogs from inside their own event loops, one answer per dialog, in the order the
// answers were given. An answer goes to the next modal dialog that shows, or, given a name, to the
// dialog of that name once it is the active modal window (shown, or on top again when the dialog
// opened over it has closed). What settles it is the dialog showing, not a turn of the event loop:
// a command may turn the loop before its dialog exists (a long colouring scan or link check lets
// the windows repaint), and that turn finds no dialog for the answer. An answer that no dialog
// took fails the test when this object goes.
class ModalAnswers : public QObject {
public:
    using Answer = std::function<void(QDialog &)>;

    ModalAnswers() { qApp->installEventFilter(this); }
    ~ModalAnswers() override {
        for (const Pending &p : pending)
            ADD_FAILURE() << "No modal dialog took the answer meant for "
                          << (p.name.isEmpty() ? std::string("the next one") : p.name.toStdString());
    }
    ModalAnswers(const ModalAnswers &) = delete;
    ModalAnswers &operator=(const ModalAnswers &) = delete;

    // Answers the next modal dialog that shows.
    void next(Answer answer) { pending << Pending{QString(), std::move(answer), nullptr}; }
    // Answers the dialog named `name` once it is the active modal window.
    void then(const QString &name, Answer answer) {
        pending << Pending{name, std::move(answer), nullptr};
        look();
    }
    bool done() const { return pending.isEmpty(); }

    QStringList shown;  // the names of the dialogs answered, in order

protected:
    bool eventFilter(QObject *object, QEvent *event) override {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !object->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(object);
        if (!window->isWindow() || !window->isModal())
            return false;
        if (event->type() == QEvent::Show && !pending.isEmpty() && pending.first().name.isEmpty()) {
            Pending &first = pending.first();
            if (auto *d = qobject_cast<QDialog *>(window); d && (!first.dialog || !first.dialog->isVisible()))
                first.dialog = d;
        }
        look();
        return false;
    }

private:
    struct Pending {
        QString name;
        Answer answer;
        QPointer<QDialog> dialog;  // the dialog that showed for an answer without a name
    };

    // Looks at the next turn of the event loop, which for a dialog just shown is the first turn of
    // its own loop: only then is it the active modal window.
    void look() { QMetaObject::invokeMethod(this, &ModalAnswers::answerIfDue, Qt::QueuedConnection); }

    void answerIfDue() {
        if (pending.isEmpty())
            return;
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const Pending &first = pending.first();
        if (!d || !d->isVisible() || (first.name.isEmpty() ? first.dialog != d : d->objectName() != first.name)) {
            // Shown, but its own loop has not begun: the program may let events through as a
            // window of its own comes (to take the keys typed before it).
            if (first.dialog && first.dialog->isVisible() && !d)
                look();
            return;
        }
        // Taken off first: the answer may open the dialog that the next answer is for.
        const Answer answer = pending.takeFirst().answer;
        shown << d->objectName();
        answer(*d);
        if (!pending.isEmpty())
            look();
    }

    QList<Pending> pending;
};
