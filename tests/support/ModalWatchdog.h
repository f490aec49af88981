#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// A modal window that no test closes would block its test program until CTest's timeout. The
// watchdog fails the running test instead and closes such a window after a while.
class ModalWatchdog : public QObject {
public:
    explicit ModalWatchdog(int limitMs = 20000) : limitMs_(limitMs) {
        timer_.setInterval(500);
        connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::check);
        timer_.start();
    }

private:
    void check() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != watched_) {
            watched_ = modal;
            since_.start();
            return;
        }
        if (modal && since_.elapsed() > limitMs_) {
            ADD_FAILURE() << "A modal window stayed open with nobody to close it: "
                          << modal->metaObject()->className() << " \""
                          << modal->windowTitle().toStdString() << "\"";
            modal->close();
            watched_ = nullptr;
        }
    }

    QTimer timer_;
    QPointer<QWidget> watched_;
    QElapsedTimer since_;
    int limitMs_;
};
