#include <QFile>
#include <QMetaObject>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "mainwindow/MDIForm1.h"
#include "platform/LongWork.h"
#include "platform/RichTextBox.h"
#include "services/Settings.h"
#include "support/LoadingPageFixture.h"
#include "support/UserKeys.h"

// The auto-save while a large page goes into its window or is coloured after: a key typed for the
// page marks it changed, but a backup of it then would be the part read so far. Its backup waits
// for the whole page; the other pages are backed up as ever.
namespace {

class AutoSaveDuringLoad : public CommandsDuringLoad {
protected:
    void SetUp() override {
        CommandsDuringLoad::SetUp();
        settings().AutoSaveMinutes = 1;  // every tick backs up
        // Only the test's own ticks: none of the timer's own minutes falls in the middle.
        frame->TimerAutoSave->stop();
        other = dir.filePath(QStringLiteral("other.htm"));
        writeFile(other, "<html><body>other</body></html>\n");
        backup = dir.filePath(QStringLiteral("Backup of notes.htm"));
        otherBackup = dir.filePath(QStringLiteral("Backup of other.htm"));
    }
    // One minute of the auto-save timer, as its QTimer signals it.
    void tick() const {
        ASSERT_TRUE(QMetaObject::invokeMethod(frame->TimerAutoSave, "timeout", Qt::DirectConnection));
    }
    // The large page while it opens.
    Form2 *opening() const {
        for (Form2 *page : openDocumentWindows())
            if (page->Caption() == path)
                return page;
        return nullptr;
    }

    QString other, backup, otherBackup;
};

// Earlier backups of both pages are there. A key is typed into the large page while it goes in
// (or while it is coloured) and the timer ticks: that page's backup stays as it was, byte for byte,
// while the other page, changed too, is backed up. Once the page is whole, the next tick backs up
// the whole page with the key.
TEST_F(AutoSaveDuringLoad, BacksUpOnlyWholePages) {
    const struct {
        const char *name;
        // The moment of the page's opening at which the key is typed and the timer ticks.
        std::function<bool(Form2 *)> now;
    } moments[] = {
        {"while the page goes in", [](Form2 *page) { return page->RichTextBox1->isLoading(); }},
        {"while the page is coloured",
         [](Form2 *page) { return !page->RichTextBox1->isLoading() && page->RichTextBox1->isHidden() && LongWork::busy(page->RichTextBox1); }},
    };
    const QByteArray earlier = "<html><body>an earlier whole backup</body></html>\n";
    for (const auto &m : moments) {
        SCOPED_TRACE(m.name);
        closePages();
        writeFile(path, bytes);
        writeFile(backup, earlier);
        QFile::remove(otherBackup);
        // The other page, with an edit typed into it.
        ASSERT_TRUE(OpenDocumentFile(other));
        Form2 *otherPage = activeForm2();
        ASSERT_TRUE(otherPage && otherPage->Caption() == other);
        otherPage->RichTextBox1->setFocus();
        ASSERT_TRUE(typeText(QStringLiteral("b")));
        // Looks for the moment at every turn of the event loop while the page opens.
        bool ticked = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, frame, [&] {
            Form2 *page = opening();
            if (!page || !m.now(page))
                return;
            watch.stop();
            ticked = true;
            ASSERT_TRUE(typeText(QStringLiteral("x")));
            tick();
            EXPECT_EQ(fileBytes(backup) == earlier, true)
                << "a backup of " << fileBytes(backup).size() << " bytes over the earlier whole one";
            EXPECT_EQ(fileBytes(otherBackup), QByteArray("b<html><body>other</body></html>\n"));
        });
        watch.start();
        openPage();
        watch.stop();
        ASSERT_TRUE(ticked);
        Form2 *page = activeForm2();
        ASSERT_TRUE(page && page->Caption() == path);
        ASSERT_TRUE(page->RichTextBox1->Text().startsWith(QLatin1Char('x')));
        // Whole now, and still changed: the next tick backs it up whole (a slice at a time).
        tick();
        EXPECT_TRUE(QTest::qWaitFor([&] { return fileBytes(backup) == "x" + bytes; }, 60000))
            << "a backup of " << fileBytes(backup).size() << " bytes";
        EXPECT_EQ(fileBytes(path), bytes) << "the page's own file changed";
    }
}

}  // namespace
