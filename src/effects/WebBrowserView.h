#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtPlugin>
#include <functional>

class QWidget;

// An embedded browser that shows one local page, as the effect previewer needs it. The real one
// runs a full browser engine and lives in a plug-in library loaded at first use, so the program
// starts without the engine; tests put in a fake.
class WebBrowserView {
public:
    virtual ~WebBrowserView() = default;
    // The view's widget: the view object itself, deleted with the parent it was made on.
    virtual QWidget *widget() = 0;
    // Loads the local file at `path`.
    virtual void navigate(const QString &path) = 0;
    // The local file last asked for.
    virtual QString location() const = 0;
    // Calls `done` once the page asked for has loaded (true) or failed (false).
    virtual void whenLoaded(std::function<void(bool ok)> done) = 0;
    // Runs `script` in the page and hands its result to `done`.
    virtual void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) = 0;
    // What the scripts of the page last asked for wrote to the console, script errors included,
    // oldest first, each as "level: source:line: message"; a view that runs no scripts has none.
    virtual QStringList consoleMessages() const { return {}; }
};

// What the plug-in library offers: views made on a parent widget.
class WebBrowserFactory {
public:
    virtual ~WebBrowserFactory() = default;
    virtual WebBrowserView *createView(QWidget *parent) = 0;
};

#define PelorinWebBrowserFactory_iid "org.pelorin.WebBrowserFactory/1"
Q_DECLARE_INTERFACE(WebBrowserFactory, PelorinWebBrowserFactory_iid)
