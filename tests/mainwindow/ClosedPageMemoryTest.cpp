#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "document/DocumentTable.h"
#include "platform/LongWork.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "support/ChildTestProcess.h"
#include "support/LoadingPageFixture.h"
#include "support/MenuWalkFixture.h"
#include "support/SanitizedAllocator.h"
#include "support/UserKeys.h"

// A page's memory goes back to the system when the page closes. Measured in a program of its own,
// so that no earlier test's memory counts: the resident memory after a large page was opened,
// edited, saved and closed, against that before it was opened.
namespace {

// What the process holds in memory now, in kilobytes.
qint64 residentKilobytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readAll().split(' ').value(1).toLongLong() * 4;
}

class ClosedPageMemory : public MenuWalkTest {
protected:
    static void settle() {
        EXPECT_TRUE(QTest::qWaitFor([] { return !LongWork::any() && !commandsWaiting(); }, 300000));
        // A closed window and all it holds go at the event loop's next turns.
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

// Not a test of its own: the program the test below starts, which opens the page named in its
// task, types into it, saves it and closes it, and writes its resident memory before and after.
TEST_F(ClosedPageMemory, OpenEditSaveAndClose) {
    const QList<QByteArray> task = childTask().split('\n');
    if (task.size() != 2)
        GTEST_SKIP() << "runs only in the process the test of a closed page's memory starts";
    SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, QStringLiteral("off"));
    ASSERT_TRUE(waitUntilActive(frame));
    settle();
    const qint64 before = residentKilobytes();
    dialogs.openAnswers << QStringList{QFile::decodeName(task[0])};
    frame->findChild<QAction *>(QStringLiteral("FileOpen"))->trigger();
    settle();
    ASSERT_EQ(openDocumentWindows().size(), 1);
    Form2 *page = openDocumentWindows().first();
    const qint64 open = residentKilobytes();
    ASSERT_TRUE(typeText(QStringLiteral("x")));
    ASSERT_TRUE(typeKey(Qt::Key_S, Qt::ControlModifier));
    settle();
    item(page, QStringLiteral("FileClose"))->trigger();
    settle();
    ASSERT_TRUE(openDocumentWindows().isEmpty());
    QFile figures(QFile::decodeName(task[1]));
    ASSERT_TRUE(figures.open(QIODevice::WriteOnly));
    figures.write(QByteArray::number(before) + ' ' + QByteArray::number(open) + ' ' + QByteArray::number(residentKilobytes()));
}

TEST(ClosedPageMemoryRun, APageClosedLeavesAtMostTwiceWhatTheProgramHeldBeforeItOpened) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = dir.filePath(QStringLiteral("notes.htm"));
    // Under the sanitizers the page goes the same way, for them to check the code on it, but its
    // memory is judged by the ordinary build: there a smaller page keeps the run short.
    const QByteArray bytes = largePage(kSanitizedAllocator ? 4 << 20 : 64 << 20);
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const QString figuresPath = dir.filePath(QStringLiteral("figures"));
    const ChildEnd end =
        runTestInNewProcess(QStringLiteral("ClosedPageMemory.OpenEditSaveAndClose"), QFile::encodeName(page) + '\n' + QFile::encodeName(figuresPath));
    ASSERT_EQ(end.exitCode, 0);
    QFile figuresFile(figuresPath);
    ASSERT_TRUE(figuresFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> kilobytes = figuresFile.readAll().split(' ');
    ASSERT_EQ(kilobytes.size(), 3);
    const qint64 before = kilobytes[0].toLongLong(), open = kilobytes[1].toLongLong(), closed = kilobytes[2].toLongLong();
    EXPECT_EQ(fileBytes(page).size(), bytes.size() + 1) << "the letter typed was saved";
    if (kSanitizedAllocator)
        return;
    // The page was in memory, so the figures measure it.
    EXPECT_GT(open, before + (bytes.size() >> 10));
    EXPECT_LE(closed, 2 * before) << "resident memory before the page opened " << before << " KB, open " << open
                                  << " KB, closed " << closed << " KB";
}

}  // namespace
