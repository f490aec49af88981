/*
 * Table-driven checks of the free functions that turn what a user typed into table counts and into
 * the attribute strings kept on a TableModel. Each count case is fed to four readers (the limit
 * check, the wizard's acceptance, the wizard's stored count and the one-page form's reading), so
 * one row shows how the presentations differ on the same text. The wizard and form cases first
 * fill every string with "stale", so an expected empty string proves the store call overwrote it.
 * The last test checks which strings opening a table empties.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/TestDocument.h"  // PrintTo: texts shown with their line breaks
#include "tables/TableModel.h"
#include "tables/TableSizeModel.h"

namespace {

// ---- Counts ----

struct CountCase {
    // The text exactly as typed into a count box, including blanks and trailing letters.
    const char *typed;
    bool overLimit;
    bool wizardAccepts;
    // The stored count is one more than the typed value, e.g. "3" gives 4 and "12abc" gives 13;
    // fractions and negatives keep the exact values listed below.
    int stored;          // storedTableCount
    // Stored means the form takes the count; Refused and TooMany carry no count, so formStored is
    // 0 for them.
    FormCount::Kind form;
    int formStored;      // readFormCount when Stored
};
// The rows cover the empty box, letters, zero, negatives, halves, padding, trailing letters and
// both limits: the form turns the count down from "51", while countOverLimit only fires from
// "101".
const CountCase kCounts[] = {
    {"", false, false, 1, FormCount::Stored, 11},
    {"abc", false, false, 1, FormCount::Stored, 11},  // the form reads no number as an empty box
    {"0", false, false, 1, FormCount::Stored, 11},
    {"-2", false, false, -1, FormCount::Refused, 0},
    {"-3", false, false, -2, FormCount::Refused, 0},
    {"0.4", false, false, 1, FormCount::Refused, 0},
    {"0.5", false, false, 2, FormCount::Refused, 0},
    {"1", false, true, 2, FormCount::Stored, 2},
    {"1.5", false, true, 2, FormCount::Stored, 2},
    {"2.5", false, true, 4, FormCount::Stored, 4},
    {"3", false, true, 4, FormCount::Stored, 4},
    {" 3 ", false, true, 4, FormCount::Stored, 4},
    {"12abc", false, false, 13, FormCount::Refused, 0},
    {"50", false, true, 51, FormCount::Stored, 51},
    {"51", false, true, 52, FormCount::TooMany, 0},
    {"100", false, true, 101, FormCount::TooMany, 0},
    {"101", true, true, 102, FormCount::TooMany, 0},
    {"150", true, true, 151, FormCount::TooMany, 0},
};

TEST(TableSizeModel, ReadsCountBoxesAsEachPresentationDoes) {
    for (const CountCase &c : kCounts) {
        EXPECT_EQ(countOverLimit(c.typed), c.overLimit) << c.typed;
        EXPECT_EQ(wizardCountAccepted(c.typed), c.wizardAccepts) << c.typed;
        EXPECT_EQ(storedTableCount(c.typed), c.stored) << c.typed;
        const FormCount f = readFormCount(c.typed);
        EXPECT_EQ(f.kind, c.form) << c.typed;
        // The stored count is compared only for Stored, because the other kinds leave it undefined
        // for this test.
        if (c.form == FormCount::Stored) {
            EXPECT_EQ(f.stored, c.formStored) << c.typed;
            EXPECT_GE(f.stored, 2) << c.typed;  // never a table without rows
        }
    }
}

// ---- The wizard's strings ----

struct Strings {
    // The eleven strings in the order stringsOf copies them; a brace list in a case that names
    // fewer leaves the rest empty, which is what most cases expect.
    QString border, spacing, padding, width, height, bg, borderColor, light, dark, caption, align;
};
Strings stringsOf(const TableModel &m) {
    return {m.TableBorderAttribute,      m.TableCellSpacingAttribute,     m.TableCellPaddingAttribute,
            m.TableWidthAttribute,       m.TableHeightAttribute,          m.TableBgColorAttribute,
            m.TableBorderColorAttribute, m.TableBorderColorLightAttribute, m.TableBorderColorDarkAttribute,
            m.TableCaption,              m.TableCaptionAlign};
}
// Compares field by field rather than as a whole, so a failure names the one string that differs
// and carries the case's description.
void expectStrings(const TableModel &m, const Strings &e, const char *what) {
    const Strings s = stringsOf(m);
    EXPECT_EQ(s.border, e.border) << what;
    EXPECT_EQ(s.spacing, e.spacing) << what;
    EXPECT_EQ(s.padding, e.padding) << what;
    EXPECT_EQ(s.width, e.width) << what;
    EXPECT_EQ(s.height, e.height) << what;
    EXPECT_EQ(s.bg, e.bg) << what;
    EXPECT_EQ(s.borderColor, e.borderColor) << what;
    EXPECT_EQ(s.light, e.light) << what;
    EXPECT_EQ(s.dark, e.dark) << what;
    EXPECT_EQ(s.caption, e.caption) << what;
    EXPECT_EQ(s.align, e.align) << what;
}

// Every string of the model holding something, as a previous table would leave it.
void fillStale(TableModel &m) {
    // Writing into all eleven members means a string the store call forgets to set shows up as
    // "stale" instead of passing as empty.
    for (QString *s : {&m.TableBorderAttribute, &m.TableCellSpacingAttribute, &m.TableCellPaddingAttribute,
                       &m.TableWidthAttribute, &m.TableHeightAttribute, &m.TableBgColorAttribute,
                       &m.TableBorderColorAttribute, &m.TableBorderColorLightAttribute,
                       &m.TableBorderColorDarkAttribute, &m.TableCaption, &m.TableCaptionAlign})
        *s = "stale";
}

struct WizardCase {
    const char *what;
    // Filled by position; as the cases read, the order is rows, columns, caption, caption
    // location, border, width, height, spacing, padding, background and the three border colours.
    TableWizardChoices choices;
    // True asks for upper-case tags; attribute names stay upper case either way, and only the
    // caption tag follows this flag.
    bool upper;
    Strings expected;
};

// The first case shows that a border of "0" drops the three border colours, while " 3 " and "3px"
// keep them; colours without a leading # gain one.
const WizardCase kWizardCases[] = {
    {"border left at 0", {"3", "4", "", "", "0", "", "", "", "", "", "FF0000", "00FF00", "0000FF"}, true,
     {" BORDER=\"0\""}},
    {"border 3 with blanks, colours",
     {"3", "4", "", "", " 3 ", "", "", "", "", "FFCC00", "FF0000", "00FF00", "0000FF"}, true,
     {" BORDER=\"3\"", "", "", "", "", " BGCOLOR=\"#FFCC00\"", " BORDERCOLOR=\"#FF0000\"", " BORDERCOLORLIGHT=\"#00FF00\"",
      " BORDERCOLORDARK=\"#0000FF\""}},
    {"border 3px counts as a border", {"3", "4", "", "", "3px", "", "", "", "", "", "", "", "000000"}, true,
     {" BORDER=\"3px\"", "", "", "", "", "", "", "", " BORDERCOLORDARK=\"#000000\""}},
    {"sizes and spacing, names upper case in lower-case mode",
     {"3", "4", "", "", "0", "80%", "200", "2", "5", "", "", "", ""}, false,
     {" BORDER=\"0\"", " CELLSPACING=\"2\"", " CELLPADDING=\"5\"", " WIDTH=\"80%\"", " HEIGHT=\"200\""}},
    {"caption above", {"1", "1", "Sales", "Above the table", "0", "", "", "", "", "", "", "", ""}, true,
     {" BORDER=\"0\"", "", "", "", "", "", "", "", "", "\r\n<CAPTION ALIGN=\"Top\">Sales</CAPTION>", " ALIGN=\"Top\""}},
    {"caption below in lower-case mode: the placement lower-cased too",
     {"1", "1", "Sales", "Below the table", "0", "", "", "", "", "", "", "", ""}, false,
     {" BORDER=\"0\"", "", "", "", "", "", "", "", "", "\r\n<caption align=\"bottom\">Sales</caption>",
      " ALIGN=\"Bottom\""}},
    {"location typed as Top gives no placement",
     {"1", "1", "Sales", "Top", "0", "", "", "", "", "", "", "", ""}, true,
     {" BORDER=\"0\"", "", "", "", "", "", "", "", "", "\r\n<CAPTION>Sales</CAPTION>"}},
    {"a quote typed into a width cannot end the attribute",
     {"1", "1", "", "", "0", "5\"0", "", "", "", "", "", "", ""}, true,
     {" BORDER=\"0\"", "", "", " WIDTH=\"5&quot;0\""}},
    {"nor an angle bracket the tag", {"1", "1", "", "", "0", "<5>", "", "", "", "", "", "", ""}, true,
     {" BORDER=\"0\"", "", "", " WIDTH=\"&lt;5&gt;\""}},
    {"colours typed with their # or as names are written as typed",
     {"1", "1", "", "", "2", "", "", "", "", "#E0E0FF", "navy", "", ""}, true,
     {" BORDER=\"2\"", "", "", "", "", " BGCOLOR=\"#E0E0FF\"", " BORDERCOLOR=\"navy\""}},
};

// A fresh model per case, filled with stale strings, so no case leans on what the previous one
// stored.
TEST(TableSizeModel, TheWizardBuildsEveryTableString) {
    for (const WizardCase &c : kWizardCases) {
        auto m = std::make_unique<TableModel>();
        fillStale(*m);
        storeWizardChoices(*m, c.choices, c.upper);
        expectStrings(*m, c.expected, c.what);
    }
}

// Rows and columns are each stored one above the typed count, matching storedTableCount: "2.5"
// becomes 4 and "1.5" becomes 2.
TEST(TableSizeModel, TheWizardStoresEachCountPlusOne) {
    auto m = std::make_unique<TableModel>();
    storeWizardChoices(*m, {"3", "4"}, true);
    EXPECT_EQ(m->TableRows, 4);
    EXPECT_EQ(m->TableColumns, 5);
    storeWizardChoices(*m, {"2.5", "1.5"}, true);
    EXPECT_EQ(m->TableRows, 4);
    EXPECT_EQ(m->TableColumns, 2);
}

// ---- The one-page form's strings ----

struct FormCase {
    const char *what;
    TableFormChoices choices;
    bool upper;
    Strings expected;
};

// Builds a TableFormChoices from defaults and lets the lambda set only the fields its case needs.
TableFormChoices form(std::function<void(TableFormChoices &)> set) {
    TableFormChoices c;
    set(c);
    return c;
}

// Unlike the wizard, the form writes a bare upper-case BORDER for a checked box with no size and
// drops the size and border colours when the box is unchecked, though the background stays. It
// keeps the placement's capital in lower-case mode and stores an alignment even when the caption
// is empty.
const FormCase kFormCases[] = {
    {"nothing chosen", {}, true, {}},
    {"border checked with an empty size: bare and upper case", form([](auto &c) { c.border = true; }), false,
     {" BORDER"}},
    {"border size and colours follow the tag case",
     form([](auto &c) {
         c.border = true;
         c.borderSize = "2";
         c.borderColor = "FF0000";
         c.borderColorLight = "00FF00";
         c.borderColorDark = "0000FF";
     }),
     false,
     {" border=\"2\"", "", "", "", "", "", " bordercolor=\"#FF0000\"", " bordercolorlight=\"#00FF00\"",
      " bordercolordark=\"#0000FF\""}},
    {"border unchecked after colours were picked",
     form([](auto &c) {
         c.borderSize = "2";
         c.borderColor = "FF0000";
         c.bgColor = "FF0000";
     }),
     true, {"", "", "", "", "", " BGCOLOR=\"#FF0000\""}},
    {"sizes and spacing",
     form([](auto &c) {
         c.width = "50%";
         c.height = "300";
         c.cellSpacing = "1";
         c.cellPadding = "6";
     }),
     true, {"", " CELLSPACING=\"1\"", " CELLPADDING=\"6\"", " WIDTH=\"50%\"", " HEIGHT=\"300\""}},
    {"caption below in lower-case mode keeps the placement's capital",
     form([](auto &c) {
         c.caption = "Sales";
         c.alignBottom = true;
     }),
     false,
     {"", "", "", "", "", "", "", "", "", "\r\n<caption align=\"Bottom\">Sales</caption>", " align=\"Bottom\""}},
    {"align top chosen, then the caption emptied",
     form([](auto &c) { c.alignTop = true; }), true, {"", "", "", "", "", "", "", "", "", "", " ALIGN=\"Top\""}},
};

TEST(TableSizeModel, TheFormBuildsEveryTableString) {
    for (const FormCase &c : kFormCases) {
        auto m = std::make_unique<TableModel>();
        fillStale(*m);
        // Rows and columns are passed in as already stored counts; 11 is stored unchanged, as the
        // check below shows.
        storeFormChoices(*m, 11, 11, c.choices, c.upper);
        expectStrings(*m, c.expected, c.what);
        EXPECT_EQ(m->TableRows, 11) << c.what;
    }
}

// Only the border, background and three border-colour strings are emptied; spacing, padding, sizes
// and caption keep what the previous table left.
TEST(TableSizeModel, OpeningEmptiesTheBorderAndColourStringsOnly) {
    auto m = std::make_unique<TableModel>();
    fillStale(*m);
    clearTableColorAttributes(*m);
    expectStrings(*m, {"", "stale", "stale", "stale", "stale", "", "", "", "", "stale", "stale"}, "load");
}

}
