#pragma once
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "effects/EffectBrowser.h"
#include "effects/EffectHandOver.h"
#include "effects/EffectWizards.h"
#include "effects/WebBrowserView.h"

// A browser that only remembers the page it was asked for, so a test of the effect cycle needs no
// browser engine.
class FakeBrowserView : public QWidget, public WebBrowserView {
public:
    explicit FakeBrowserView(QWidget *parent) : QWidget(parent) {}
    QWidget *widget() override { return this; }
    void navigate(const QString &path) override { file = path; }
    QString location() const override { return file; }
    void whenLoaded(std::function<void(bool)> done) override {
        if (loadMs == 0)
            return done(true);
        // A browser engine starting up: the page is there only some time after it was asked for.
        QTimer::singleShot(loadMs, this, [this, done] {
            loadedAt = window()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
            done(true);
        });
    }
    void runJavaScript(const QString &, std::function<void(const QVariant &)> done) override { done(QVariant()); }
    QString file;
    int loadMs = 0;
    QString loadedAt;  // whether the window was on screen when the page came
};

class FakeBrowsers : public WebBrowserFactory {
public:
    FakeBrowsers() { setWebBrowserFactoryForTest(this); }
    ~FakeBrowsers() override { setWebBrowserFactoryForTest(nullptr); }
    WebBrowserView *createView(QWidget *parent) override {
        ++made;
        last = new FakeBrowserView(parent);
        last->loadMs = loadMs;
        return last;
    }
    int made = 0;
    int loadMs = 0;  // how long each view takes to load its page
    QPointer<FakeBrowserView> last;
};

// Answers modal dialogs from inside their event loops, in order: each step waits for the dialog
// it names to be the active modal window. Records the name of every dialog answered. A dialog
// that no step expects is left to the watchdog.
class ModalScript : public QObject {
public:
    using Step = std::function<void(QDialog &)>;
    ModalScript() {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, &ModalScript::poll);
        timer.start();
    }
    void then(const char *dialogName, Step step) { steps << qMakePair(QString::fromLatin1(dialogName), std::move(step)); }
    bool done() const { return steps.isEmpty(); }
    QStringList shown;

private:
    void poll() {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || steps.isEmpty() || !d->isVisible() || d->objectName() != steps.first().first || answering)
            return;
        shown << d->objectName();
        answering = true;
        // The step may open a nested modal loop (Next opening a wizard); it runs from its own
        // timer so this one keeps watching meanwhile.
        QTimer::singleShot(0, d, [this, d, step = steps.takeFirst().second] {
            answering = false;
            step(*d);
        });
    }
    QTimer timer;
    QList<QPair<QString, Step>> steps;
    bool answering = false;
};

// Clicks a button of a dialog by its name.
template <class Button>
void click(QDialog &dialog, const char *name) {
    Button *b = dialog.findChild<Button *>(QLatin1String(name));
    ASSERT_TRUE(b) << name;
    b->click();
}
