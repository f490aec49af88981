#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "dialogs/text/frmFindReplace.h"
#include "document/DocumentTable.h"
#include "platform/LongWork.h"
#include "services/Settings.h"
#include "support/MenuWalkFixture.h"
#include "support/UserKeys.h"

// Replace All and then Undo, as a user does them on a coloured page: the page comes back as it
// was, its colours too.
namespace {

class ReplaceAllUndo : public MenuWalkTest {
protected:
    void TearDown() override {
        if (frmFindReplace *w = frmFindReplace::current())
            w->close();
        MenuWalkTest::TearDown();
    }
    // File > Open of a page, coloured as it opens.
    Form2 *openPage(const QByteArray &bytes) {
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        dialogs.openAnswers << QStringList{path};
        frame->findChild<QAction *>(QStringLiteral("FileOpen"))->trigger();
        EXPECT_TRUE(QTest::qWaitFor([] { return !LongWork::any(); }, 60000));
        return activeForm2();
    }
    // Every character's colour and weight.
    static QList<QPair<qint32, bool>> colours(RichTextBox *editor) {
        QList<QPair<qint32, bool>> out;
        for (int i = 0; i < editor->textLength(); ++i)
            out.append({editor->colorAt(i), editor->boldAt(i)});
        return out;
    }
};

// Occurrences far apart (each replaced in place) and close together (their stretch written again
// in one piece), in the tags and in the text between.
struct UndoCase {
    const char *what, *find, *replacement;
};
const UndoCase kUndoCases[] = {
    {"a tag name, far apart", "td", "th"},
    {"a word of the text, close together", "km", "miles"},
    {"a tag's end and the text after it", "td>D", "td><b>D"},
};

TEST_F(ReplaceAllUndo, UndoBringsBackThePageAndItsColours) {
    settings().ColorTagsOn = 1;
    settings().HTMLTagColor = 0x800000;
    settings().TableTagColor = 0x008000;
    settings().CommentTagColor = 0x808080;
    settings().QuoteTagColor = 0x000080;
    QByteArray page = "<html>\r\n<head><title>Trips</title><!-- kept --></head>\r\n<body bgcolor=\"#ffffff\">\r\n<table>\r\n";
    for (int i = 0; i < 40; ++i)
        page += "<tr><td>Day " + QByteArray::number(i) + "</td><td>" + QByteArray::number(i % 7) + " km</td></tr>\r\n";
    page += "</table>\r\n</body>\r\n</html>\r\n";
    for (const UndoCase &c : kUndoCases) {
        SCOPED_TRACE(c.what);
        Form2 *form = openPage(page);
        ASSERT_NE(form, nullptr);
        RichTextBox *editor = form->RichTextBox1;
        const QString text = editor->Text();
        const auto before = colours(editor);
        ASSERT_NE(before.first().first, before.at(text.indexOf("Trips")).first) << "the page is coloured";

        // Edit > Find/Replace..., the Replace tab, Replace All.
        editor->setSelStart(0);
        item(form, QStringLiteral("mnuSFind"))->trigger();
        frmFindReplace *w = frmFindReplace::current();
        ASSERT_NE(w, nullptr);
        w->findChild<QTabBar *>(QStringLiteral("TabStrip1"))->setCurrentIndex(1);
        w->findChild<QLineEdit *>(QStringLiteral("txtFind"))->setText(QString::fromLatin1(c.find));
        w->findChild<QLineEdit *>(QStringLiteral("txtReplace"))->setText(QString::fromLatin1(c.replacement));
        w->findChild<QPushButton *>(QStringLiteral("cmdReplaceAll"))->click();
        ASSERT_NE(editor->Text(), text);
        w->close();

        // Ctrl+Z in the page, through the main window's keys.
        frame->activateWindow();
        ASSERT_TRUE(waitUntilActive(frame));
        editor->setFocus();
        ASSERT_TRUE(typeKey(Qt::Key_Z, Qt::ControlModifier));
        ASSERT_EQ(editor->Text(), text);
        const auto after = colours(editor);
        int wrong = 0, first = -1;
        for (int i = 0; i < after.size(); ++i)
            if (after[i] != before[i] && wrong++ == 0)
                first = i;
        EXPECT_EQ(wrong, 0) << "first at " << first;
        // A few places by name: a tag, the text, a comment, the last tag.
        for (const char *at : {"<title>", "Trips", "<!-- kept -->", "Day 3", " km", "</html>"}) {
            const int pos = int(text.indexOf(QLatin1String(at)));
            EXPECT_EQ(after.at(pos), before.at(pos)) << at;
        }
        closePages();
    }
}

}  // namespace
