/*
 * Tests CFile's browse call against scripted dialogs. It checks the folder, filter, title and
 * preselected filter entry each file kind asks for, and how a chosen or cancelled file fills the
 * object's properties and the services' last browse folder. The fixture resets settings and
 * service state, then sets known working and image folders so the expected start folders are
 * fixed. BrowseDialogs extends ScriptedDialogs only to record the requested filter index.
 */
#include <gtest/gtest.h>

#include "services/CFile.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "support/ScriptedDialogs.h"

namespace {
// Also records which filter entry the dialog was told to preselect.
struct BrowseDialogs : ScriptedDialogs {
    // One entry per openFiles call, in call order, so each check reads the latest with last().
    QList<int> askedIndexes;
    QStringList openFiles(const QString &title, const QString &folder, const QString &filter, bool multiple,
                          int filterIndex) override {
        askedIndexes << filterIndex;
        // Delegates so the scripted answers and the base class's records still apply.
        return ScriptedDialogs::openFiles(title, folder, filter, multiple, filterIndex);
    }
};

struct CFileTest : ::testing::Test {
    void SetUp() override {
        resetSettingsForTest();
        resetServiceStateForTest();
        settings().WorkingDirectory = "/srv/site";
        // Kept with its trailing slash; the Graphics case expects the folder exactly as stored
        // here.
        settings().ImageDirectory = "/srv/site/img/";
    }
    BrowseDialogs dialogs;
};
}

TEST_F(CFileTest, ANewObjectStartsFromItsDefaults) {
    const CFile f;
    EXPECT_EQ(f.InitDir(), "/");
    EXPECT_EQ(f.Filter(), "All Files (*)");
    EXPECT_EQ(f.FilterIndex(), 1);
    EXPECT_TRUE(f.CancelError());
    EXPECT_EQ(f.DialogTitle(), "Browse");
    EXPECT_EQ(f.Filename(), "");
    EXPECT_EQ(f.Path(), "");
    EXPECT_EQ(f.PathAndFilename(), "");
}

TEST_F(CFileTest, EachKindHasItsFilterAndStartFolder) {
    struct Case { int kind; const char *folder; const char *filter; };
    // Most kinds start in the working folder. Graphics starts in the image folder, and OwnFilter
    // uses the object's own folder and filter, "/" and "All Files (*)" by default. Unknown kinds
    // such as 9 and -1 get an empty filter but still the working folder.
    const Case cases[] = {
        {CFile::WebPages, "/srv/site",
         "All Files (*);;Web page files (*.html *.htm *.shtml *.asp *.php *.phtml);;HTML files (*.html *.htm);;"
         "ASP Files (*.asp);;PHP Files (*.php *.php3 *.phtml)"},
        {CFile::Graphics, "/srv/site/img/",
         "All Files (*);;Graphics Files (*.jpeg *.jpg *.gif *.png);;GIF Files (*.gif);;JPEG Files (*.jpeg *.jpg)"},
        {CFile::Multimedia, "/srv/site",
         "All Files (*);;Multimedia files (*.wav *.au *.mid *.swf *.avi *.mov *.mpeg *.mpg);;WAV Files (*.wav);;"
         "AU Files (*.au);;MIDI Files (*.mid);;Flash Files (*.swf);;Video Files (*.avi *.mov *.mpeg *.mpg)"},
        {CFile::JavaClasses, "/srv/site", "All Files (*);;Java Class files (*.class);;Java Archive files (*.jar)"},
        {CFile::Text, "/srv/site", "All Files (*);;Text Files (*.txt)"},
        {CFile::Programs, "/srv/site", "All Files (*);;Programs (*)"},
        {CFile::Sounds, "/srv/site", "All Files (*);;WAV Files (*.wav);;AU Files (*.au);;MIDI Files (*.mid)"},
        {CFile::Video, "/srv/site", "All Files (*);;Video Files (*.avi *.mov *.mpeg *.mpg)"},
        {CFile::OwnFilter, "/", "All Files (*)"},  // the object's own, even with no second entry
        {9, "/srv/site", ""},
        {-1, "/srv/site", ""},
    };
    // A fresh CFile for each case, so no choice or setter carries over between kinds.
    for (const auto &c : cases) {
        CFile f;
        EXPECT_EQ(f.BrowseForFile(c.kind), "") << c.kind;  // nothing scripted: Cancel
        EXPECT_EQ(dialogs.askedFolders.last(), c.folder) << c.kind;
        EXPECT_EQ(dialogs.askedFilters.last(), c.filter) << c.kind;
        EXPECT_EQ(dialogs.askedTitles.last(), "Browse") << c.kind;
        EXPECT_EQ(dialogs.askedIndexes.last(), 1) << "the second entry is preselected, kind " << c.kind;
    }
}

TEST_F(CFileTest, TheOwnKindUsesTheCallersFilterAndFolder) {
    CFile f;
    f.setFilter("Style sheets (*.css);;All Files (*)");
    f.setInitDir("/home/me/styles");
    dialogs.openAnswers << QStringList{"/home/me/styles/main.css"};
    EXPECT_EQ(f.BrowseForFile(CFile::OwnFilter), "/home/me/styles/main.css");
    EXPECT_EQ(dialogs.askedFilters.last(), "Style sheets (*.css);;All Files (*)");
    EXPECT_EQ(dialogs.askedFolders.last(), "/home/me/styles");
}

TEST_F(CFileTest, AChoiceFillsThePropertiesAndTheLastBrowseFolder) {
    struct Case { const char *chosen, *path, *filename, *lastDir; };
    // Path drops the trailing slash but the last browse folder keeps it. A file at the root gives
    // an empty Path and "/" as the last folder. Spaces pass through unchanged.
    const Case cases[] = {
        {"/site/img/logo.gif", "/site/img", "logo.gif", "/site/img/"},
        {"/logo.gif", "", "logo.gif", "/"},  // a file at the root
        {"/site/my pages/a b.html", "/site/my pages", "a b.html", "/site/my pages/"},
    };
    for (const auto &c : cases) {
        CFile f;
        dialogs.openAnswers << QStringList{c.chosen};
        EXPECT_EQ(f.BrowseForFile(CFile::Graphics), c.chosen);
        EXPECT_EQ(f.PathAndFilename(), c.chosen);
        EXPECT_EQ(f.Path(), c.path) << c.chosen;
        EXPECT_EQ(f.Filename(), c.filename) << c.chosen;
        EXPECT_EQ(services().LastBrowseDirectory, c.lastDir) << c.chosen;
    }
}

// The first call takes the scripted answer. The second call has none, so it counts as Cancel and
// must leave the first choice's properties and last folder unchanged.
TEST_F(CFileTest, CancelReturnsEmptyAndChangesNothing) {
    CFile f;
    dialogs.openAnswers << QStringList{"/site/img/logo.gif"};
    f.BrowseForFile(CFile::Graphics);
    EXPECT_EQ(f.BrowseForFile(CFile::WebPages), "");
    EXPECT_EQ(f.PathAndFilename(), "/site/img/logo.gif");
    EXPECT_EQ(f.Path(), "/site/img");
    EXPECT_EQ(f.Filename(), "logo.gif");
    EXPECT_EQ(services().LastBrowseDirectory, "/site/img/");
}

TEST_F(CFileTest, NameAndFolderOfAPath) {
    struct Case { const char *full, *name, *folder; };
    // The split happens at the last "/". A trailing slash gives an empty name, no slash gives an
    // empty folder, and empty text gives both empty.
    const Case cases[] = {
        {"/a/b/c.txt", "c.txt", "/a/b"},
        {"c.txt", "c.txt", ""},
        {"/a/b/", "", "/a/b"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CFile::GetFileName(c.full), c.name) << c.full;
        EXPECT_EQ(CFile::GetPath(c.full), c.folder) << c.full;
    }
}
