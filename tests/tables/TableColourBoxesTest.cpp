#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "tables/HTMLTable.h"
#include "tables/TableFixture.h"
#include "tables/TableSizeForm.h"
#include "tables/frmTableChange.h"

namespace {

// Colours as people type them: each is taken whole and written as typed.
const char *const kWholeColours[] = {"#ff0000", "fuchsia", "rgb(1,2,3)", "#ffeecc"};

// Types into a box key by key, as a user does (a length limit would drop the last keys).
void typeKeys(QObject &d, const char *box, const QString &text) {
    QLineEdit *e = child<QLineEdit>(d, box);
    e->clear();
    QTest::keyClicks(e, text);
}

// The two ways of sizing a table: the wizard's colour page (its border set on the page before)
// and the one-page form with its border ticked.
struct ColourPage {
    const char *what;
    const char *setting;  // the beginner's wizard switch
    void (*open)(TableSizeForm &);
    const char *boxes[4];
    const char *ok;
    const char *attributes[4];
};
const ColourPage kColourPages[] = {
    {"wizard", "on",
     [](TableSizeForm &f) {
         type(f, "Text9", "1");
         type(f, "Text10", "1");
         click(f, "Command7");
         typeCombo(f, "cmbBorderSize", "2");
         click(f, "Command3");
         click(f, "Command4");
     },
     {"Text4", "Text5", "Text7", "Text8"},
     "Command1",
     {" BGCOLOR", " BORDERCOLOR", " BORDERCOLORLIGHT", " BORDERCOLORDARK"}},
    {"form", "off",
     [](TableSizeForm &f) {
         f.Check2->setChecked(true);
         type(f, "Text13", "2");
     },
     {"Text17", "Text18", "Text19", "Text20"},
     "Command9",
     {" bgcolor", " bordercolor", " bordercolorlight", " bordercolordark"}},
};

TEST(TableColourBoxes, TheSizeDialogsColourBoxesTakeWholeColours) {
    for (const ColourPage &p : kColourPages) {
        for (const char *colour : kWholeColours) {
            TableTest t;
            TableTest::useWizard(p.setting);
            TableSizeForm f;
            f.show();
            p.open(f);
            for (const char *box : p.boxes)
                typeKeys(f, box, colour);
            EXPECT_TRUE(clickAccepts(f, p.ok)) << p.what << " " << colour;
            const TableModel &m = tableModel();
            const QString value = QStringLiteral("=\"%1\"").arg(colour);
            const QString written[] = {m.TableBgColorAttribute, m.TableBorderColorAttribute, m.TableBorderColorLightAttribute,
                                       m.TableBorderColorDarkAttribute};
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(written[i], p.attributes[i] + value) << p.what;
        }
    }
}

// The cell dialog's colours and the editor's font colour reach the page whole when the editor is done.
TEST(TableColourBoxes, TheCellColoursAndTheFontColourReachThePageWhole) {
    for (const char *colour : kWholeColours) {
        TableTest t(page("<P>Before</P>|<P>After</P>"));
        settings().TagCaseUpper = 0;
        tableModel().TableRows = 2;
        tableModel().TableColumns = 2;
        tableModel().TableBorderAttribute = " BORDER=\"1\"";
        HTMLTable editor;
        editor.show();
        editor.Grid1->setCurrentCellAt(1, 1);
        editor.Text7->setText("x");
        typeKeys(editor, "txtFontColor", colour);
        {
            frmTableChange d(editor.Grid1, &editor);
            d.show();
            for (const char *box : {"txtBackgroundColor", "txtBorderColor", "txtBorderHighlight", "txtBorderShadow"})
                typeKeys(d, box, colour);
            EXPECT_TRUE(clickAccepts(d, "cmdOK")) << colour;
        }
        EXPECT_TRUE(clickAccepts(editor, "Command1")) << colour;
        const QString value = QStringLiteral("=\"%1\"").arg(colour);
        const QString text = t.doc.text();
        for (const char *attribute : {"bgcolor", "bordercolor", "bordercolorlight", "bordercolordark"})
            EXPECT_TRUE(text.contains(QString(" ") + attribute + value))
                << colour << " " << attribute << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains("<font color" + value + ">x</font>")) << colour << "\n" << text.toStdString();
    }
}

}  // namespace
