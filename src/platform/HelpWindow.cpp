#include "platform/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/KeyPressHandler.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowPlacement.h"

namespace {
QPointer<HelpWindow> g_window;

const char *const kTopicProperty = "HelpContextID";
// Narrower than this, a page beside its dialog is too narrow to read: it goes over the dialog.
constexpr int kNarrowestBeside = 320;

QString helpFolder() { return programFolder() + QStringLiteral("/help"); }

}

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pelorin Help"));
    setProperty(kTopicProperty, 0);  // F1 in here shows the contents, not the topic of a dialog it belongs to
    txtHelp = new QTextBrowser(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setSearchPaths({helpFolder()});
    txtHelp->setOpenLinks(true);
    txtHelp->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(txtHelp);
    resize(560, 480);
    // A link to another topic page makes that page the shown topic.
    connect(txtHelp, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) {
        static const QRegularExpression topicName(QStringLiteral("^topic(\\d+)\\.html$"));
        const QRegularExpressionMatch m = topicName.match(url.fileName());
        if (m.hasMatch())
            Topic = m.captured(1).toInt();
        const QString title = txtHelp->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Pelorin Help") : QStringLiteral("Pelorin Help - ") + title);
    });
}

HelpWindow *HelpWindow::instance() { return g_window; }

QString HelpWindow::topicFile(int topic) { return helpFolder() + QStringLiteral("/topic%1.html").arg(topic); }

HelpWindow *HelpWindow::showTopic(int topic) {
    if (!g_window)
        g_window = new HelpWindow;
    g_window->followModalDialog();
    g_window->loadTopic(topic);
    if (!g_window->isVisible())
        g_window->placeBesideOwner();
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return g_window;
}

void HelpWindow::followModalDialog() {
    // A dialog that has just closed is hidden already, so this finds the one below it, if any.
    QWidget *owner = QApplication::activeModalWidget();
    if (owner == this)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(owner))
        connect(dialog, &QDialog::finished, this, &HelpWindow::followModalDialog, Qt::UniqueConnection);
    if (parentWidget() == owner)
        return;
    // A new parent hides the window; one already shown stays where the user sees it.
    const QPoint frameCorner = frameGeometry().topLeft();
    const bool shown = isVisible();
    setParent(owner, Qt::Window);
    if (shown) {
        move(frameCorner);
        show();
    }
}

void HelpWindow::placeBesideOwner() {
    QWidget *owner = parentWidget() ? parentWidget() : QApplication::activeWindow();
    if (owner == this)
        owner = nullptr;
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = expectedFrameMargins(this);
    resize(size().boundedTo(area.size().shrunkBy(margins)));
    QRect place(QPoint(), size().grownBy(margins));
    if (owner)
        place = frameBeside(owner->frameGeometry(), place.size(), area, kNarrowestBeside);
    else
        place.moveCenter(area.center());
    resize(place.size().shrunkBy(margins));
    move(place.topLeft());
}

void HelpWindow::loadTopic(int topic) {
    Topic = topic;
    if (QFileInfo::exists(topicFile(topic))) {
        txtHelp->setSource(QUrl::fromLocalFile(topicFile(topic)));
        txtHelp->reload();
        return;
    }
    txtHelp->setHtml(QStringLiteral("<p>There is no help page for topic %1.</p><p><a href=\"topic0.html\">Contents</a></p>")
                         .arg(topic));
    setWindowTitle(QStringLiteral("Pelorin Help"));
}

int helpTopicFor(const QWidget *widget) {
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant topic = w->property(kTopicProperty);
        if (topic.isValid())
            return topic.toInt();
    }
    return 0;
}

void installHelpKey() {
    // F1 is caught before any widget sees it, so every window of the program answers it the same way.
    static QPointer<QObject> installed;
    installKeyPressHandler(installed, [](QObject *watched, QKeyEvent *key) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !widget)
            return false;
        HelpWindow::showTopic(helpTopicFor(widget));
        return true;
    });
}
