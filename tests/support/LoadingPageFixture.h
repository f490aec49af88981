#pragma once
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "document/DocumentTable.h"
#include "platform/LongWork.h"
#include "services/ColorizeYield.h"
#include "services/Settings.h"
#include "support/MenuWalkFixture.h"
#include "support/UserKeys.h"

// A wired program that opens a large page through the real File > Open, with the event loop
// turning at every piece that goes in, so that commands and keys can be given while it loads.

// A hand-written page of `size` bytes or a little more, with LF line ends as most editors on Linux
// write them. It goes into its window in pieces of a quarter of a megabyte.
inline QByteArray largePage(int size) {
    QByteArray page = "<html>\n<head>\n<title>Field notes</title>\n<meta name=\"description\" content=\"Notes\">\n"
                      "</head>\n<body bgcolor=\"#ffffff\">\n";
    for (int i = 0; page.size() < size; ++i)
        page += "<h2><a name=\"n" + QByteArray::number(i) + "\">Day " + QByteArray::number(i) +
                "</a></h2>\n<p>Walked the <b>north</b> ridge; see <a href=\"map.htm#r" + QByteArray::number(i) +
                "\">the map</a> and <img src=\"ridge.gif\" width=\"40\" height=\"30\" alt=\"ridge\">.</p>\n"
                "<table border=1><tr><td>km</td><td>" + QByteArray::number(i % 17) + "</td></tr></table>\n";
    return page + "</body>\n</html>\n";
}

inline QByteArray fileBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

// What a command left: the page's window (its text, or that it closed) and its file, and what a
// test noted beside them (a selection, the messages shown).
struct Outcome {
    bool open = false;
    QString caption, text;
    QByteArray file;
    QString notes;
    bool operator==(const Outcome &o) const {
        return open == o.open && caption == o.caption && text == o.text && file == o.file && notes == o.notes;
    }
};

// How `o` differs from `expected`.
inline std::string difference(const Outcome &o, const Outcome &expected) {
    if (o.open != expected.open)
        return o.open ? "the page stayed open" : "the page closed";
    std::string found;
    if (o.caption != expected.caption)
        found += " shown as " + o.caption.toStdString();
    if (o.text != expected.text) {
        qsizetype at = 0;
        while (at < o.text.size() && at < expected.text.size() && o.text[at] == expected.text[at])
            ++at;
        found += " text differs from character " + std::to_string(at);
    }
    if (o.file != expected.file)
        found += " file of " + std::to_string(o.file.size()) + " bytes, not " + std::to_string(expected.file.size());
    if (o.notes != expected.notes)
        found += " noted [" + o.notes.toStdString() + "], not [" + expected.notes.toStdString() + "]";
    return found;
}

class CommandsDuringLoad : public MenuWalkTest {
public:
    // The action `name` as the user reaches it on `page`: the page's own menu item, else the main
    // window's menu item or button.
    QAction *itemOn(Form2 *page, const QString &name) const {
        QAction *action = page ? item(page, name) : nullptr;
        return action ? action : frame->findChild<QAction *>(name);
    }

protected:
    void SetUp() override {
        MenuWalkTest::SetUp();
        SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, QStringLiteral("off"));
        settings().ColorTagsOn = 1;
        // Every piece of the page that goes in lets the event loop run, as a slow machine does.
        savedInterval = g_colorizeYieldIntervalMs;
        g_colorizeYieldIntervalMs = 0;
        ASSERT_TRUE(waitUntilActive(frame));
        bytes = largePage(pageSize);
        path = dir.filePath(QStringLiteral("notes.htm"));
        writeFile(path, bytes);
    }
    void TearDown() override {
        g_colorizeYieldIntervalMs = savedInterval;
        closePages();
        MenuWalkTest::TearDown();
    }
    static void writeFile(const QString &name, const QByteArray &content) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    // The page being opened, while it is still going in: its window is there (under its path, or
    // untitled for a template), its editor hidden and only part of its text in.
    Form2 *loadingPage() const {
        for (Form2 *page : openDocumentWindows())
            if ((page->Caption() == path || page->Caption().startsWith(QLatin1String("Untitled"))) &&
                page->RichTextBox1->isHidden() &&
                page->RichTextBox1->textLength() < bytes.size())
                return page;
        return nullptr;
    }
    // File > Open of the page; `during` runs once while it goes in, handed the loading window.
    // Returns once the page is shown and every command that waited has run.
    void openPage(const std::function<void(Form2 *)> &during = {}) {
        dialogs.openAnswers << QStringList{path};
        bool ran = false;
        if (during)
            QTimer::singleShot(0, frame, [&] {
                Form2 *page = loadingPage();
                ASSERT_NE(page, nullptr) << "the page was not loading";
                ran = true;
                during(page);
            });
        QAction *open = frame->findChild<QAction *>(QStringLiteral("FileOpen"));
        ASSERT_NE(open, nullptr);
        open->trigger();
        settle();
        if (during)
            EXPECT_TRUE(ran);
    }
    // Until nothing is loading, no command waits any more and the keys kept for the page are in.
    static void settle() {
        EXPECT_TRUE(QTest::qWaitFor([] { return !LongWork::any() && !commandsWaiting(); }, 120000));
        QCoreApplication::sendPostedEvents();
    }
    Outcome outcome() const {
        Outcome o;
        for (Form2 *page : openDocumentWindows())
            if (page->Caption() == path || page->Caption() == savedAs) {
                o.open = true;
                o.caption = page->Caption();
                o.text = page->RichTextBox1->Text();
            }
        o.file = fileBytes(path);
        return o;
    }
    // Opens the page anew and runs `command` on it, whole (`during` false) or while it goes in.
    // Every dialog it opens is handed to `inside` as soon as it is active, and closed if still
    // open after; the page is left as it stands and the file as the command left it, with what
    // `note` then says.
    Outcome runOnPage(const std::function<void(Form2 *)> &command, bool during,
                      const std::function<void(QWidget *)> &inside = [](QWidget *) {},
                      const std::function<QString()> &note = {}) {
        closePages();
        writeFile(path, bytes);
        const auto trigger = [command](Form2 *page) { command(page); };
        whileModal([&] {
            if (during) {
                openPage(trigger);
            } else {
                openPage();
                trigger(activeForm2());
                settle();
            }
        }, inside);
        Outcome o = outcome();
        if (note)
            o.notes = note();
        closePages();
        return o;
    }
    // The menu item or toolbar button `name`, run so.
    Outcome runItem(const QString &name, bool during) {
        return runOnPage([this, name](Form2 *page) {
            if (QAction *action = itemOn(page, name))
                action->trigger();
        }, during);
    }

    int pageSize = 2 << 20;
    qint64 savedInterval = 0;
    QByteArray bytes;
    QString path, savedAs;
};

