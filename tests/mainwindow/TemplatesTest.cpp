/*
 * Tests the Templates dialog reached through documentFilesHooks().templatesDialog(), over the
 * StartDialogsTest fixture that gives each test its own program folder and scripted message boxes.
 * Each test writes files into that folder, queues the dialog's answer with whenDialogShows before
 * the call that shows it, then checks which page, if any, came up. A chosen template opens as an
 * untitled page with the template's text, OK with nothing chosen makes the built-in page, and
 * Cancel, reject or close open nothing. Two plain tests check templatePath and the templates found
 * in the program's own folder.
 */
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include "mainwindow/Templates.h"
#include "services/DocumentFilesHooks.h"
#include "support/StartDialogsFixture.h"

namespace {
using TemplatesTest = StartDialogsTest;

// Null when the dialog has no list of that objectName.
QListWidget *fileList(QDialog &d) { return d.findChild<QListWidget *>("File1"); }

// Selects the one entry named exactly `name`. A failed assert returns from this helper only, so
// the caller's lambda goes on.
void choose(QDialog &d, const QString &name) {
    const QList<QListWidgetItem *> found = fileList(d)->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    found.first()->setSelected(true);
}

TEST_F(TemplatesTest, ListsTheTemplatesOfTheProgramFolderWithNothingChosen) {
    // Only names ending in .plt count, whatever their case: notes.txt has another ending and
    // page.plt.bak does not end in .plt.
    writeProgramFile("Plain.plt", "a");
    writeProgramFile("BIG PAGE.PLT", "b");  // capitals are templates too
    writeProgramFile("notes.txt", "c");
    writeProgramFile("page.plt.bak", "d");
    // The answer has to be queued first, since templatesDialog stays in the dialog's event loop
    // until something closes it.
    whenDialogShows([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), "Templates");
        EXPECT_EQ(d.findChild<QLabel *>("Label1")->text(), "Select a template and click OK to open:");
        QStringList names;
        for (int i = 0; i < fileList(d)->count(); ++i)
            names << fileList(d)->item(i)->text();
        EXPECT_EQ(names, (QStringList{"BIG PAGE.PLT", "Plain.plt"}));
        EXPECT_TRUE(fileList(d)->selectedItems().isEmpty());
        EXPECT_EQ(fileList(d)->selectionMode(), QAbstractItemView::SingleSelection);
        auto *ok = d.findChild<QPushButton *>("Command1");
        EXPECT_EQ(ok->text(), "&OK");
        EXPECT_TRUE(ok->isDefault());
        EXPECT_EQ(d.findChild<QPushButton *>("Command2")->text(), "&Cancel");
        d.reject();
    });
    documentFilesHooks().templatesDialog();
    EXPECT_EQ(shown, QStringList{"Templates"});
    // Rejecting the dialog leaves no document window behind.
    EXPECT_FALSE(AnyDocumentsOpen());
}

TEST_F(TemplatesTest, ATemplateOpensAsAnUntitledPageEachTimeItIsChosen) {
    // The template ends in "\r\n", and the text expected below lacks that last line end.
    writeProgramFile("Article.plt", "<html>\r\n<body>article</body>\r\n</html>\r\n");
    const std::function<void(QDialog &)> ways[] = {
        [](QDialog &d) {
            choose(d, "Article.plt");
            d.findChild<QPushButton *>("Command1")->click();
        },
        [](QDialog &d) {
            auto *item = fileList(d)->item(0);
            // Emits the signal itself rather than a mouse double-click; item 0 is Article.plt, the
            // only template.
            emit fileList(d)->itemDoubleClicked(item);
        },
    };
    QStringList captions;
    for (const auto &chooseIt : ways) {
        whenDialogShows(chooseIt);
        documentFilesHooks().templatesDialog();
        Form2 *page = activeForm2();
        ASSERT_TRUE(page);
        captions << page->windowTitle();
        EXPECT_EQ(page->RichTextBox1->Text(), "<html>\r\n<body>article</body>\r\n</html>");
        // The target path names the template in the program folder, though the page's caption is
        // untitled.
        EXPECT_EQ(services().TargetFilePath, QDir(programDir.path()).filePath("Article.plt"));
        ASSERT_TRUE(documentStateOf(page));
        // A page just made from a template counts as unchanged.
        EXPECT_EQ(documentStateOf(page)->Modified, 0);
    }
    ASSERT_EQ(captions.size(), 2);
    EXPECT_TRUE(captions[0].startsWith("Untitled:")) << captions[0].toStdString();
    EXPECT_TRUE(captions[1].startsWith("Untitled:")) << captions[1].toStdString();
    // Each choice makes a page of its own, with its own untitled caption.
    EXPECT_NE(captions[0], captions[1]);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TemplatesTest, OkWithNothingChosenMakesTheBuiltInPage) {
    writeProgramFile("Article.plt", "article");
    whenDialogShows([](QDialog &d) { d.findChild<QPushButton *>("Command1")->click(); });
    documentFilesHooks().templatesDialog();
    Form2 *page = activeForm2();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->windowTitle().startsWith("Untitled:"));
    EXPECT_TRUE(page->RichTextBox1->Text().contains("</html>", Qt::CaseInsensitive));
    EXPECT_FALSE(page->RichTextBox1->Text().contains("article"));
}

// The list takes the keyboard with no entry drawn as chosen, as none is: Enter makes the built-in
// page, and Down chooses the first template, which Enter then opens.
TEST_F(TemplatesTest, TheKeyboardChoosesWhatTheListShowsChosen) {
    writeProgramFile("Article.plt", "article");
    writeProgramFile("Letter.plt", "letter");
    struct Case {
        const char *name;
        QList<Qt::Key> keys;
        // Article.plt lists before Letter.plt, so one Down reaches "article" and two reach
        // "letter".
        const char *opened;  // a template's text, or nullptr for the built-in page
    };
    const Case cases[] = {
        {"Enter", {Qt::Key_Return}, nullptr},
        {"Down, Enter", {Qt::Key_Down, Qt::Key_Return}, "article"},
        {"Down, Down, Enter", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "letter"},
    };
    for (const Case &c : cases) {
        // `c` is taken by reference, which holds because the answer runs inside templatesDialog in
        // this same turn of the loop.
        whenDialogShows([&c](QDialog &d) {
            QListWidget *list = fileList(d);
            // The list has the keyboard once the window system made the dialog active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d)) << c.name;
            EXPECT_EQ(QApplication::focusWidget(), list) << c.name;
            // No entry carries the mark of the current one, nor the selection's colour.
            EXPECT_FALSE(list->currentIndex().isValid()) << c.name;
            EXPECT_TRUE(list->selectedItems().isEmpty()) << c.name;
            for (const Qt::Key key : c.keys) {
                // Before Enter, the entry the list has as current must also be selected, so what
                // Enter opens is what the list draws as chosen.
                if (key == Qt::Key_Return && list->currentItem())
                    EXPECT_TRUE(list->currentItem()->isSelected()) << c.name;
                // Keys go to the widget with focus, or to the dialog when none has it.
                QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, key);
            }
        });
        documentFilesHooks().templatesDialog();
        Form2 *page = activeForm2();
        ASSERT_TRUE(page) << c.name;
        const QString text = page->RichTextBox1->Text();
        if (c.opened)
            EXPECT_EQ(text, c.opened) << c.name;
        else
            EXPECT_TRUE(text.contains("</html>", Qt::CaseInsensitive)) << c.name << ": " << text.toStdString();
        // Closed so that activeForm2 in the next case is that case's page.
        page->close();
    }
    EXPECT_EQ(shown, (QStringList{"Templates", "Templates", "Templates"}));
}

TEST_F(TemplatesTest, CancelAndEscOpenNothing) {
    writeProgramFile("Article.plt", "article");
    // Cancel after a choice, reject as Esc does, and closing the window.
    const std::function<void(QDialog &)> ways[] = {
        [](QDialog &d) {
            choose(d, "Article.plt");
            d.findChild<QPushButton *>("Command2")->click();
        },
        [](QDialog &d) { d.reject(); },
        [](QDialog &d) { d.close(); },
    };
    for (const auto &closeIt : ways) {
        whenDialogShows(closeIt);
        documentFilesHooks().templatesDialog();
    }
    EXPECT_EQ(shown.size(), 3);
    EXPECT_FALSE(AnyDocumentsOpen());
}

TEST_F(TemplatesTest, ATemplateThatVanishedIsReportedAndTheDialogCloses) {
    writeProgramFile("Gone.plt", "x");
    whenDialogShows([this](QDialog &d) {
        choose(d, "Gone.plt");
        // The file goes after it is listed and chosen, before OK reads it.
        QFile::remove(QDir(programDir.path()).filePath("Gone.plt"));
        d.findChild<QPushButton *>("Command1")->click();
    });
    documentFilesHooks().templatesDialog();
    // The missing file is reported through a message box, and no page and no dialog are left.
    EXPECT_EQ(messages.shown, QStringList{"Document doesn't exist"});
    EXPECT_FALSE(AnyDocumentsOpen());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TemplatesTest, AnEmptyProgramFolderGivesAnEmptyList) {
    whenDialogShows([](QDialog &d) {
        EXPECT_EQ(fileList(d)->count(), 0);
        d.findChild<QPushButton *>("Command1")->click();
    });
    documentFilesHooks().templatesDialog();
    ASSERT_TRUE(activeForm2());
    EXPECT_TRUE(activeForm2()->windowTitle().startsWith("Untitled:"));
}

// A slash is added only when the folder does not end in one: "/opt/pelorin/" and "a.plt" give
// "/opt/pelorin/a.plt".
TEST(TemplatePath, JoinsFolderAndNameWithOneSlash) {
    EXPECT_EQ(templatePath("/", "a.plt"), "/a.plt");
    EXPECT_EQ(templatePath("/opt/pelorin", "a.plt"), "/opt/pelorin/a.plt");
    EXPECT_EQ(templatePath("/opt/pelorin/", "a.plt"), "/opt/pelorin/a.plt");
}

// The templates we ship open as pages of their own.
TEST(ShippedTemplates, ThereAreSomeAndEachIsAPage) {
    // The test's folder is cleared so that programFolder() gives the program's own folder, the one
    // holding the shipped templates.
    setProgramFolderForTest(QString());
    const QStringList names = templateFileNames(programFolder());
    EXPECT_GE(names.size(), 2);
    for (const QString &name : names) {
        QFile file(templatePath(programFolder(), name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray text = file.readAll();
        // Every template has a title and ends its closing html tag with "\r\n".
        EXPECT_TRUE(text.contains("<title>") && text.contains("</html>\r\n")) << name.toStdString();
    }
}
}  // namespace
