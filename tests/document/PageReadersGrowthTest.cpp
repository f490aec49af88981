#include <gtest/gtest.h>

#include "document/EditTag.h"
#include "document/HunspellChecker.h"
#include "document/StrippedText.h"
#include "platform/RichTextBox.h"
#include "services/TagText.h"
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
