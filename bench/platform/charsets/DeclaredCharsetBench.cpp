#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/FileText.h"
#include "platform/charsets/TextCoding.h"
#include "support/BenchPages.h"

namespace {

// `head`, then `row` (its %1 a running number) until the page is `bytes` long, then `tail`.
QByteArray pageOf(const char *head, const char *row, const char *tail, int bytes) {
    QByteArray page = head;
    page.reserve(bytes + 200);
    for (int n = 0; page.size() < bytes; ++n)
        page += QByteArray(row).replace("%1", QByteArray::number(n));
    return page + tail;
}

// Pages of 10 MB that declare no charset, so the search for one reads as far as the head goes:
// 0, the generated page, whose head ends at once; 1, a head that never ends, META tags without
// a charset and no BODY; 2, a head holding a 10 MB script; 3, one holding a 10 MB comment; 4,
// the head of 1 with a Latin-1 letter in every META, so its bytes are not UTF-8.
QByteArray pageFor(int which) {
    switch (which) {
    case 0: return cachedHtmlPage(k10M).toLatin1();
    case 1:
    case 4: {
        const QByteArray page = pageOf("<html><head>\r\n<title>Many META tags</title>\r\n",
                                       "<meta name=\"keywords\" content=\"pages, words %1, and more\">\r\n"
                                       "<meta http-equiv=\"refresh\" content=\"300\">\r\n"
                                       "<meta property=\"og:title\" content=\"Page %1\">\r\n",
                                       "", k10M);
        return which == 1 ? page : QByteArray(page).replace("Page", "P\xE1gina");
    }
    case 2:
        return pageOf("<html><head><title>A long script</title>\r\n<script>\r\n",
                      "var a%1 = document.getElementById(\"id%1\"); if (a%1 && n < 3) a%1.innerHTML = \"<b>\" + n + "
                      "\"</b>\";\r\n",
                      "</script>\r\n</head>\r\n<body><p>Text</p></body></html>\r\n", k10M);
    default:
        return pageOf("<html><head><title>A long comment</title>\r\n<!--\r\n",
                      "<p class=\"old%1\">An older menu, item %1: <a href=\"page%1.html\">page %1</a></p>\r\n",
                      "-->\r\n</head>\r\n<body><p>Text</p></body></html>\r\n", k10M);
    }
}

// Each page once in a file of its own for the whole run.
struct PageFiles {
    PageFiles() {
        for (int which = 0; which < 5; ++which) {
            bytes[which] = pageFor(which);
            paths[which] = dir.filePath(QStringLiteral("page%1.htm").arg(which));
            QFile f(paths[which]);
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes[which]);
        }
    }
    QTemporaryDir dir;
    QByteArray bytes[5];
    QString paths[5];
};

const PageFiles &pageFiles() {
    static const auto files = std::make_unique<PageFiles>();
    return *files;
}

// The search for the declared charset alone, over the page's bytes. Argument as pageFor takes it.
void BM_FindDeclaredCharset10MB(benchmark::State &state) {
    const QByteArray &bytes = pageFiles().bytes[state.range(0)];
    for (auto _ : state) {
        QByteArray label;
        benchmark::DoNotOptimize(TextCoding::declaredIn(bytes, &label));
        if (!label.isEmpty()) {
            state.SkipWithError("the page declares a charset");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_FindDeclaredCharset10MB)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The page read as File > Open reads it: bytes, the charset's search, decoding, line ends. Each
// is read as Windows-1252, as nothing is declared.
void BM_ReadPageFindingDeclaration10MB(benchmark::State &state) {
    const QString &path = pageFiles().paths[state.range(0)];
    for (auto _ : state) {
        QString text;
        TextFileFormat format;
        if (!readTextFile(path, text, format) || format.encoding != TextFileFormat::Windows1252) {
            state.SkipWithError("the page was not read as Windows-1252");
            break;
        }
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * pageFiles().bytes[state.range(0)].size());
}
BENCHMARK(BM_ReadPageFindingDeclaration10MB)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
}  // namespace
