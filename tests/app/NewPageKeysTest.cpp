#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

#include "ProgramOnScreen.h"

// A page File > New makes takes the keyboard: letters typed as its list closes, or once the page
// is up, go into it, where its caret stands. The page is saved under a name of its own (Save As),
// and the file tells where the letters went.
namespace {

const QString kTemplates = QStringLiteral("Templates");

struct NewPageRow {
    const char *name;
    // Keys given in the template list, once it has the keyboard: the page's choice and Return.
    const char *choice;
    // Whether the letters come in the same burst as that Return, before the page is up.
    bool atOnce;
    // What the saved page holds around the letters.
    const char *around;
};

void PrintTo(const NewPageRow &row, std::ostream *out) { *out << row.name; }

// The built-in page puts its caret on the line after its BODY tag; a template's page opens with
// the caret at its top.
const NewPageRow kNewPageRows[] = {
    {"BuiltInPageTypedAtOnce", "Return", true, "<body>\r\nxyz\r\n"},
    {"BuiltInPageTypedOnceUp", "Return", false, "<body>\r\nxyz\r\n"},
    {"TemplatePageTypedOnceUp", "Down Return", false, "xyz<"},
};

class NewPageKeys : public ::testing::TestWithParam<NewPageRow> {
protected:
    ProgramOnScreen program;
};

TEST_P(NewPageKeys, LettersTypedAfterFileNewGoIntoTheNewPage) {
    const NewPageRow &row = GetParam();
    ASSERT_TRUE(program.start(program.writePage(QStringLiteral("small.html"), pageWith("Small", "<P>Hello</P>\r\n"))));
    ASSERT_TRUE(program.keys(50, keyNames("alt+f n")));
    ASSERT_TRUE(program.waitForActive(kTemplates, QStringLiteral("the template list to have the keyboard")));
    const QStringList letters = keyNames("x y z");
    if (row.atOnce) {
        ASSERT_TRUE(program.keys(50, keyNames(row.choice) + letters));
        ASSERT_TRUE(program.waitForMainAlone(QStringLiteral("the new page")));
    } else {
        ASSERT_TRUE(program.keys(50, keyNames(row.choice)));
        ASSERT_TRUE(program.waitForMainAlone(QStringLiteral("the new page")));
        program.reactionTime();
        ASSERT_TRUE(program.keys(50, letters));
    }
    ASSERT_TRUE(program.saveAs(QStringLiteral("new.html")));
    const QByteArray bytes = fileBytes(program.pagePath(QStringLiteral("new.html")));
    EXPECT_EQ(bytes.count("xyz"), 1) << bytes.toStdString() << "\n" << program.history().toStdString();
    EXPECT_TRUE(bytes.contains(row.around)) << bytes.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, NewPageKeys, ::testing::ValuesIn(kNewPageRows),
                         [](const ::testing::TestParamInfo<NewPageRow> &info) { return std::string(info.param.name); });

}  // namespace
