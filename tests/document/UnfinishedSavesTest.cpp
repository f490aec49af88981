#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include "document/UnfinishedSaves.h"
#include "support/KeptCopies.h"
#include "support/KilledWrite.h"
#include "support/OpenDataFolder.h"
#include "support/StartAgainFixture.h"

// killedDuringInPlaceWrite's part in its new process.
TEST(KilledWriteInAChild, SaveThatIsKilled) { saveThatIsKilled(); }

namespace {
// A page written in place (it has a second hard link) whose save was killed two megabytes in,
// then the program started again as a user starts it.
class UnfinishedSaves : public StartAgainFixture {
protected:
    // The page's lines are those a user writes; the save replaces every one of them.
    static QByteArray pageOf(const char *line) {
        QByteArray page;
        while (page.size() < (3 << 20))
            page += line;
        return page;
    }
    void killASave() {
        writeBytes(page, old);
        ASSERT_EQ(::link(QFile::encodeName(page).constData(), QFile::encodeName(path("other name.htm")).constData()), 0);
        ASSERT_TRUE(killedDuringInPlaceWrite(page, fresh, 2 << 20)) << "the save was not cut short";
        torn = readBytes(page);
        ASSERT_FALSE(torn == old || torn == fresh);
        const QStringList copies = copiesKept();
        ASSERT_EQ(copies.size(), 1);
        copy = copiesBeforeSavingFolder() + "/" + copies[0];
    }
    QString question() const {
        return page + "\r\nA save of this page was cut short, so the page may be partly new and partly old. A copy of "
                      "the page from before that save is kept at " + copy + ".\r\nPut the copy back in place of the page? "
                      "Yes puts the copy back; No keeps the page as it is and removes the copy; Ask me later keeps "
                      "both, and the copy is offered again at the next start and when the page is opened.";
    }

    OpenDataFolder data;
    const QByteArray old = pageOf("<p>the page as it was</p>\r\n"), fresh = pageOf("<P>THE PAGE AS SAVED</P>\r\n");
    QByteArray torn;
    QString copy;
};
}

// The next start names the page and its copy. Yes puts the old bytes back exactly; No keeps the
// page as the kill left it. The copy goes either way, and the start after asks nothing.
TEST_F(UnfinishedSaves, TheNextStartOffersTheCopyOfASaveThatWasKilled) {
    struct Case { Prompts::Answer answer; const char *name; };
    for (const Case &c : {Case{Prompts::Yes, "put back"}, Case{Prompts::No, "kept as it is"}}) {
        QFile::remove(page);
        QFile::remove(path("other name.htm"));
        killASave();
        // Private from the start: only this user may read the copy, even of another's page.
        EXPECT_EQ(permissionBitsOf(copy), 0600u) << c.name;
        EXPECT_EQ(permissionBitsOf(copiesBeforeSavingFolder()), 0700u) << c.name;
        prompts.shown.clear();
        prompts.answers = {c.answer};
        startAgain();
        EXPECT_EQ(prompts.shown, QStringList({question()})) << c.name;
        EXPECT_TRUE(readBytes(page) == (c.answer == Prompts::Yes ? old : torn)) << c.name;
        EXPECT_TRUE(readBytes(path("other name.htm")) == readBytes(page)) << c.name;
        EXPECT_EQ(copiesAndRecords(), QStringList()) << c.name;
        prompts.shown.clear();
        startAgain();
        EXPECT_TRUE(prompts.shown.isEmpty()) << c.name << ": " << prompts.shown.join("|").toStdString();
    }
}

// A page opened before any start has looked (another instance of the program was killed, say)
// is offered its copy as it is opened, and shows what the user chose.
TEST_F(UnfinishedSaves, OpeningThePageOffersTheCopy) {
    killASave();
    prompts.answers = {Prompts::Yes};
    dialogs.openAnswers << QStringList{page};
    ShowOpenDocumentsDialog();
    EXPECT_EQ(prompts.shown, QStringList({question()}));
    ASSERT_TRUE(active());
    EXPECT_EQ(activeText() + "\r\n", QString::fromLatin1(old));
    EXPECT_EQ(copiesAndRecords(), QStringList());
}

// Esc, or closing the box, settles nothing: the page stays as the kill left it and the copy stays,
// offered again at the next start and when the page is opened, where Yes puts back the page as it
// was before that save, byte for byte.
TEST_F(UnfinishedSaves, EscKeepsTheCopyAndAsksAgainLater) {
    killASave();
    for (int start = 1; start <= 2; ++start) {
        prompts.shown.clear();
        prompts.answers = {escapeAnswer(Prompts::YesNoLater)};
        startAgain();
        EXPECT_EQ(prompts.shown, QStringList({question()})) << start;
        EXPECT_TRUE(readBytes(page) == torn) << start;
        EXPECT_EQ(copiesKept().size(), 1) << start;
    }
    prompts.shown.clear();
    prompts.answers = {Prompts::Yes};
    openThroughDialog(page);
    EXPECT_EQ(prompts.shown, QStringList({question()}));
    EXPECT_TRUE(readBytes(page) == old);
    ASSERT_TRUE(active());
    EXPECT_EQ(activeText() + "\r\n", QString::fromLatin1(old));
    EXPECT_EQ(copiesAndRecords(), QStringList());
}
