#include <gtest/gtest.h>

#include "services/NewPageState.h"
#include "styles/BGCOLOR.h"
#include "styles/PageMetaTags.h"
#include "support/ScriptedPrompts.h"
#include "support/StartTagWork.h"
#include "support/TestDocument.h"

namespace {

// Web Page Properties opened on a hostile page and confirmed, as a user does: its reading of the
// page's tags at the opening and again at OK.
TEST(BGCOLOR, ReadsAHostilePageInWorkThatGrowsWithThePage) {
    expectWorkToGrowWithThePage([](const QString &text) {
        CleanTestDocument doc(text);
        resetNewPageStateForTest();
        resetMetaTagStringsForTest();
        ScriptedPrompts prompts;
        BGCOLOR d;
        EXPECT_TRUE(clickAccepts(d, "cmdOK"));
    });
}

}  // namespace
