#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "services/NewPageState.h"
#include "styles/BGCOLOR.h"
#include "styles/Metatags.h"
#include "styles/PageMetaTags.h"
#include "support/ReaderGrowth.h"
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

// The dialog copies the page, lays out the BODY line and writes the tag back whatever the tag
// holds: some 60 ns a character, against the few a reader of a tag alone spends. Over a small page
// of 50,000 characters that hid a comparison of each attribute with every 1024th before it; eight
// times the page shows it.
constexpr int kDialogSmallChars = 400000;

const PageReader kReaders[] = {
    {"Web Page Properties",
     [](const QString &page, const MeasuredPart &measured) { pageProperties(page, measured, [](BGCOLOR &) {}); },
     kDialogSmallChars},
    {"META Tags", [](const QString &page, const MeasuredPart &measured) { pageProperties(page, measured, typeDescription); },
     kDialogSmallChars},
};

class PageReadersGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PageReadersGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(std::get<0>(GetParam()), std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Styles, PageReadersGrowth, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

}  // namespace
