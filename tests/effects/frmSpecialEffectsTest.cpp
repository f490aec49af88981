/*
 * Tests the special effects chooser. It lists seven built-in effects, followed by custom effects
 * read from files in the program folder and the user's data folder, both temporary here. The
 * custom list holds at most 101 entries. Unreadable files are skipped, and a file without a name
 * shows as an empty line. Next opens the chosen wizard: Background Sound may first show a save
 * warning, and a custom effect opens a dialog that inserts its head and body code. A custom effect
 * file deleted after the list was built is reported, and nothing is inserted.
 */
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "effects/EffectDialogs.h"
#include "effects/EffectTestSupport.h"
#include "effects/frmCustomEffect.h"
#include "effects/frmSpecialEffects.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "services/SaveWarning.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// The list order is fixed: Background Sound is row 0, and the first custom effect is row 7.
const QStringList kBuiltIns = {
    QStringLiteral("Background Sound"),  QStringLiteral("Digital Clock"),     QStringLiteral("Dropdown/Jumpto Menu"),
    QStringLiteral("Inline Frame"),      QStringLiteral("Scrolling Marquee"), QStringLiteral("Personal Greeting"),
    QStringLiteral("Flying Text")};

QStringList listed(const frmSpecialEffects &d) {
    QStringList items;
    for (int i = 0; i < d.lstSpecialEffects->count(); ++i)
        items << d.lstSpecialEffects->item(i)->text();
    return items;
}

// The text is written as Latin-1 bytes. If the open fails, ASSERT_TRUE ends only this helper.
void write(const QString &path, const QString &text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toLatin1());
}

// The program folder and the user's data folder, each a fresh temporary folder.
struct EffectFolders {
    EffectFolders() {
        setProgramFolderForTest(program.path());
        qputenv("XDG_DATA_HOME", user.path().toUtf8());
    }
    ~EffectFolders() {
        setProgramFolderForTest(QString());
        qputenv("XDG_DATA_HOME", previousData);
    }
    QString userFolder() const { return userDataFolder(); }
    QByteArray previousData = qgetenv("XDG_DATA_HOME");
    QTemporaryDir program, user;
};
}  // namespace

TEST(frmSpecialEffects, ListsTheSevenBuiltInEffectsWithoutEffectFiles) {
    EffectFolders folders;
    TestDocument doc(page(QStringLiteral("|")));
    frmSpecialEffects d;
    EXPECT_EQ(listed(d), kBuiltIns);
    EXPECT_EQ(d.lblHeadingText->text(),
              QStringLiteral("Select a special effect from the list below.  Click the 'Next >>' button to continue."));
}

// Files are listed by name. fx-gone.dat sorts first and is skipped because its link target does
// not exist. Then come the 99 program files and the user's fxmine and fxnoname, which reach the
// cap of 101, so fxzlast is dropped. Items 7 to 105 are Effect 0 to 98, item 106 shows the decoded
// "&amp;", and item 107 is fxnoname's empty name.
TEST(frmSpecialEffects, ListsAtMostAHundredAndOneCustomEffectsAndSkipsUnreadableFiles) {
    EffectFolders folders;
    TestDocument doc(page(QStringLiteral("|")));
    // An effect file that cannot be read (a link to a file that is gone) comes first by name.
    ASSERT_TRUE(QFile::link(folders.program.filePath("gone.dat"), folders.program.filePath("fx-gone.dat")));
    for (int i = 0; i < 99; ++i)
        write(folders.program.filePath(QStringLiteral("fx%1.dat").arg(i, 3, 10, QLatin1Char('0'))),
              QStringLiteral("<EFFECT_NAME>Effect %1</EFFECT_NAME>").arg(i));
    write(folders.userFolder() + QStringLiteral("/fxmine.dat"), QStringLiteral("<EFFECT_NAME>Mine &amp; yours</EFFECT_NAME>"));
    write(folders.userFolder() + QStringLiteral("/fxnoname.dat"), QStringLiteral("no elements"));
    write(folders.userFolder() + QStringLiteral("/fxzlast.dat"), QStringLiteral("<EFFECT_NAME>Not shown</EFFECT_NAME>"));
    frmSpecialEffects d;
    const QStringList items = listed(d);
    ASSERT_EQ(items.size(), 7 + 101);
    EXPECT_EQ(items.mid(0, 7), kBuiltIns);
    EXPECT_EQ(items.at(7), QStringLiteral("Effect 0"));
    EXPECT_EQ(items.at(106), QStringLiteral("Mine & yours"));
    EXPECT_EQ(items.at(107), QString());  // a file without a name lists an empty line
    EXPECT_EQ(d.CustomEffects.size(), 101);
    EXPECT_EQ(d.CustomEffects.at(99).file, folders.userFolder() + QStringLiteral("/fxmine.dat"));
}

// With no row selected, Next just accepts the dialog and hides it.
TEST(frmSpecialEffects, NextWithNothingSelectedOnlyCloses) {
    EffectFolders folders;
    TestDocument doc(page(QStringLiteral("|")));
    frmSpecialEffects d;
    d.show();
    d.lstSpecialEffects->clearSelection();
    EXPECT_TRUE(clickAccepts(d, "cmdNext"));
    EXPECT_FALSE(d.isVisible());
}

// The save warning fires once over the two runs: for the "Untitled:1" caption but not for a saved
// path. Each run clears settings and cancels the Background Sound wizard from the script. Once
// SaveWarning is saved as "off", an untitled page gets no warning. The hook and settings are reset
// at the end so later tests start clean.
TEST(frmSpecialEffects, BackgroundSoundWarnsFirstOnAnUntitledPageOnly) {
    EffectFolders folders;
    FakeBrowsers browsers;
    installEffectWizards();
    int warnings = 0;
    setSaveWarningDialog([&] { ++warnings; });
    for (const char *caption : {"Untitled:1", "/site/a.htm"}) {
        TestDocument doc(page(QStringLiteral("|")), QLatin1String(caption));
        SettingsStore::clearAll();
        ModalAnswers script;
        script.then("BGSound", [](QDialog &wizard) { click<QPushButton>(wizard, "cmdCancel"); });
        frmSpecialEffects d;
        d.lstSpecialEffects->setCurrentRow(0);
        d.cmdNext_Click();
        EXPECT_EQ(script.shown, QStringList{QStringLiteral("BGSound")}) << caption;
    }
    EXPECT_EQ(warnings, 1);
    SettingsStore::save(QStringLiteral("Miscellaneous"), QStringLiteral("SaveWarning"), QStringLiteral("off"));
    {
        TestDocument doc(page(QStringLiteral("|")), QStringLiteral("Untitled:2"));
        ModalAnswers script;
        script.then("BGSound", [](QDialog &wizard) { click<QPushButton>(wizard, "cmdCancel"); });
        frmSpecialEffects d;
        d.lstSpecialEffects->setCurrentRow(0);
        d.cmdNext_Click();
    }
    EXPECT_EQ(warnings, 1);
    setSaveWarningDialog(nullptr);
    SettingsStore::clearAll();
}

TEST(frmSpecialEffects, ACustomEffectOpensItsDialogWhichInsertsHeadAndBody) {
    EffectFolders folders;
    TestDocument doc(page(QStringLiteral("<P>a|b</P>")));
    doc.caretAt(QStringLiteral("|"));
    write(folders.program.filePath("fxwave.dat"),
          QStringLiteral("<EFFECT_NAME>Wave</EFFECT_NAME><AUTHOR_NAME>Ann</AUTHOR_NAME><COPYRIGHT>2004</COPYRIGHT>"
                         "<DESCRIPTION>Waves &lt;hello&gt;</DESCRIPTION><HEADCODE>&lt;script&gt;h()&lt;/script&gt;"
                         "</HEADCODE><BODYCODE>&lt;i&gt;w&lt;/i&gt;</BODYCODE>"));
    ModalAnswers script;
    QStringList labels;
    script.then("frmCustomEffect", [&](QDialog &custom) {
        for (const char *name : {"lblEffectName", "lblAuthorName", "lblCopyright", "lblDescription"})
            labels << custom.findChild<QLabel *>(QLatin1String(name))->text();
        click<QPushButton>(custom, "cmdInsert");
    });
    frmSpecialEffects d;
    d.lstSpecialEffects->setCurrentRow(7);
    d.cmdNext_Click();
    EXPECT_EQ(script.shown, QStringList{QStringLiteral("frmCustomEffect")});
    EXPECT_EQ(labels, QStringList({QStringLiteral("Wave"), QStringLiteral("Ann"), QStringLiteral("Copyright 2004"),
                                   QStringLiteral("Waves <hello>")}));
    EXPECT_EQ(doc.text(), page(QStringLiteral("<P>a<i>w</i>b</P>")).replace(QStringLiteral("</HEAD>"),
                                                                          QStringLiteral("<script>h()</script></HEAD>")));
}

// The file is deleted after the list is built. A double click acts like Next and shows the file's
// path in the prompt. The chooser still ends Accepted, and the document is left unchanged.
TEST(frmSpecialEffects, ACustomEffectFileGoneSinceTheListWasMadeIsReported) {
    EffectFolders folders;
    TestDocument doc(page(QStringLiteral("<P>a|b</P>")));
    write(folders.program.filePath("fxlater.dat"), QStringLiteral("<EFFECT_NAME>Later</EFFECT_NAME>"));
    ScriptedPrompts prompts;
    frmSpecialEffects d;
    ASSERT_TRUE(QFile::remove(folders.program.filePath("fxlater.dat")));
    QListWidgetItem *later = d.lstSpecialEffects->item(7);
    d.lstSpecialEffects->setCurrentItem(later);
    emit d.lstSpecialEffects->itemDoubleClicked(later);  // a double click is Next
    EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("The custom effect file could not be read:\n") +
                                         folders.program.filePath("fxlater.dat")});
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(doc.text(), page(QStringLiteral("<P>a|b</P>")));  // nothing inserted
}
