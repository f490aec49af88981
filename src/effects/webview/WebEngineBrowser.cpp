#include "WebEngineBrowser.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <unistd.h>

WebEngineBrowserView::WebEngineBrowserView(QWidget *parent) : QWebEngineView(parent) {
    QWebEngineSettings *s = settings();
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        loaded = true;
        loadedOk = ok;
        const auto calls = std::exchange(waiting, {});
        for (const auto &call : calls)
            call(ok);
    });
}

void WebEngineBrowserView::navigate(const QString &path) {
    file = path;
    loaded = false;
    load(QUrl::fromLocalFile(path));
}

void WebEngineBrowserView::whenLoaded(std::function<void(bool ok)> done) {
    if (loaded)
        done(loadedOk);
    else
        waiting << std::move(done);
}

void WebEngineBrowserView::runJavaScript(const QString &script, std::function<void(const QVariant &)> done) {
    page()->runJavaScript(script, [done](const QVariant &result) { done(result); });
}

WebBrowserView *WebEngineBrowserFactory::createView(QWidget *parent) {
    // The engine refuses to start as root with its sandbox on (as in CI), and a machine without
    // a GPU needs software drawing; both are read when the first view is made.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return new WebEngineBrowserView(parent);
}
