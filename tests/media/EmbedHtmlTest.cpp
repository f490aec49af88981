/*
 * Tests building an EMBED tag from the choices of a media-insertion dialog, and resolving the
 * typed file to a path for playing it. The tag tests compare exact text in both letter cases,
 * because attribute order differs between them. The path tests resolve the text against the page's
 * folder, or against a given folder for an untitled page.
 */
#include <gtest/gtest.h>

#include "media/EmbedHtml.h"
#include "support/QStringPrinting.h"

namespace {

struct EmbedCase {
    const char *what;
    EmbedChoices c;
    const char *upper;
    const char *lower;
};

// Initialiser order, as the song row shows: file, alt text, width, height, controls, align,
// autostart, loop. "Small" writes SMALLCONSOLE, "Normal" CONSOLE, and "Hidden" writes HIDDEN
// instead of CONTROLS. Empty fields are left out, and SRC and ALT keep their typed case in lower
// case too.
const EmbedCase kCases[] = {
    {"the song example", {"media/song.mid", "Tune", "2", "4", "Small", "Bottom", true, true},
     "<EMBED SRC=\"media/song.mid\" WIDTH=\"2\" HEIGHT=\"4\" ALIGN=\"Bottom\" CONTROLS=\"SMALLCONSOLE\" AUTOSTART=\"TRUE\" "
     "LOOP=\"TRUE\" ALT=\"Tune\">",
     "<embed src=\"media/song.mid\" alt=\"Tune\" width=\"2\" height=\"4\" align=\"bottom\" controls=\"smallconsole\" "
     "autostart=\"true\" loop=\"true\">"},
    {"nothing set", {"x.wav", "", "", "", "", "", false, false}, "<EMBED SRC=\"x.wav\">", "<embed src=\"x.wav\">"},
    {"hidden", {"X.WAV", "", "", "", "Hidden", "", false, false}, "<EMBED SRC=\"X.WAV\" HIDDEN=\"TRUE\">",
     "<embed src=\"X.WAV\" hidden=\"true\">"},
    {"normal, middle", {"v.avi", "A Clip", "", "", "Normal", "Middle", false, true},
     "<EMBED SRC=\"v.avi\" ALIGN=\"Middle\" CONTROLS=\"CONSOLE\" LOOP=\"TRUE\" ALT=\"A Clip\">",
     "<embed src=\"v.avi\" alt=\"A Clip\" align=\"middle\" controls=\"console\" loop=\"true\">"},
    {"a quote in the text", {"a\".wav", "say \"x\"", "", "", "", "", false, false},
     "<EMBED SRC=\"a&quot;.wav\" ALT=\"say &quot;x&quot;\">", "<embed src=\"a&quot;.wav\" alt=\"say &quot;x&quot;\">"},
};

TEST(EmbedHtml, AttributeOrderFollowsTheTagCase) {
    for (const EmbedCase &c : kCases) {
        EXPECT_EQ(embedHtml(c.c, true), c.upper) << c.what;
        EXPECT_EQ(embedHtml(c.c, false), c.lower) << c.what;
    }
}

// A relative file is joined to the page's folder with ".." collapsed, and an absolute path is
// kept. The third column is used only for the untitled page name. Empty text gives an empty path.
TEST(EmbedHtml, PlayResolvesARelativeFileAgainstThePagesFolder) {
    struct Case {
        const char *text, *page, *untitledFolder, *path;
    } cases[] = {
        {"song.wav", "/site/index.html", "/elsewhere", "/site/song.wav"},
        {"media/song.wav", "/site/pages/a.htm", "", "/site/pages/media/song.wav"},
        {"../sounds/a.wav", "/site/pages/a.htm", "", "/site/sounds/a.wav"},
        {"/abs/a.wav", "/site/index.html", "", "/abs/a.wav"},
        {"a.wav", "Untitled:2", "/home/u/sounds", "/home/u/sounds/a.wav"},
        {"", "/site/index.html", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(embedFilePath(c.text, c.page, c.untitledFolder), c.path) << c.text << " on " << c.page;
}

}  // namespace
