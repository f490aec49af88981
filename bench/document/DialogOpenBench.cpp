#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <iterator>
#include <memory>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "mainwindow/ProgramWiring.h"
#include "mainwindow/SSListBar.h"
#include "mainwindow/ShownMainWindow.h"
#include "platform/FileText.h"
#include "platform/LongWork.h"
#include "platform/RichTextBox.h"
#include "services/Settings.h"
#include "services/MainWindowHooks.h"
#include "support/BenchPages.h"
#include "support/OkPrompts.h"

namespace {
// The dialogs of the Insert, Format and Tools menus and of the side panel's Tools tab, each
// named by its menu item ("mnuHypertext") or by its side panel item ("panel:Forms/Text area").
const char *const kDialogItems[] = {
    "mnuPageProps", "mnuAnchor", "mnuEmailLink", "mnuHypertext", "mnuHR", "Graphics", "mnuJavaApplet",
    "BulletList", "DescriptList", "NumList", "mnuListCnvrt", "mnuembed", "mnuChars", "mnuTableMaker",
    "mnuForm", "mnuImageMap", "mnuScriptTags", "mnuSpecialEffectsMain", "mnuDate",
    "mnuFormatChar", "mnuParagraphMain", "mnuCSSsub(0)", "mnuCSSsub(4)", "mnuOtherHTMLSub(5)",
    "mnuSiteTarvish", "mnuToolsValidate", "mnuWebPageStats",
    "panel:Tables/TableWizard", "panel:Forms/FormWizard", "panel:Forms/Text area", "panel:Scripting/Script tags",
};

const int kDialogPageSizes[] = {k100K, k1M, k10M};

// A page past the 256 MB the program reads without a question: the 10 MB page over and over, so
// that its HTML, HEAD, TITLE and BODY tags come again every 10 MB. Its rows are the dialogs that
// read the page, and META Tags, reached through Web Page Properties.
constexpr int k268M = 268435000;
const char *const kLargePageItems[] = {"mnuPageProps", "mnuPageProps>cmdMetaTags", "mnuHypertext", "mnuCSSsub(4)"};

// The page of that size; the largest is made when asked for and not kept.
QString dialogPage(int bytes) {
    if (bytes != k268M)
        return cachedHtmlPage(bytes);
    const QString &part = cachedHtmlPage(k10M);
    QString page;
    page.reserve(bytes);
    while (page.size() + part.size() < bytes - 2)
        page += part;
    page += QStringView(part).left(bytes - 2 - page.size());
    return page + QStringLiteral("\r\n");
}

// The main window with the generated page of one size opened through File > Open, whole and
// coloured, kept for all the rows of that size: a page of 10 MB takes seconds to open.
struct OpenedDialogPage {
    OpenedDialogPage(benchmark::State &state, int bytes) : window(state), size(bytes) {
        if (!window.ready)
            return;
        connectProgramFeatures(&window.frame);
        // The side panel's items, which the main window loads at its start only once wired.
        if (mainWindowHooks().LoadShortcutBar)
            mainWindowHooks().LoadShortcutBar();
        const QString path = window.dir.path() + QStringLiteral("/page.htm");
        int caret = 0;
        {
            const QString text = dialogPage(bytes);
            writeTextFile(path, text, TextFileFormat{});
            // The caret inside the body, on a link of a row: where a user edits.
            caret = int(text.indexOf(QLatin1String("<A HREF"), text.size() / 2)) + 3;
        }
        // Colouring the largest page takes minutes, and no dialog reads its colours.
        const qint16 colour = settings().ColorTagsOn;
        if (bytes == k268M)
            settings().ColorTagsOn = 0;
        const bool opened = OpenDocumentFile(path);
        while (LongWork::any())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        settings().ColorTagsOn = colour;
        page = opened ? activeForm2() : nullptr;
        if (page)
            page->RichTextBox1->setSelStart(caret);
    }
    ShownMainWindow window;
    int size;
    Form2 *page = nullptr;
};

std::unique_ptr<OpenedDialogPage> &openedDialogPage() {
    static std::unique_ptr<OpenedDialogPage> opened;
    return opened;
}

Form2 *dialogPageOfSize(benchmark::State &state, int bytes) {
    std::unique_ptr<OpenedDialogPage> &opened = openedDialogPage();
    if (!opened || opened->size != bytes) {
        if (!opened)
            qAddPostRoutine([] { openedDialogPage().reset(); });
        opened.reset();
        opened = std::make_unique<OpenedDialogPage>(state, bytes);
    }
    if (!opened->page)
        state.SkipWithError("the page did not open");
    return opened->page;
}

// Runs the item as the user reaches it: the page's menu action, or the side panel's item.
bool triggerDialogItem(MDIForm1 &frame, Form2 *page, const QString &item) {
    if (item.startsWith(QLatin1String("panel:"))) {
        const QString group = item.mid(6).section(QLatin1Char('/'), 0, 0);
        const QString key = item.section(QLatin1Char('/'), 1);
        auto *bar = frame.findChild<SSListBar *>(QStringLiteral("SSListBar1"));
        if (!bar)
            return false;
        for (int g = 1; g <= bar->groupCount(); ++g) {
            if (bar->groupCaption(g) != group)
                continue;
            bar->setCurrentGroup(g);
            for (int i = 1; i <= bar->itemCount(g); ++i) {
                if (bar->itemKey(g, i) == key) {
                    bar->clickItem(i);
                    return true;
                }
            }
        }
        return false;
    }
    // "ITEM>BUTTON": the button of the item's dialog, pressed once the dialog is up.
    auto *action = page->findChild<QAction *>(item.section(QLatin1Char('>'), 0, 0));
    if (!action)
        return false;
    action->trigger();
    return true;
}

// The button `item` names in the dialog `w` ("mnuPageProps>cmdMetaTags"), pressed from the event
// loop, once: the window that button puts up is the one timed. False when there is none to press.
bool pressedDialogButton(QWidget *w, const QString &item, bool &pressed) {
    const QString button = item.section(QLatin1Char('>'), 1);
    if (button.isEmpty() || pressed)
        return false;
    auto *b = w->findChild<QPushButton *>(button);
    if (!b)
        return false;
    pressed = true;
    QTimer::singleShot(0, b, &QPushButton::click);
    return true;
}

// The window the item put up: the modal dialog, or a new top-level window.
QWidget *newWindow(const QSet<QWidget *> &before) {
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !before.contains(w) && !qobject_cast<QMenu *>(w))
            return w;
    return nullptr;
}

// Each iteration triggers the item on the opened page and times until its window is shown and
// painted; the window is then closed, untimed. Goal: within 100 ms on the 10 MB page.
void BM_DialogShown(benchmark::State &state, const QString &item, int bytes) {
    Form2 *page = dialogPageOfSize(state, bytes);
    if (!page)
        return;
    MDIForm1 &frame = openedDialogPage()->window.frame;
    const int promptsBefore = int(benchPrompts().shown.size());
    for (auto _ : state) {
        const QList<QWidget *> shownBefore = QApplication::topLevelWidgets();
        const QSet<QWidget *> before(shownBefore.cbegin(), shownBefore.cend());
        QElapsedTimer clock;
        qint64 shownNs = -1;
        bool pressed = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget *w = newWindow(before);
            if (!w || !w->isVisible() || pressedDialogButton(w, item, pressed))
                return;
            if (shownNs < 0) {
                paintPending(w);
                shownNs = clock.nsecsElapsed();
            }
            if (auto *dialog = qobject_cast<QDialog *>(w))
                dialog->reject();
            else
                w->close();
        });
        clock.start();
        watch.start();
        if (!triggerDialogItem(frame, page, item)) {
            state.SkipWithError("the item is not there");
            break;
        }
        while (shownNs < 0 && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        // A window that is not modal closes on the next turn of the loop.
        QApplication::processEvents();
        watch.stop();
        if (shownNs < 0) {
            state.SkipWithError("no window came");
            break;
        }
        state.SetIterationTime(double(shownNs) / 1e9);
    }
    if (benchPrompts().shown.size() > promptsBefore) {
        const std::string message = ("a message came: " + benchPrompts().shown.last()).toStdString();
        state.SkipWithError(message.c_str());
    }
}

void registerDialogRow(const QString &item, int bytes, const QString &size) {
    const std::string name = ("BM_DialogShown/" + item + "/" + size).toStdString();
    benchmark::RegisterBenchmark(name.c_str(), [item, bytes](benchmark::State &s) { BM_DialogShown(s, item, bytes); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// A row per dialog and size, the sizes in turn so that each page opens once.
const bool kDialogRowsRegistered = [] {
    for (const int bytes : kDialogPageSizes) {
        const QString size = bytes == k10M ? QStringLiteral("10MB") : bytes == k1M ? QStringLiteral("1MB") : QStringLiteral("100KB");
        for (const char *itemName : kDialogItems)
            registerDialogRow(QString::fromLatin1(itemName), bytes, size);
    }
    for (const char *itemName : kLargePageItems)
        registerDialogRow(QString::fromLatin1(itemName), k268M, QStringLiteral("268MB"));
    return true;
}();
}  // namespace
