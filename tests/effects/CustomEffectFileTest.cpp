/*
 * Tests reading custom effect files. parseCustomEffect takes six tagged elements from free text
 * and unescapes their entities. customEffectFiles lists the fx*.dat files found in a list of
 * folders, and readCustomEffect reports failure for a file it cannot read.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "effects/CustomEffectFile.h"
#include "support/QStringPrinting.h"

namespace {
void write(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    // An ASSERT inside a helper returns only from this helper. The calling test then runs on and
    // fails later on the missing file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}  // namespace

TEST(CustomEffectFile, ReadsTheSixElementsInAnyOrderEscapedOrRaw) {
    // Text before the first tag, a line break between elements and an attribute on a start tag are
    // all ignored. DESCRIPTION and HEADCODE show that escaped and raw contents are both accepted.
    const CustomEffect e = parseCustomEffect(QStringLiteral(
        "junk <BODYCODE><b>Hi</b></BODYCODE>\r\n<DESCRIPTION>Says &quot;hi&quot; &amp; waves</DESCRIPTION>"
        "<EFFECT_NAME lang=en>Wave</EFFECT_NAME><AUTHOR_NAME>Ann</AUTHOR_NAME><COPYRIGHT>2004 Ann</COPYRIGHT>"
        "<HEADCODE>&lt;script&gt;var a = 1;&lt;/script&gt;</HEADCODE>"));
    EXPECT_EQ(e.name, QStringLiteral("Wave"));
    EXPECT_EQ(e.author, QStringLiteral("Ann"));
    EXPECT_EQ(e.copyright, QStringLiteral("2004 Ann"));
    EXPECT_EQ(e.description, QStringLiteral("Says \"hi\" & waves"));
    EXPECT_EQ(e.headCode, QStringLiteral("<script>var a = 1;</script>"));
    EXPECT_EQ(e.bodyCode, QStringLiteral("<b>Hi</b>"));
}

TEST(CustomEffectFile, UnescapesTheAmpersandLastAndMatchesEndTagsExactly) {
    // &amp; is unescaped last, so &amp;lt; becomes &lt; and is not turned into <.
    EXPECT_EQ(parseCustomEffect(QStringLiteral("<EFFECT_NAME>&amp;lt;</EFFECT_NAME>")).name, QStringLiteral("&lt;"));
    // A start tag in any case is found; an end tag must be spelled as the element's name.
    EXPECT_EQ(parseCustomEffect(QStringLiteral("<effect_name>x</EFFECT_NAME>")).name, QStringLiteral("x"));
    EXPECT_EQ(parseCustomEffect(QStringLiteral("<EFFECT_NAME>x</effect_name>")).name, QString());
    // Without its end tag an element reads as empty.
    EXPECT_EQ(parseCustomEffect(QStringLiteral("<EFFECT_NAME>no end")).name, QString());
}

TEST(CustomEffectFile, ListsTheEffectFilesOfEachFolderByName) {
    QTemporaryDir program, user;
    // Only fxb.dat and FXa.DAT qualify here: the prefix and extension may be in any case, but
    // fx.dat.bak, other.dat and fxc.txt do not match.
    for (const char *name : {"fxb.dat", "FXa.DAT", "fx.dat.bak", "other.dat", "fxc.txt"})
        write(program.filePath(QLatin1String(name)), "x");
    // A folder whose name matches the pattern is still left out of the list.
    QDir(program.path()).mkdir(QStringLiteral("fxfolder.dat"));
    write(user.filePath(QStringLiteral("fxz.dat")), "x");
    // Listing the program folder a second time adds no duplicates, and a missing folder adds
    // nothing.
    EXPECT_EQ(customEffectFiles({program.path(), user.path(), program.path(), program.filePath("missing")}),
              QStringList({program.filePath("FXa.DAT"), program.filePath("fxb.dat"), user.filePath("fxz.dat")}));
}

TEST(CustomEffectFile, AFileThatCannotBeReadIsReported) {
    QTemporaryDir dir;
    // A dangling link is still listed as an effect file, so the failure only shows when it is
    // read.
    ASSERT_TRUE(QFile::link(dir.filePath("gone.dat"), dir.filePath("fxgone.dat")));
    EXPECT_EQ(customEffectFiles({dir.path()}), QStringList{dir.filePath("fxgone.dat")});
    CustomEffect e;
    EXPECT_FALSE(readCustomEffect(dir.filePath("fxgone.dat"), e));
}
