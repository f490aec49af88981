#include <gtest/gtest.h>

#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/RichTextBox.h"
#include "support/ReaderGrowth.h"
#include "support/TemporaryFolderFiles.h"

namespace {

// A read in parts goes this far between two turns of the event loop here: some megabytes in the
// program, whose parts a page of the check's sizes would never outnumber.
constexpr qint64 kSmallPart = 4096;

volatile quint64 g_sink = 0;

// The editor's text from its start to its end a piece at a time, as the readers of a page held
// in its editor take it (the colouring, Edit Tag, the style sheet's readers).
quint64 readEditorInPieces(const RichTextBox &editor) {
    quint64 read = 0;
    const int length = editor.textLength();
    for (int at = 0; at < length;) {
        int start = 0;
        const QString piece = editor.textPiece(at, 4096, &start);
        if (piece.isEmpty())
            break;
        read += quint64(piece.size());
        at = qMax(at + 1, start + int(piece.size()));
    }
    return read;
}

const PageReader kReaders[] = {
    {"the read of a page file in parts",
     [](const QString &page, const MeasuredPart &measured) {
         TemporaryFolderFiles files;
         files.put(QStringLiteral("page.html"), page.toUtf8());
         setReadPartForTest(kSmallPart);
         measured([&] {
             QString text;
             TextFileFormat format;
             FileStamp stamp;
             readTextFile(files.path(QStringLiteral("page.html")), text, format, nullptr, &stamp, [] { return true; });
             g_sink = g_sink + quint64(text.size());
         });
         setReadPartForTest(0);
     }},
    {"the editor's text a piece at a time",
     [](const QString &page, const MeasuredPart &measured) {
         RichTextBox editor;
         editor.setText(page);
         measured([&] { g_sink = g_sink + readEditorInPieces(editor); });
     }},
};

class PageReadersGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PageReadersGrowth, WorkGrowsAsThePage) { expectWorkToGrowAsThePage(std::get<0>(GetParam()), std::get<1>(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Platform, PageReadersGrowth, ::testing::Combine(::testing::ValuesIn(kReaders), ::testing::ValuesIn(kHostilePages)),
                         growthCaseName);

}  // namespace
