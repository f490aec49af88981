/*
 * Runs three page readers (colouring, find-all and Replace All in the editor) over every hostile
 * page from test support. It checks that each reader's work grows in step with the page's size.
 * Each reader receives the page and a measured callback. Document setup happens outside that
 * callback, so only the work passed to it is measured. Combine pairs every reader with every page
 * as one parameterized case, named by growthCaseName.
 */
#include <gtest/gtest.h>

#include "services/ColorizeEditor.h"
#include "services/FindEngine.h"
#include "services/SearchState.h"
#include "services/TextSearch.h"
#include "support/ReaderGrowth.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {

const PageReader kReaders[] = {
    {"colouring",
     [](const QString &page, const MeasuredPart &measured) {
         TestDocument doc(page);
         SettingVariables &s = settings();
         // All four optional colour groups are switched on, so the colouring pass takes each of
         // those branches on the hostile page.
         s.CommentColorTagsOn = s.TableColorTagsOn = s.ASPColorTagsOn = s.QuoteColorTagsOn = 1;
         measured([&] { ColorizeEditor(doc.editor, 0x0000FF, 0x008000, 0x800080, 0x0080FF, 0xFF0000); });
     }},
    // Every occurrence a Replace All would replace, letter case ignored.
    {"find all",
     [](const QString &page, const MeasuredPart &measured) {
         // Only the search itself is measured. searchedForm builds the searched text before the
         // measured callback is entered.
         measured([&] { findAllHits(searchedForm(page, false), QStringLiteral("<A"), 0, FindOptions{}); });
     }},
    {"Replace All in the editor",
     [](const QString &page, const MeasuredPart &measured) {
         TestDocument doc(page);
         ScriptedPrompts prompts;
         // The caret starts at 0, and ScriptedPrompts stays alive for the whole Replace All call.
         doc.editor->setSelStart(0);
         searchState().IsNewSearch = -1;
         measured([&] { ReplaceAllInEditor(searchState(), QStringLiteral("<a"), QStringLiteral("<b"), 1, 0); });
     }},
};

class PageReadersGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PageReadersGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(std::get<0>(GetParam()), std::get<1>(GetParam())); }

// The instantiation yields one case for each reader and hostile page pair.
INSTANTIATE_TEST_SUITE_P(Services, PageReadersGrowth, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

}  // namespace
