#pragma once
#include <QApplication>
#include <QList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Answers nested modal windows in order: each step waits until the window of its name is the
// active modal one, then acts on it (the act may open the next window, which the next step
// answers). A step whose window never shows fails the test and closes whatever is modal.
struct ModalStep {
    QString window;
    std::function<void(QWidget *)> act;
};

inline void answerModalSteps(QList<ModalStep> steps) {
    auto shared = std::make_shared<QList<ModalStep>>(std::move(steps));
    auto poll = std::make_shared<std::function<void(int, int)>>();
    *poll = [shared, poll](int index, int tries) {
        if (index >= shared->size())
            return;
        QTimer::singleShot(10, [shared, poll, index, tries] {
            QWidget *modal = QApplication::activeModalWidget();
            const ModalStep &step = shared->at(index);
            if (!modal || modal->objectName() != step.window) {
                if (tries < 1000) {
                    (*poll)(index, tries + 1);
                } else {
                    ADD_FAILURE() << "never shown: " << step.window.toStdString();
                    if (modal)
                        modal->close();
                }
                return;
            }
            (*poll)(index + 1, 0);
            step.act(modal);
        });
    };
    (*poll)(0, 0);
}

template <class W>
W *child(QWidget *window, const char *name) {
    W *found = window->findChild<W *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
