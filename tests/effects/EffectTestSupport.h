#pragma once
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
#include "support/ModalAnswers.h"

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

// Clicks a button of a dialog by its name.
template <class Button>
void click(QDialog &dialog, const char *name) {
    Button *b = dialog.findChild<Button *>(QLatin1String(name));
    ASSERT_TRUE(b) << name;
    b->click();
}
