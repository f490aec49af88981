#include <gtest/gtest.h>

#include "services/RelativePaths.h"
#include "services/ServiceState.h"

TEST(RelativeFolderUrl, FromThePageToTheFolder) {
    const struct { const char *page, *folder, *expected; } cases[] = {
        {"/site/index.htm", "/site", ""},             // same folder, with or without the final "/"
        {"/site/index.htm", "/site/", ""},
        {"/site/index.htm", "/site/Images/", "Images/"},
        {"/site/index.htm", "/site/images/icons/", "images/icons/"},
        {"/site/pages/sub/a.htm", "/site/images/", "../../images/"},
        {"/site/page/a.htm", "/site/pages/", "../pages/"},  // a difference inside a name takes it whole
        {"/site/a/b/page.htm", "/site/", "../../"},
        {"/Site/index.htm", "/site/", "../site/"},         // letter case is part of the name here
        {"/site/index.htm", "/", "../"},
        {"/site/index.htm", "/pics/", "../pics/"},
        {"Untitled:3", "/site/images/", ""},              // an unsaved page has no folder
        {"untitled:1", "/x/", ""},
        {"/site/index.htm", "relative/", ""},              // nothing in common
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetRelativeFolderUrl(c.page, c.folder), QString(c.expected)) << c.page << " -> " << c.folder;
        EXPECT_EQ(services().RelativePrefix, QString(c.expected));
    }
}
