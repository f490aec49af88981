#pragma once
#include <QObject>
#include <QWebEngineView>

#include "effects/WebBrowserView.h"

// The previewer's browser on QtWebEngine, built as a plug-in library so only a preview loads the
// engine. The page runs its scripts; browser plug-ins stay off.
class WebEngineBrowserView : public QWebEngineView, public WebBrowserView {
    Q_OBJECT
public:
    explicit WebEngineBrowserView(QWidget *parent);

    QWidget *widget() override { return this; }
    void navigate(const QString &path) override;
    QString location() const override { return file; }
    void whenLoaded(std::function<void(bool ok)> done) override;
    void runJavaScript(const QString &script, std::function<void(const QVariant &)> done) override;
    QStringList consoleMessages() const override { return console; }

private:
    QString file;
    bool loaded = false;
    bool loadedOk = false;
    QList<std::function<void(bool)>> waiting;
    QStringList console;
};

class WebEngineBrowserFactory : public QObject, public WebBrowserFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PelorinWebBrowserFactory_iid)
    Q_INTERFACES(WebBrowserFactory)
public:
    WebBrowserView *createView(QWidget *parent) override;
};
