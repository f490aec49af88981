/*
 * Picks the previewer's browser view. It uses a test factory when one is set, or else the
 * plug-in's factory, loaded once. It falls back to a `QTextBrowser` view when no view comes from
 * the factory. The plain view keeps the path it was given and reports loading done by whether that
 * file exists. It answers every script request with an empty `QVariant`.
 */
#include "effects/EffectBrowser.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>

#include "effects/WebBrowserView.h"
#include "platform/ProgramFolder.h"

namespace {
WebBrowserFactory *testFactory = nullptr;
QString loadError;

// A page shown as formatted text: no scripts, no plug-ins, but the user still sees the code's
// look when the browser plug-in is missing.
class PlainBrowserView : public QTextBrowser, public WebBrowserView {
public:
    explicit PlainBrowserView(QWidget *parent) : QTextBrowser(parent) {}
    QWidget *widget() override { return this; }
    void navigate(const QString &path) override {
        file = path;
        setSource(QUrl::fromLocalFile(path));
    }
    QString location() const override { return file; }
    void whenLoaded(std::function<void(bool)> done) override { done(QFile::exists(file)); }
    void runJavaScript(const QString &, std::function<void(const QVariant &)> done) override { done(QVariant()); }

private:
    QString file;
};

WebBrowserFactory *pluginFactory() {
    // The static is initialised on the first call only, so a failed load is not retried and
    // `loadError` keeps the reason from that one attempt.
    static WebBrowserFactory *factory =
        qobject_cast<WebBrowserFactory *>(loadProgramPlugin(QStringLiteral("pelorin_webview"), &loadError));
    return factory;
}
}  // namespace

WebBrowserView *createEffectBrowser(QWidget *parent) {
    // A factory that returns nullptr also falls through to the plain view, as does having no
    // factory.
    WebBrowserFactory *factory = testFactory ? testFactory : pluginFactory();
    if (factory)
        if (WebBrowserView *view = factory->createView(parent))
            return view;
    return new PlainBrowserView(parent);
}

QString effectBrowserLoadError() { return loadError; }

void setWebBrowserFactoryForTest(WebBrowserFactory *factory) { testFactory = factory; }
