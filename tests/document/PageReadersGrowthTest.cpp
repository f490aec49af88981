#include <QRegularExpression>
#include <gtest/gtest.h>

#include "dialogs/text/FormatTextHtml.h"
#include "dialogs/text/HorizLineHtml.h"
#include "dialogs/text/HyperlinkHtml.h"
#include "document/EditTag.h"
#include "media/AppletHtml.h"
#include "media/ImageHtml.h"
#include "styles/PageProperties.h"
#include "document/HunspellChecker.h"
#include "document/StrippedText.h"
#include "platform/RichTextBox.h"
#include "services/TagText.h"
#include "support/GrowthCheckProof.h"
#include "support/ReaderGrowth.h"

namespace {

// Edit Tag with the caret in the middle of the page and at its end: the tag it finds, read as its
// dialog reads it, and written back with one value changed, as the dialog's OK writes it.
void editTags(const QString &page) {
    for (const qsizetype caret : {page.size() / 2, page.size()}) {
        EditTagTarget target;
        if (!findEditTag(page, int(caret), target))
            continue;
        TagText tag = readTag(target.opening);
        for (const char *name : {"href", "target", "title", "src", "alt", "width", "height", "name", "value", "align"})
            tag.value(QLatin1String(name));
        tag.set(QStringLiteral("title"), QStringLiteral("changed"));
        tag.text();
    }
}

// What each of Edit Tag's dialogs writes back, with one box changed, over the tag Edit Tag finds
// with the caret in the middle of the page and at its end, the tag taken as each kind of tag.
void editTagDialogs(const QString &page) {
    for (const qsizetype caret : {page.size() / 2, page.size()}) {
        EditTagTarget target;
        if (!findEditTag(page, int(caret), target))
            continue;
        const qsizetype nameEnd = target.opening.indexOf(QRegularExpression(QStringLiteral("[\\s>]")));
        const QString attributes = nameEnd < 0 ? QStringLiteral(">") : target.opening.mid(nameEnd);
        const auto as = [&](const char *name) { return QLatin1Char('<') + QLatin1String(name) + attributes; };
        HyperlinkChoices link, newLink;
        newLink.toolTip = QStringLiteral("changed");
        editedHyperlinkHtml(as("a"), target.closing, link, newLink, false);
        ImageChoices image, newImage;
        newImage.alt = QStringLiteral("changed");
        editedImageHtml(as("img"), image, newImage, QStringLiteral("img1157"), false);
        AppletChoices applet, newApplet;
        newApplet.alt = QStringLiteral("changed");
        editedAppletHtml(as("applet"), applet, newApplet, false);
        editedParameterLine(as("param"), QString(), QString(), QStringLiteral("n"), QStringLiteral("v"), false);
        HorizLineChoices rule, newRule;
        newRule.width = QStringLiteral("50%");
        editedHorizLineHtml(as("hr"), rule, newRule);
        FormatTextChoices font, newFont;
        newFont.face = QStringLiteral("Arial");
        editedFontTag(as("font"), font, newFont, false);
        BodyChoices body, newBody;
        newBody.bgColor = QStringLiteral("FFFFFF");
        editedBodyTag(as("body"), body, newBody, false);
    }
}

// The check of a whole page from its start, every word the dictionary does not know ignored
// wherever it stands, as Ignore All does.
void spellCheck(const QString &page) {
    static HunspellChecker checker(QStringLiteral("/usr/share/hunspell/en_US.aff"), QStringLiteral("/usr/share/hunspell/en_US.dic"),
                                   [](const QString &, const QStringList &) { return SpellCorrection{SpellCorrection::IgnoreAll, {}}; });
    checker.setText(page);
    while (checker.resultCode() == SpellCheckControl::NeedsUser) {
        checker.showCorrectionDialog();
        checker.continueCheck();
    }
}

const PageReader kReaders[] = {
    {"Edit Tag", [](const QString &page, const MeasuredPart &measured) { measured([&] { editTags(page); }); }},
    {"Edit Tag's dialogs", [](const QString &page, const MeasuredPart &measured) { measured([&] { editTagDialogs(page); }); }},
    {"the spell checker", [](const QString &page, const MeasuredPart &measured) { measured([&] { spellCheck(page); }); }},
    {"the stripper",
     [](const QString &page, const MeasuredPart &measured) {
         RichTextBox editor;
         editor.setText(page);
         measured([&] { StrippedText(editor.Text()); });
     }},
};

class PageReadersGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PageReadersGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(std::get<0>(GetParam()), std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Document, PageReadersGrowth, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

}  // namespace
