/*
 * Checks how files dropped on a page editor turn into HTML typed at the caret. The first two tests
 * call `dropKindOf` and `droppedFileHtml` directly with tables of cases. The `EditorDropTest`
 * fixture builds a temporary folder holding a page, a 40×30 JPEG, a text file and a style sheet,
 * and gives a `TestDocument` that page's path as its title. Its tests either call
 * `dropFilesOnActiveEditor` or send real drag-enter and drop events to the editor's viewport.
 * `EditorDropMenuTest` repeats the event path on a window built by `MenuWindowTest`.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "document/EditorDrop.h"
#include "mainwindow/frmSaveWarning.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/SaveWarning.h"
#include "services/ServiceState.h"
#include "support/ModalAnswers.h"
#include "support/TestDocument.h"

namespace {

// The cases expect letter case to be ignored ("INDEX.HTM", "logo.GIF"). They expect ".jpeg",
// ".png", ".asp" and ".js" to give `None`, as does the bare "htm".
TEST(EditorDropKind, FollowsTheLastFourCharacters) {
    const struct {
        const char *name;
        DropKind kind;
    } cases[] = {
        {"INDEX.HTM", DropKind::Page},    {"about.shtml", DropKind::Page}, {"a.phtml", DropKind::Page},
        {"x.php", DropKind::Page},        {"logo.GIF", DropKind::Image},   {"photo.jpg", DropKind::Image},
        {"site.css", DropKind::StyleSheet}, {"main.asp", DropKind::None},  {"script.js", DropKind::None},
        {"photo.jpeg", DropKind::None},   {"logo.png", DropKind::None},    {"htm", DropKind::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dropKindOf(QString::fromLatin1(c.name)), c.kind) << c.name;
}

// Every case uses the prefix "sub/" and the name "p.htm", so each address is the two joined. Only
// the image case uses the 32×16 size, as its width and height.
TEST(EditorDropHtml, WritesLinksImagesAndStyleSheetsInTheTagCase) {
    const struct {
        DropKind kind;
        const char *selected;
        bool upper;
        const char *html;
    } cases[] = {
        {DropKind::Page, "", false, "<a href=\"sub/p.htm\"></a>"},
        {DropKind::Page, "two words", true, "<A HREF=\"sub/p.htm\">two words</A>"},
        {DropKind::Image, "", false, "<img src=\"sub/p.htm\" width=\"32\" height=\"16\" />"},
        {DropKind::Image, "", true, "<IMG SRC=\"sub/p.htm\" WIDTH=\"32\" HEIGHT=\"16\" />"},
        {DropKind::StyleSheet, "", true, "<link rel=\"StyleSheet\" href=\"sub/p.htm\">"},
        {DropKind::None, "", false, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(droppedFileHtml(c.kind, QStringLiteral("sub/"), QStringLiteral("p.htm"), QSize(32, 16),
                                  QString::fromLatin1(c.selected), c.upper),
                  QString::fromLatin1(c.html))
            << c.html;
}

// Files in a temporary folder dropped onto a real editor whose page is saved there.
class EditorDropTest : public ::testing::Test {
protected:
    // Settings and service state are cleared before the page is installed, so no earlier test's
    // values reach it. The title is a path in the temporary folder, which makes the page count as
    // saved there. That is why the expected addresses are relative to the folder.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SettingsStore::clearAll();
        resetServiceStateForTest();
        page.install();
        page.window->setWindowTitle(path(QStringLiteral("page.htm")));
        QDir(dir.path()).mkdir(QStringLiteral("img"));
        // The 40×30 size is the width and height the image tags below expect.
        QImage(40, 30, QImage::Format_RGB32).save(path(QStringLiteral("img/photo.jpg")), "JPG");
        for (const char *name : {"a.htm", "notes.txt", "img/style.css"})
            QFile(path(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    }
    // Resets the warning hook, because `UntitledPageShowsTheSaveWarningBeforeEachEntry` installs
    // the real dialog.
    void TearDown() override { setSaveWarningDialog(nullptr); }
    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    QList<QUrl> urls(std::initializer_list<const char *> names) const {
        QList<QUrl> out;
        for (const char *n : names)
            out << QUrl::fromLocalFile(path(QString::fromLatin1(n)));
        return out;
    }

    QTemporaryDir dir;
    TestDocument page{QStringLiteral("one two three")};
};

// With the caret at 4 ("one |two three"), the empty link leaves the caret between its tags, so the
// image goes inside the link; "notes.txt" adds nothing. `RelativePrefix` is expected to end as
// "img/", the photo's folder.
TEST_F(EditorDropTest, EntriesGoInAtTheCaretInOrder) {
    page.editor->setSelStart(4);
    dropFilesOnActiveEditor(urls({"a.htm", "img/photo.jpg", "notes.txt"}));
    EXPECT_EQ(page.text(), QStringLiteral("one <a href=\"a.htm\"><img src=\"img/photo.jpg\" width=\"40\" "
                                          "height=\"30\" /></a>two three"));
    EXPECT_EQ(services().RelativePrefix, QStringLiteral("img/"));
}

// `select(4, 9)` covers "two three", which shows its second argument is a length (4 + 9 = 13, the
// text's end).
TEST_F(EditorDropTest, APageWrapsTheSelectionAndTheCaretFollowsTheEndTag) {
    page.editor->select(4, 9);
    dropFilesOnActiveEditor(urls({"a.htm"}));
    EXPECT_EQ(page.text(), QStringLiteral("one <a href=\"a.htm\">two three</a>"));
    EXPECT_EQ(page.editor->SelStart(), page.text().size());
}

// With `TagCaseUpper` set, the link to the page is upper case, while the style sheet's tag is
// expected in lower case. The caret is expected to stop before "</A>".
TEST_F(EditorDropTest, AnEmptyLinkLeavesTheCaretBetweenItsTags) {
    page.editor->setSelStart(0);
    settings().TagCaseUpper = 1;
    dropFilesOnActiveEditor(urls({"img/style.css", "a.htm"}));
    EXPECT_EQ(page.text(), QStringLiteral("<link rel=\"StyleSheet\" href=\"img/style.css\"><A HREF=\"a.htm\"></A>one two three"));
    EXPECT_EQ(page.editor->SelStart(), page.text().indexOf(QStringLiteral("</A>")));
}

// An untitled page has no folder, so the image's address is its bare name. One click of `Command2`
// still lets the image go in. Once `SaveWarning` is stored as "off", a later drop is expected to
// raise no warning.
TEST_F(EditorDropTest, UntitledPageShowsTheSaveWarningBeforeEachEntry) {
    // The main window puts up the warning; this test has none, so it installs the same dialog.
    setSaveWarningDialog(showSaveWarningDialog);
    page.window->setWindowTitle(QStringLiteral("Untitled:1"));
    int warnings = 0;
    ModalAnswers modals;
    modals.next([&](QDialog &d) {
        ++warnings;
        d.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    });
    dropFilesOnActiveEditor(urls({"notes.txt", "img/photo.jpg"}));
    EXPECT_EQ(warnings, 1);  // the text file is passed over without a warning
    EXPECT_EQ(page.text(), QStringLiteral("<img src=\"photo.jpg\" width=\"40\" height=\"30\" />one two three"));

    SettingsStore::save(Section::Miscellaneous, Key::SaveWarning, QStringLiteral("off"));
    dropFilesOnActiveEditor(urls({"a.htm"}));
    EXPECT_EQ(warnings, 1);
}

// Without `acceptFileDrops` the viewport is not expected to take the events; the drop is sent only
// after the enter event has been accepted.
TEST_F(EditorDropTest, TheEditorTakesFileDrops) {
    acceptFileDrops(page.editor);
    page.editor->setSelStart(0);
    QMimeData data;
    data.setUrls(urls({"a.htm"}));
    // The drag enters first: that makes the editor the drop's target.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.editor->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.editor->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(page.text(), QStringLiteral("<a href=\"a.htm\"></a>one two three"));
}

}  // namespace

#include "support/MenuWindowFixture.h"

namespace {

class EditorDropMenuTest : public MenuWindowTest {};

// The drop goes straight to `RichTextBox1`'s viewport without `acceptFileDrops`, so the window
// built by `savedPage` must already take file drops. The expected text puts the link before "x".
TEST_F(EditorDropMenuTest, EveryPageEditorTakesFileDrops) {
    Form2 *w = savedPage(QStringLiteral("page.htm"), QStringLiteral("|x"));
    QFile(dir.filePath(QStringLiteral("b.css"))).open(QIODevice::WriteOnly);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("b.css")))});
    QWidget *target = w->RichTextBox1->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(w->RichTextBox1->Text(), QStringLiteral("<link rel=\"StyleSheet\" href=\"b.css\">x"));
}

}  // namespace
