#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

#include "services/NewPageState.h"
#include "styles/ActiveStyleSheet.h"
#include "styles/BGCOLOR.h"
#include "styles/Metatags.h"
#include "styles/PageMetaTags.h"
#include "styles/StyleDialogs.h"
#include "styles/frmCSSManager.h"
#include "support/PeakMemory.h"
#include "support/ReaderGrowth.h"
#include "support/ReadingWork.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

// Insert > Web Page Properties on the page; `inDialog` does what the user does before OK.
void pageProperties(const QString &page, const MeasuredPart &measured, const std::function<void(BGCOLOR &)> &inDialog) {
    CleanTestDocument doc(page);
    resetNewPageStateForTest();
    resetMetaTagStringsForTest();
    ScriptedPrompts prompts;
    measured([&] {
        BGCOLOR d;
        inDialog(d);
        EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    });
}

// META Tags... opened from Web Page Properties, a new description typed and confirmed.
void typeDescription(BGCOLOR &d) {
    QTimer::singleShot(0, [] {
        auto *m = qobject_cast<Metatags *>(QApplication::activeModalWidget());
        ASSERT_TRUE(m);
        m->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("A new description"));
        m->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    d.findChild<QPushButton *>(QStringLiteral("cmdMetaTags"))->click();
}

const PageReader kReaders[] = {
    {"Web Page Properties",
     [](const QString &page, const MeasuredPart &measured) { pageProperties(page, measured, [](BGCOLOR &) {}); }},
    {"META Tags", [](const QString &page, const MeasuredPart &measured) { pageProperties(page, measured, typeDescription); }},
};

// The dialog copies the page, lays out the BODY line and writes the tag back whatever the tag
// holds: some 60 ns a character, against the few a reader of the tag alone spends. Over a small
// page of 50,000 characters that hid a comparison of each BODY attribute with every 1024th before
// it; the BODY tag's own shape is read again over a small page eight times as large. Only that
// shape: over 51 million characters of lines ended by lone CRs the editor's layout alone grows
// past the bound.
constexpr int kDialogSmallChars = 400000;
const PageReader kReadersOfLargerPages[] = {
    {"Web Page Properties, larger pages", kReaders[0].read, kDialogSmallChars},
    {"META Tags, larger pages", kReaders[1].read, kDialogSmallChars},
};
HostileShape bodyTagShape() {
    const HostileShape *shape = hostileShapeNamed("one BODY tag of many attributes");
    if (!shape)
        qFatal("The hostile pages have no BODY tag of many attributes");
    return *shape;
}

// A reader that compares each rule with every one before it spends most of its work on that
// already over a small page of the usual size, where a sheet holds thousands of rules: the middle
// page then comes out just over the bound, and the large page takes many minutes to say more.
// Over a small page of some hundreds of rules the large page tells it in seconds.
constexpr int kSheetSmallChars = 12500;
// The Style Manager opened over the page's STYLE block, closed with OK and nothing changed.
const PageReader kStyleManager{"the Style Manager", [](const QString &page, const MeasuredPart &measured) {
                                   CleanTestDocument doc(page);
                                   measured([] {
                                       QTimer::singleShot(0, [] {
                                           auto *m = qobject_cast<frmCSSManager *>(QApplication::activeModalWidget());
                                           ASSERT_TRUE(m);
                                           m->cmdOK->click();
                                       });
                                       showStyleManager(1);
                                   });
                               },
                               kSheetSmallChars};

// A STYLE block written so that it is many rules, or one rule or selector that never ends.
QString inStyleBlock(const QString &sheet) {
    return "<html><head><style>\r\n" + sheet + "\r\n</style></head><body>x</body></html>";
}
const HostileShape kStyleSheets[] = {
    {"many rules", [](int n) { return inStyleBlock(hostilePages::filled(".c%1 {color: red; margin: 0}\r\n", n)); }},
    {"many rules of one selector", [](int n) { return inStyleBlock(hostilePages::filled("P {color: red}\r\n", n)); }},
    {"many rules of no selector", [](int n) { return inStyleBlock(hostilePages::filled("{color: red}\r\n", n)); }},
    {"one rule of many declarations", [](int n) { return inStyleBlock("p {" + hostilePages::filled("color: red; ", n) + "}"); }},
    {"a rule that never closes", [](int n) { return inStyleBlock("p {" + hostilePages::filled("color: red; ", n)); }},
    {"a long selector", [](int n) { return inStyleBlock(hostilePages::filled("div p ", n) + "{color: red}"); }},
    {"many closing braces", [](int n) { return inStyleBlock("p {color: red}" + hostilePages::filled("}", n)); }},
};

// The page dialogs' reading of a page a piece at a time, over pages it reads to their end: its
// window re-read from the page's start at each piece would grow as the square of the page. Read
// over pages of some millions of characters, past where a reader that widens its window up to a
// cap of some millions re-reads the page at each further piece.
constexpr int kWholePageSmallChars = 1 << 20;
const PageReader kHeadReader{"the page read a piece at a time",
                             [](const QString &page, const MeasuredPart &measured) {
                                 const TextPieces pieces = [&page](int pos, int atLeast, int *start) {
                                     *start = pos;
                                     return page.mid(pos, qMax(1, atLeast));
                                 };
                                 measured([&] { EXPECT_FALSE(readPageHead(pieces, int(page.size())).tags.body); });
                             },
                             kWholePageSmallChars};
const HostileShape kPagesReadWhole[] = {
    {"no BODY tag",
     [](int n) { return "<html><head><title>t</title></head>\r\n" + hostilePages::filled("<p>Some <b>words</b> of a page.</p>\r\n", n); }},
    {"a comment never closed before the BODY tag",
     [](int n) { return "<html><head><title>t</title><!-- " + hostilePages::filled("<p>Some <b>words</b>.</p>\r\n", n) + "<body>"; }},
    {"a script never closed before the BODY tag",
     [](int n) { return "<html><head><script>" + hostilePages::filled("a = '<b>' + 1;\r\n", n) + "<body>"; }},
    {"a script escaped and never closed before the BODY tag",
     [](int n) { return "<html><head><script><!-- <script>" + hostilePages::filled("a = '</b>' - 1;\r\n", n) + "<body>"; }},
    {"a style never closed before the BODY tag",
     [](int n) { return "<html><head><style>" + hostilePages::filled("p { color: red } </p>\r\n", n) + "<body>"; }},
    {"a textarea never closed before the BODY tag",
     [](int n) {
         return "<html><head><title>t</title></head><textarea>" + hostilePages::filled("<p>Some <b>words</b>.</p>\r\n", n) + "<body>";
     }},
    {"a start tag left open in a quoted value before the BODY tag",
     [](int n) { return "<html><head><title>t</title></head><p title=\"" + hostilePages::filled("<p>Some <b>words</b>.</p>\r\n", n) + "<body>"; }},
    {"a CDATA section never closed before the BODY tag",
     [](int n) {
         return "<html><head><title>t</title></head><svg><![CDATA[" + hostilePages::filled("x = a < b && c;\r\n", n) + "<body>";
     }},
};

// The same reading holds a window of the page and the pieces it is made of, and what it shows:
// over a comment, a script or raw text the page never closes, no more. One that holds all of it,
// to read it again with more of the page after it, holds about as much as the page again. Read
// over pages of 16 and 128 million characters.
constexpr int kLargePagesChars[] = {16 << 20, 128 << 20};
constexpr qint64 kHeldWhateverThePage = 16 << 20;  // bytes: the window, its pieces and the heap's slack
constexpr int kPagePartHeld = 16;                   // at most a 16th of the page's own memory more

class PageHeadMemory : public ::testing::TestWithParam<HostileShape> {};

TEST_P(PageHeadMemory, HoldsLittleOfThePage) {
    for (const int chars : kLargePagesChars) {
        const QString page = GetParam().page(chars);
        const qint64 held = peakExtraBytesOf([&] { kHeadReader.read(page, [](const std::function<void()> &reading) { reading(); }); });
        if (held < 0)
            GTEST_SKIP() << "the peak memory is not told here";
        const qint64 pageBytes = page.size() * qint64(sizeof(QChar));
        EXPECT_LE(held, pageBytes / kPagePartHeld + kHeldWhateverThePage)
            << GetParam().what << ": " << chars << " characters (" << pageBytes << " bytes) read holding " << held << " bytes more";
    }
}

class PageReadersGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PageReadersGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(std::get<0>(GetParam()), std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Styles, PageReadersGrowth, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);
INSTANTIATE_TEST_SUITE_P(StylesBodyTag, PageReadersGrowth,
                         ::testing::Combine(::testing::ValuesIn(kReadersOfLargerPages), ::testing::Values(bodyTagShape())), growthCaseName);

INSTANTIATE_TEST_SUITE_P(PageReadWhole, PageReadersGrowth,
                         ::testing::Combine(::testing::Values(kHeadReader), ::testing::ValuesIn(kPagesReadWhole)), growthCaseName);

INSTANTIATE_TEST_SUITE_P(PageReadWhole, PageHeadMemory, ::testing::ValuesIn(kPagesReadWhole),
                         [](const ::testing::TestParamInfo<HostileShape> &info) {
                             return growthCaseName({{kHeadReader, info.param}, info.index});
                         });

// HyperLink and the style dialogs read a page only as far as its BODY tag: their reading costs the
// same on pages of 1, 10 and 100 million characters with the BODY tag where pages have it, read
// a piece at a time. One that went on past the BODY tag to the page's end cost a hundred times as
// much on the largest.
TEST(PageReadUpToBody, CostsTheSameWhateverFollowsTheBodyTag) {
    const auto pageOf = [](int chars) {
        return "<html><head><title>t</title><style>p { color: red }</style></head>\r\n<body>\r\n" +
               hostilePages::filled("<p>Some <b>words</b> of a <a href=\"x.htm\">page</a>.</p>\r\n", chars) + "</body></html>";
    };
    ReadingWork work;
    // The least of a few readings: a load slows some, none makes one cheaper than its work.
    const auto workOf = [&work](const QString &page) {
        const TextPieces pieces = [&page](int pos, int atLeast, int *start) {
            *start = pos;
            return page.mid(pos, qMax(1, atLeast));
        };
        qint64 least = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            work.start();
            const QString sheet = pageStyleSheetText(pieces, int(page.size()));
            least = std::min(least, work.spent());
            EXPECT_EQ(sheet, QStringLiteral("p { color: red }"));
        }
        return least;
    };
    // Instructions or ns of CPU time: below this two readings differ by chance.
    constexpr qint64 kLeastTold = 1000000;
    const qint64 small = std::max(workOf(pageOf(1 << 20)), kLeastTold);
    for (const int millions : {10, 100}) {
        const qint64 large = workOf(pageOf(millions << 20));
        EXPECT_LE(large, 4 * small) << millions << " million characters: " << large << " against " << small
                                    << (work.countsInstructions() ? " instructions" : " ns of CPU time");
    }
}

INSTANTIATE_TEST_SUITE_P(StyleManager, PageReadersGrowth,
                         ::testing::Combine(::testing::Values(kStyleManager), ::testing::ValuesIn(kStyleSheets)), growthCaseName);

}  // namespace
