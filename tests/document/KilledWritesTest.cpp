#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "platform/TemporaryFiles.h"
#include "support/KilledInNewProcess.h"
#include "support/PageFilesFixture.h"

namespace {
// Writes killed in a process of their own leave temporary files beside the user's files; the
// program started again, or its next save, removes those and only those.
class KilledWrites : public PageFilesFixture {
protected:
    void SetUp() override {
        PageFilesFixture::SetUp();
        SettingsStore::save(Section::Miscellaneous, Key::StartNewDoc, QStringLiteral("0"));
        SettingsStore::save(Section::Miscellaneous, Key::FirstRun, QStringLiteral("no"));
        page = path("page.htm");
    }
    static QStringList temporaries(const QString &folder) {
        QStringList names;
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (isTemporaryFileName(name))
                names << name;
        return names;
    }
    static bool killWhileWriting(const QByteArray &mode, const QString &argument, const QString &folder) {
        return killedInNewProcess::killWhileWriting(QStringLiteral("KilledWriter.WritesUntilKilled"), mode, argument,
                                                    folder, isTemporaryFileName);
    }
    void startAgain() {
        delete frame;
        frame = new MDIForm1;
        frame->Form_Load();
    }
    QString page;
};
}

// Not a test of its own: the writer the tests below start in a new process and kill.
TEST(KilledWriter, WritesUntilKilled) {
    const QByteArray mode = killedInNewProcess::childMode();
    if (mode.isEmpty())
        GTEST_SKIP() << "runs only in the process a test of killed writes starts";
    killedInNewProcess::writeUntilKilled(mode);
}

// A user's own file that happens to carry the name of our temporary files is listed in no journal:
// it stays.
TEST_F(KilledWrites, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse) {
    writeBytes(page, "<p>old</p>\r\n");
    const QString mine = ".page.htm.pelorin-Mine01";
    writeBytes(path(mine), "mine");
    ASSERT_TRUE(killWhileWriting("page", page, folder)) << "no save was killed half way";
    ASSERT_EQ(temporaries(folder).size(), 2) << temporaries(folder).join(' ').toStdString();
    writeBytes(page, "<p>old</p>\r\n");  // a small page again, for the editor
    openThroughDialog(page);
    type("x");
    trigger("FileSave");
    EXPECT_EQ(readBytes(page), "x<p>old</p>\r\n");
    EXPECT_EQ(temporaries(folder), QStringList{mine});
    EXPECT_EQ(readBytes(path(mine)), "mine");
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join('|').toStdString();
}

TEST_F(KilledWrites, TheNextStartRemovesWhatAKilledSettingsWriteLeftAndNothingElse) {
    const QString config = QFileInfo(SettingsStore::fileName()).absolutePath();
    const QString mine = ".Pelorin.conf.pelorin-Mine02";
    writeBytes(config + "/" + mine, "mine");
    ASSERT_TRUE(killWhileWriting("settings", QString(), config)) << "no settings write was killed half way";
    ASSERT_EQ(temporaries(config).size(), 2) << temporaries(config).join(' ').toStdString();
    SettingsStore::readFile();
    startAgain();
    EXPECT_EQ(temporaries(config), QStringList{mine});
    EXPECT_EQ(readBytes(config + "/" + mine), "mine");
}

// A data folder that cannot hold the journal (a file stands at its name, which stops root too):
// the save lists no temporary file, so it makes none and writes nothing, and says why.
TEST_F(KilledWrites, ASaveThatCannotKeepItsJournalSaysSoAndWritesNothing) {
    writeBytes(page, "<p>old</p>\r\n");
    openThroughDialog(page);
    type("x");
    QTemporaryDir elsewhere;
    writeBytes(elsewhere.filePath("data"), "a file where the data folder should be");
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(elsewhere.filePath("data")));
    trigger("FileSave");
    const QString journals = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/Run journals";
    qputenv("XDG_DATA_HOME", before);
    EXPECT_EQ(readBytes(page), "<p>old</p>\r\n");
    EXPECT_TRUE(temporaries(folder).isEmpty()) << temporaries(folder).join(' ').toStdString();
    EXPECT_EQ(prompts.shown.value(0), "Error#  57: The list of temporary files cannot be kept in " + journals +
                                          " (Not a directory). Nothing was written.");
}
