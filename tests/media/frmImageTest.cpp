/*
 * Exercises the frmImage image-insertion dialog on real files. PictureSite makes a temporary site
 * folder holding JPEG pictures drawn in code or junk files, and each test points the settings'
 * image folder and a TestDocument at it before building the dialog. The helpers find named
 * children, read the file list and simulate a click on one file. Tests cover the listed files, the
 * written path and size, the generated img name, the browse buttons, the link list, the alignment
 * preview, layout stability and the quoting of the mouse-over swap script.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "media/frmImage.h"
#include "platform/DateFormat.h"
#include "platform/ProgramFolder.h"
#include "services/FavoriteUrls.h"
#include "support/BrowserReading.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// A site folder made for one test: the page's folder with pictures made in code.
struct PictureSite {
    QTemporaryDir dir;
    // Joins a name under the temporary folder; the name may include subfolders, such as
    // images/shot.jpg.
    QString path(const QString &name) const { return dir.filePath(name); }
    // Creates any folders on the way, saves a green picture of the given size as JPEG and returns
    // its full path. A failed save is recorded as a test failure, not thrown.
    QString picture(const QString &name, QSize size) {
        QDir().mkpath(QFileInfo(path(name)).path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        EXPECT_TRUE(image.save(path(name), "JPG")) << name.toStdString();
        return path(name);
    }
    // Writes bytes that are no picture, so only the extension decides whether the list shows the
    // file, and loading it fails.
    void junk(const QString &name) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
};

// Looks a child up by object name and records a failure naming it when it is absent, though it
// still returns the null pointer.
template <class W>
W *child(QWidget &d, const char *name) {
    W *w = d.findChild<W *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QStringList listed(QListWidget *list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Requires exactly one exact match, then selects it and emits itemClicked by hand, because
// setCurrentItem alone does not emit that signal.
void clickFile(frmImage &d, const QString &name) {
    auto *files = child<QListWidget>(d, "File1");
    const auto found = files->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    files->setCurrentItem(found.first());
    emit files->itemClicked(found.first());
}

class frmImageTest : public ::testing::Test {
protected:
    PictureSite site;
    ScriptedPrompts prompts;
    ScriptedDialogs dialogs;
};

// Of the six junk files, only gif and jpg in any letter case are listed, while png, jpeg and txt
// are not. The names are sorted here because the list's own order is not checked.
TEST_F(frmImageTest, TheFileListShowsGifAndJpgInAnyCase) {
    for (const char *name : {"a.gif", "B.GIF", "c.Jpg", "d.png", "e.jpeg", "f.txt"})
        site.junk(name);
    TestDocument doc(page("|"), site.path("index.html"));
    // The image folder is given with a trailing slash, the same form the SelectedFolder check
    // later expects.
    settings().ImageDirectory = site.dir.path() + "/";
    frmImage d;
    QStringList names = listed(child<QListWidget>(d, "File1"));
    names.sort();
    EXPECT_EQ(names, QStringList({"B.GIF", "a.gif", "c.Jpg"}));
}

TEST_F(frmImageTest, PickingWritesAPathRelativeToThePageAndTheSize) {
    site.picture("images/shot.jpg", QSize(12, 7));
    struct Case {
        const char *caption;
        const char *expected;
    } cases[] = {
        {"index.html", "images/shot.jpg"},
        {"images/page.html", "shot.jpg"},
        {"Untitled:1", "shot.jpg"},
    };
    // One picture reached from three captions. From a page at the site root the path keeps
    // images/, from a page inside images it is the bare name, and an untitled page also gets the
    // bare name.
    for (const Case &c : cases) {
        // Untitled captions are passed as they stand; any other caption becomes a full path inside
        // the site.
        const QString caption = QString::fromUtf8(c.caption).startsWith("Untitled") ? QString::fromUtf8(c.caption)
                                                                                      : site.path(c.caption);
        TestDocument doc(page("|"), caption);
        settings().ImageDirectory = site.path("images") + "/";
        frmImage d;
        // The size labels stay hidden until a picture has been picked.
        EXPECT_FALSE(child<QLabel>(d, "Label15")->isVisibleTo(&d));
        clickFile(d, "shot.jpg");
        EXPECT_EQ(child<QLineEdit>(d, "GraphText")->text(), c.expected) << c.caption;
        EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), "12");
        EXPECT_EQ(child<QLineEdit>(d, "Text2")->text(), "7");
        EXPECT_EQ(child<QLabel>(d, "Label15")->text(), "Image width (pixels):  12");
        EXPECT_EQ(child<QLabel>(d, "Label16")->text(), "Image height (pixels):  7");
        EXPECT_TRUE(child<QLabel>(d, "Label15")->isVisibleTo(&d));
        EXPECT_EQ(services().SelectedFilePath, site.path("images/shot.jpg"));
        EXPECT_EQ(services().SelectedFolder, site.path("images") + "/");
    }
}

TEST_F(frmImageTest, APictureThatFailsToLoadIsReportedAndLeavesNoSizeBehind) {
    site.picture("good.jpg", QSize(30, 20));
    site.junk("bad.jpg");
    TestDocument doc(page("|"), site.path("index.html"));
    settings().ImageDirectory = site.dir.path() + "/";
    frmImage d;
    clickFile(d, "good.jpg");
    ASSERT_EQ(child<QLineEdit>(d, "Text1")->text(), "30");
    // good.jpg is picked first, so the emptied size fields show that a failed load clears the
    // earlier size rather than just leaving it unset.
    clickFile(d, "bad.jpg");
    EXPECT_EQ(child<QLineEdit>(d, "GraphText")->text(), "bad.jpg");
    EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), "");
    EXPECT_EQ(child<QLineEdit>(d, "Text2")->text(), "");
    EXPECT_FALSE(child<QLabel>(d, "Label15")->isVisibleTo(&d));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].contains("bad.jpg"));
}

TEST_F(frmImageTest, OkInsertsTheTagAndAnEmptyNameIsRefused) {
    TestDocument doc(page("x|y"), site.path("index.html"));
    doc.caretAt("|");
    frmImage d;
    // Starts from tab 2 so the refusal can be seen to switch back to tab 0.
    child<QTabBar>(d, "TabStrip1")->setCurrentIndex(2);
    EXPECT_FALSE(clickAccepts(d, "LgraphOK"));
    EXPECT_EQ(prompts.shown, QStringList({"Please enter image filename in the box below."}));
    EXPECT_EQ(child<QTabBar>(d, "TabStrip1")->currentIndex(), 0);
    EXPECT_EQ(doc.text(), page("xy"));

    child<QLineEdit>(d, "GraphText")->setText("a.gif");
    child<QLineEdit>(d, "txtMouseOverImage")->setText("b.gif");
    // setCurrentIndex does not emit activated, so the signal is sent by hand. Entry 1 yields the
    // align="top" in the written tag.
    child<QComboBox>(d, "Combo1")->setCurrentIndex(1);
    emit child<QComboBox>(d, "Combo1")->activated(1);
    EXPECT_TRUE(clickAccepts(d, "LgraphOK"));
    const QString text = doc.text();
    // The prefix is 25 characters long, so at + 25 is where "img" begins, and the next 7
    // characters are the generated name, for example img7235.
    const int at = text.indexOf("<a href=\"#\" onMouseover=\"img");
    ASSERT_GE(at, 0) << text.toStdString();
    const QString id = text.mid(at + 25, 7);
    EXPECT_TRUE(text.contains("<img src=\"a.gif\" name=\"" + id + "\" id=\"" + id + "\" alt=\"\" align=\"top\" border=\"0\" /></a>"))
        << text.toStdString();
    // The same name serves as both name and id, and it must hold no dot.
    EXPECT_FALSE(id.contains('.'));
    // After a mouse-over picture is written, the link box shows #, the href the swap link
    // received.
    EXPECT_EQ(child<QComboBox>(d, "XimageLink")->currentText(), "#");
}

// The name comes from the program's clock, so it is known; a short day fraction (noon is
// "37235.5", 02:24:00 is "37235.1") takes the same window of the clock text as a long one.
TEST_F(frmImageTest, TheNameComesFromTheProgramsClock) {
    const struct {
        QTime time;
        const char *id;
    } cases[] = {{QTime(12, 0, 0), "img7235"}, {QTime(2, 24, 0), "img7235"}, {QTime(10, 30, 1), "img1157"}};
    // The clock is set 37235 days after the base date, the whole part of the day numbers in the
    // comment. Noon and 02:24 both yield img7235, and 10:30:01 yields img1157.
    for (const auto &c : cases) {
        TestDocument doc(page("|"), site.path("index.html"));
        setClockForTest(QDateTime(QDate(1899, 12, 30).addDays(37235), c.time));
        frmImage d;
        child<QLineEdit>(d, "GraphText")->setText("a.gif");
        EXPECT_TRUE(clickAccepts(d, "LgraphOK"));
        // An empty QDateTime hands the clock back, so later cases and tests do not run on the
        // fixed time.
        setClockForTest(QDateTime());
        EXPECT_TRUE(doc.text().contains(QStringLiteral("name=\"%1\" id=\"%1\"").arg(QLatin1String(c.id))))
            << doc.text().toStdString();
    }
}

// Two insertions in a row on the real clock must still produce two different img names.
TEST_F(frmImageTest, TwoImagesInTheSameSecondGetTheirOwnNames) {
    TestDocument doc(page("|"), site.path("index.html"));
    for (int i = 0; i < 2; ++i) {
        frmImage d;
        child<QLineEdit>(d, "GraphText")->setText("a.gif");
        ASSERT_TRUE(clickAccepts(d, "LgraphOK"));
    }
    // Collects every name="img..." value in the page text; exactly two are expected.
    const QRegularExpression name("name=\"(img[^\"]*)\"");
    QStringList names;
    for (auto m = name.globalMatch(doc.text()); m.hasNext();)
        names << m.next().captured(1);
    ASSERT_EQ(names.size(), 2);
    EXPECT_NE(names[0], names[1]);
}

TEST_F(frmImageTest, BrowsesMoveTheImageFolder) {
    site.picture("pics/x.jpg", QSize(5, 6));
    TestDocument doc(page("|"), site.path("index.html"));
    // The working folder differs from the picture's folder, so the link browse can be seen to move
    // ImageDirectory back to it.
    settings().WorkingDirectory = site.path("pages") + "/";
    frmImage d;
    dialogs.openAnswers << QStringList{site.path("pics/x.jpg")};
    // Picking a picture sets the name relative to the page, fills in its width and moves
    // ImageDirectory to the picture's folder.
    child<QToolButton>(d, "Command2")->click();
    EXPECT_EQ(child<QLineEdit>(d, "GraphText")->text(), "pics/x.jpg");
    EXPECT_EQ(child<QLineEdit>(d, "Text1")->text(), "5");
    EXPECT_EQ(settings().ImageDirectory, site.path("pics") + "/");

    dialogs.openAnswers << QStringList{site.path("a/page.htm")};
    // The link browse opens in the picture folder, as askedFolders shows, yet afterwards
    // ImageDirectory is the working folder.
    child<QToolButton>(d, "Command5")->click();
    EXPECT_EQ(child<QComboBox>(d, "XimageLink")->currentText(), "a/page.htm");
    EXPECT_EQ(settings().ImageDirectory, site.path("pages") + "/");
    EXPECT_EQ(dialogs.askedFolders.last(), site.path("pics") + "/");

    // A cancelled browse changes nothing.
    child<QToolButton>(d, "cmdBrowse")->click();
    EXPECT_EQ(child<QLineEdit>(d, "txtMouseOverImage")->text(), "");
    EXPECT_EQ(settings().ImageDirectory, site.path("pages") + "/");
}

TEST_F(frmImageTest, ACancelledFavouritesBrowseKeepsTheTypedLink) {
    TestDocument doc(page("|"), site.path("index.html"));
    frmImage d;
    child<QComboBox>(d, "XimageLink")->setEditText("typed.htm");
    // No dialog answer is queued, so the favourites browse is cancelled and the typed text must
    // remain.
    child<QToolButton>(d, "Command1")->click();
    EXPECT_EQ(child<QComboBox>(d, "XimageLink")->currentText(), "typed.htm");
}

TEST_F(frmImageTest, TheLinkListOffersTheFavourites) {
    TestDocument doc(page("|"), site.path("index.html"));
    settings().FavoriteURLs[1] = "http://a/";
    settings().FavoriteURLs[2] = "http://b/";
    frmImage d;
    auto *links = child<QComboBox>(d, "XimageLink");
    ASSERT_EQ(links->count(), 21);
    EXPECT_EQ(links->itemText(0), "http://");
    EXPECT_EQ(links->itemText(2), "http://b/");
    EXPECT_EQ(links->itemText(20), "");
}

TEST_F(frmImageTest, TheAlignmentPreviewFollowsTheChoice) {
    TestDocument doc(page("|"), site.path("index.html"));
    frmImage d;
    auto *align = child<QComboBox>(d, "Combo1");
    const auto choose = [&](const QString &entry) {
        align->setCurrentText(entry);
        emit align->activated(align->currentIndex());
    };
    // isHidden is used because the dialog is never shown, and isVisible would be false for every
    // widget.
    const auto shown = [&](const char *name) { return !d.findChild<QWidget *>(name)->isHidden(); };
    choose("Left");
    EXPECT_TRUE(shown("Leftimage2"));
    EXPECT_FALSE(shown("Redtext"));
    EXPECT_EQ(child<QLabel>(d, "Label12")->text(),
              "Aligns image to the left margin and wraps multiple lines of text next to (to the right of) the image.");
    EXPECT_EQ(child<QLabel>(d, "Toplabel")->text(), "This is neighboring text and more text.");
    choose("Top");
    EXPECT_TRUE(shown("Redtext"));
    EXPECT_TRUE(shown("Leftimage"));
    EXPECT_FALSE(shown("Leftimage2"));
    // AlignAttribute holds the upper-case form with a leading space; None leaves it empty.
    EXPECT_EQ(d.AlignAttribute, " ALIGN=\"Top\"");
    choose("None");
    for (const char *name : {"Redtext", "Leftimage", "Leftimage2", "Rightimage", "Toplabel", "Label10", "Label11", "Label12"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_EQ(d.AlignAttribute, "");
}

TEST_F(frmImageTest, TheMapNameIsEnabledWithUsemap) {
    TestDocument doc(page("|"), site.path("index.html"));
    frmImage d;
    EXPECT_FALSE(child<QLineEdit>(d, "Text7")->isEnabled());
    // The map name box and its label start disabled and become enabled once the Usemap box is
    // clicked.
    child<QCheckBox>(d, "Check2")->click();
    EXPECT_TRUE(child<QLineEdit>(d, "Text7")->isEnabled());
    EXPECT_TRUE(child<QLabel>(d, "Label22")->isEnabled());
}

TEST_F(frmImageTest, ClosingEndsEditTagMode) {
    TestDocument doc(page("x"), site.path("index.html"));
    // EditTagMode is set before the dialog is built. Cancel must clear it and leave the page
    // untouched, even with a name typed.
    services().EditTagMode = 1;
    frmImage d;
    child<QLineEdit>(d, "GraphText")->setText("a.gif");
    child<QPushButton>(d, "CANCELBUT")->click();
    EXPECT_EQ(services().EditTagMode, 0);
    EXPECT_EQ(doc.text(), page("x"));
}

}  // namespace

// The dialog is shown and events are processed so that layouts take real sizes. Each tab must fit
// inside the tab bar, and no tab switch may change the window's width.
TEST_F(frmImageTest, EveryTabShowsWholeAndTheWindowKeepsItsWidth) {
    TestDocument doc(page("|"), site.path("index.html"));
    frmImage d;
    d.show();
    QApplication::processEvents();
    auto *tabs = child<QTabBar>(d, "TabStrip1");
    auto *align = child<QComboBox>(d, "Combo1");
    const int width = d.width();
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << i;
        EXPECT_EQ(d.width(), width) << "tab " << i;
    }
    // With tab 1 current, every alignment entry is run through activated, and no preview it shows
    // may change the width.
    tabs->setCurrentIndex(1);
    for (int i = 0; i < align->count(); ++i) {
        align->setCurrentIndex(i);
        emit align->activated(i);
        QApplication::processEvents();
        EXPECT_EQ(d.width(), width) << align->itemText(i).toStdString();
    }
}

TEST_F(frmImageTest, TheRightAlignedPictureStandsBesideTheTextNotOverIt) {
    TestDocument doc(page("|"), site.path("index.html"));
    frmImage d;
    d.show();
    auto *align = child<QComboBox>(d, "Combo1");
    for (const char *entry : {"Left", "Right"}) {
        align->setCurrentText(QLatin1String(entry));
        emit align->activated(align->currentIndex());
        QApplication::processEvents();
        const QWidget *text = child<QLabel>(d, "Toplabel");
        // Left is previewed by Leftimage2 and Right by Rightimage. The text must not overlap the
        // picture and must lie inside the picture's parent.
        const QWidget *picture = child<QFrame>(d, entry == QLatin1String("Left") ? "Leftimage2" : "Rightimage");
        EXPECT_FALSE(text->geometry().intersects(picture->geometry())) << entry;
        EXPECT_TRUE(picture->parentWidget()->rect().contains(text->geometry())) << entry;
    }
}

// "Go to free images" goes to the program's own images folder; where it has none, the click says
// so instead of doing nothing.
TEST_F(frmImageTest, GoToFreeImagesOpensTheProgramsImagesOrSaysWhyNot) {
    QTemporaryDir program;
    // The program folder starts empty, so its images folder is missing. The empty string at the
    // end restores the default for later tests.
    setProgramFolderForTest(program.path());
    site.picture("pics/x.jpg", QSize(5, 6));
    TestDocument doc(page("|"), site.path("index.html"));
    settings().ImageDirectory = site.path("pics") + "/";
    {
        frmImage d;
        child<QPushButton>(d, "Command4")->click();
        // The missing folder is named in full, and nothing moves: the list and ImageDirectory stay
        // at pics.
        EXPECT_EQ(prompts.shown, QStringList{"The folder of free images, " + program.filePath("images") +
                                             ", is not there. The lists stay where they are."});
        EXPECT_EQ(listed(child<QListWidget>(d, "File1")), QStringList{"x.jpg"});
        EXPECT_EQ(settings().ImageDirectory, site.path("pics") + "/");
    }
    prompts.shown.clear();
    QDir(program.path()).mkpath("images");
    // Once images holds a JPEG, the same click lists it and points ImageDirectory there with a
    // trailing slash, and no message is shown.
    QImage(4, 4, QImage::Format_RGB32).save(program.filePath("images/free.jpg"), "JPG");
    {
        frmImage d;
        child<QPushButton>(d, "Command4")->click();
        EXPECT_TRUE(prompts.shown.isEmpty());
        EXPECT_EQ(listed(child<QListWidget>(d, "File1")), QStringList{"free.jpg"});
        EXPECT_EQ(settings().ImageDirectory, program.filePath("images") + "/");
    }
    setProgramFolderForTest(QString());
}

// A mouse-over picture's name, whatever it holds, is the picture the swap script shows.
TEST_F(frmImageTest, ATypedMouseOverPictureComesBackAsTypedWhenTheBrowserRunsIt) {
    // The names hold entity references, both kinds of quote, a script end tag and a backslash, and
    // each must come through the attribute and script quoting unchanged.
    for (const char *picture : {"b&#39;;alert(1);x=&#39;.gif", "it's \"b\".gif", "</script>&amp;%27.gif", "a\\b.gif"}) {
        TestDocument doc(page("x|y"), site.path("index.html"));
        doc.caretAt("|");
        frmImage d;
        child<QLineEdit>(d, "GraphText")->setText("a.gif");
        child<QLineEdit>(d, "txtMouseOverImage")->setText(picture);
        EXPECT_TRUE(clickAccepts(d, "LgraphOK"));
        const QString text = doc.text();
        // Reads the link's start tag the way a browser would; the image tag must follow it
        // directly.
        const browser::StartTag link = browser::readStartTag(text, text.indexOf("<a "));
        EXPECT_TRUE(text.mid(link.end).startsWith("<img ")) << text.toStdString();
        const struct {
            const char *handler;
            QString picture;
        } swaps[] = {{"onmouseover", picture}, {"onmouseout", "a.gif"}};
        for (const auto &swap : swaps) {
            ASSERT_NE(link.find(swap.handler), nullptr) << text.toStdString();
            bool sure = false;
            // The handler's character references are decoded first, and sure is expected to come
            // back true.
            const QString code = browser::decodeReferences(link.find(swap.handler)->value, &sure);
            EXPECT_TRUE(sure);
            // Points at the opening quote after .src=. When that text is missing, -1 + 5 gives 4,
            // which the check below rejects.
            const qsizetype quote = code.indexOf(".src='") + 5;
            ASSERT_GE(quote, 5) << code.toStdString();
            const browser::ScriptString s = browser::readScriptString(code, quote);
            EXPECT_EQ(s.value, swap.picture) << code.toStdString();
            // The string must end the handler code, so nothing typed after the quote is left over
            // to run.
            EXPECT_EQ(s.end, code.size()) << code.toStdString();
        }
    }
}
