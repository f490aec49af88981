#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStringEncoder>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/FileWriteCalls.h"
#include "platform/SettingKeys.h"
#include "support/PageFilesFixture.h"
#include "support/RecordingLauncher.h"

// Copies of a large page that the program writes besides File > Save: the auto-save's backup,
// written a slice at a time between the user's keys, and the copies a command writes, counted
// before the page is copied.
namespace {
class LargePageWrites : public PageFilesFixture {
protected:
    void SetUp() override {
        PageFilesFixture::SetUp();
        settings().AutoSaveMinutes = 1;  // every tick backs up
        // Only the test's own ticks.
        frame->TimerAutoSave->stop();
    }
    // One minute of the auto-save timer, as its QTimer signals it.
    void tick() const { ASSERT_TRUE(QMetaObject::invokeMethod(frame->TimerAutoSave, "timeout", Qt::DirectConnection)); }
    // Opens `bytes` as page.htm and types `added` at its end, so that the page is changed.
    void openChanged(const QByteArray &bytes, const QString &added) {
        writeBytes(path("page.htm"), bytes);
        openThroughDialog(path("page.htm"));
        ASSERT_EQ(activeCaption(), path("page.htm"));
        RichTextBox *editor = active()->RichTextBox1;
        editor->setSelStart(editor->textLength());
        editor->setSelText(added);
        ASSERT_EQ(modifiedOf(active()), -1);
    }
    static bool backingUp() { return active()->RichTextBox1->findChild<QTimer *>("pageBackup") != nullptr; }
    // Posts a typed letter to the editor, as the window system hands it in.
    static void post(QChar letter) {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(active()->RichTextBox1,
                                        new QKeyEvent(type, Qt::Key_unknown, Qt::NoModifier, QString(letter)));
    }
    // The files beside the page, by name.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // Lines of text, many of them, `length` characters or a little more.
    static QString lines(qsizetype length, const QString &line) {
        QString text;
        text.reserve(length + line.size());
        while (text.size() < length)
            text += line;
        return text;
    }
};
}  // namespace

// A changed page of some twenty million characters and an earlier backup of it. The tick starts
// the backup and returns; the earlier backup stays whole while the new one is written. A letter
// posted between the slices is answered at once: it goes into the page while the backup is under
// way, which starts that backup over, and the backup written after it holds the letter, byte for
// byte, with nothing left beside the page.
TEST_F(LargePageWrites, AutoSaveWritesALargePageInSlicesAndALetterTypedMeanwhileGoesIntoIt) {
    const QByteArray earlier = "an earlier backup\r\n";
    writeBytes(path("Backup of page.htm"), earlier);
    openChanged("<html>\r\n", lines(20 << 20, QStringLiteral("<p>caf\u00E9 au lait</p>\r\n")));
    RichTextBox *editor = active()->RichTextBox1;

    tick();
    ASSERT_TRUE(backingUp());
    QCoreApplication::processEvents();  // the first slice
    ASSERT_TRUE(backingUp()) << "the page was written in one slice";
    EXPECT_EQ(readBytes(path("Backup of page.htm")), earlier);

    post(QLatin1Char('x'));
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor->Text().endsWith(QLatin1Char('x')));
    EXPECT_EQ(readBytes(path("Backup of page.htm")), earlier);

    const QByteArray expected = (editor->Text() + QStringLiteral("\r\n")).toLatin1();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !backingUp() && readBytes(path("Backup of page.htm")) == expected; },
                                120000));
    EXPECT_EQ(readBytes(path("Backup of page.htm")).size(), expected.size());
    EXPECT_EQ(files(), (QStringList{"Backup of page.htm", "page.htm"}));
    EXPECT_EQ(prompts.shown, QStringList());
    EXPECT_EQ(modifiedOf(active()), -1);
}

// A large page in each way a page is stored: its backup, written a piece at a time, is the very
// bytes File > Save then writes of it (the byte-order mark once, its line ends, pairs of UTF-16
// and characters the encoding has no byte for, lines longer than the editor holds in one part).
TEST_F(LargePageWrites, ABackupWrittenInSlicesIsWhatASaveWrites) {
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const struct {
        const char *what;
        QByteArray file;
    } cases[] = {
        {"Windows-1252, CR LF", "<p>caf\xE9</p>\r\n"},
        {"UTF-8, LF", "<p>caf\xC3\xA9 \xF0\x9F\x98\x80</p>\n"},
        {"UTF-16 LE, CR", QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
                              .encode(QStringLiteral("<p>caf\u00E9</p>\r"))},
        {"UTF-8 with its mark", "\xEF\xBB\xBF<p>x</p>\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString added = lines(3 << 20, QStringLiteral("<p>\u00E9\u20AC\u2192") + pair + QStringLiteral("</p>\r\n")) +
                              QString(1 << 20, QLatin1Char('a')) + pair + QString(1 << 20, QLatin1Char('b'));
        openChanged(c.file, added);
        tick();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !backingUp() && QFileInfo::exists(path("Backup of page.htm")); },
                                    120000));
        trigger("FileSave");
        EXPECT_EQ(prompts.shown.size(), c.file.startsWith("<p>caf\xE9") ? 1 : 0);  // the references' note
        const QByteArray saved = readBytes(path("page.htm"));
        EXPECT_EQ(readBytes(path("Backup of page.htm")) == saved, true)
            << readBytes(path("Backup of page.htm")).size() << " bytes against " << saved.size();
        active()->close();
        prompts.shown.clear();
        QFile::remove(path("Backup of page.htm"));
    }
}

// A changed page that written would be more than Pelorin reads: the copies that commands write of
// it are counted before the page is copied, and none is written. The browser preview says so in
// the status bar and starts no browser; the export to UNIX line ends tells it, as before.
TEST_F(LargePageWrites, ACopyPastTheReadLimitIsCountedAndNotWritten) {
    RecordingLauncher launched;
    SettingsStore::save(Section::Apps, Key::Browser, "/usr/bin/somebrowser");
    // Each character is written as an eight-byte reference in Windows-1252.
    openChanged("<html>\r\n", QString(kLargestFileRead / 8, QChar(0xFFFD)));
    frame->setStatusMessage(QString());

    trigger("mnuBrowser1");
    EXPECT_EQ(frame->statusMessage(), "No preview of page.htm: larger than 256 MB.");
    EXPECT_TRUE(launched.started.isEmpty() && launched.opened.isEmpty());
    EXPECT_EQ(prompts.shown, QStringList());

    dialogs.saveAnswers << path("page.txt");
    trigger("mnuUNIXsave");
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown.value(0).startsWith(path("page.txt"))) << prompts.shown.join('|').toStdString();
    EXPECT_EQ(files(), QStringList{"page.htm"});
}
