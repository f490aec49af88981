#include "WebEngineBrowser.h"

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <unistd.h>

namespace {
// A page that keeps what its scripts write to the console, so a caller can tell a script error.
class RecordingPage : public QWebEnginePage {
public:
    RecordingPage(QStringList *messages, QObject *parent) : QWebEnginePage(parent), messages(messages) {}

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                  const QString &source) override {
        static const char *const kLevels[] = {"info", "warning", "error"};
        *messages << QStringLiteral("%1: %2:%3: %4").arg(QLatin1String(kLevels[level]), source).arg(line).arg(message);
    }

private:
    QStringList *messages;
};
}  // namespace

WebEngineBrowserView::WebEngineBrowserView(QWidget *parent) : QWebEngineView(parent) {
    setPage(new RecordingPage(&console, this));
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
    console.clear();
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

// Qt's own shared drawing context, which the engine draws through. Qt makes it at start-up only
// when asked before the application exists, which costs every start the window system's
// drawing set-up; the program asks for it here, on the first preview, instead.
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {
void shareDrawingContexts() {
    if (qt_gl_global_share_context())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
}  // namespace

WebBrowserView *WebEngineBrowserFactory::createView(QWidget *parent) {
    shareDrawingContexts();
    // The engine refuses to start as root with its sandbox on (as in CI), and a machine without
    // a GPU needs software drawing; both are read when the first view is made.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return new WebEngineBrowserView(parent);
}
