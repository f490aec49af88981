#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/FileText.h"

namespace {
// About `bytes` bytes (in UTF-8) of `line` again and again.
QString pageOf(const char *line, int bytes) {
    const QString text = QString::fromUtf8(line);
    const int lineBytes = int(text.toUtf8().size());
    return text.repeated(bytes / lineBytes + 1);
}

// Chinese text in paragraphs, traditional and simplified characters mixed, CR LF line ends:
// KOI8-R has none of them, Big5 the traditional ones only, GB18030 all (the pass without
// references, beside the others).
QString chinesePage(int bytes) {
    return pageOf("<p>這是一個中文網頁，这是简体中文的说明书页面，用來測試保存。</p>\r\n", bytes);
}

// Japanese text in paragraphs that ISO-2022-JP holds, in JIS X 0208 between ASCII markup.
QString japanesePage(int bytes) { return pageOf("<p>日本語のページ、東京と大阪の説明書、保存の試験です。</p>\r\n", bytes); }

// The same among accented Latin, euro signs, emoji and simplified Chinese, which ISO-2022-JP has
// no bytes for: many references.
QString japanesePageWithReferences(int bytes) {
    return pageOf("<p>日本語のページ、café €5 😀 东京和大阪 – naïve ½ 测试 ✓ 保存。</p>\r\n", bytes);
}

// The same in a page with a head as people write one, its META charset among the tags, ended
// before the body.
QString japanesePageWithAHead(int bytes) {
    return QString::fromUtf8("<html><head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=iso-2022-jp\">\r\n<title>日本語のページ</title>\r\n</head><body>\r\n") +
           japanesePage(bytes) + QStringLiteral("</body></html>\r\n");
}

// The same in a page that declares no charset and whose head never ends: a script left open
// holds the rest of it, so the search for a declaration reads the page to its end.
QString japanesePageWhoseHeadNeverEnds(int bytes) {
    return QString::fromUtf8("<html><head>\r\n<title>日本語のページ</title>\r\n<script>\r\n") + japanesePage(bytes);
}

// The same behind a head whose title stands before the META and starts with "次⑬", the bytes
// "<!--", which would hide the META from a browser's first look: the save writes one of the two
// as a reference, judged on the head (each round of the guard, each reference weighed), the
// page written once.
QString japanesePageWithATitleBeforeItsMeta(int bytes) {
    return QString::fromUtf8("<html><head><title>次⑬のページ</title>\r\n<meta http-equiv=\"Content-Type\" "
                             "content=\"text/html; charset=iso-2022-jp\">\r\n</head><body>\r\n") +
           japanesePage(bytes) + QStringLiteral("</body></html>\r\n");
}

// The same with a description between the title and the META, which then ends at byte 1,021:
// references would push it past the first look, so the save keeps the title's bytes.
QString japanesePageWithATitleBeforeAFarMeta(int bytes) {
    const QString head =
        QString::fromUtf8("<html><head><title>次⑬のページ</title>\r\n<meta name=\"description\" content=\"");
    const QString meta =
        QStringLiteral("\">\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-2022-jp\">");
    const qsizetype headBytes = TextCoding::named("ISO-2022-JP").encode(head).size();
    return head + QString(1021 - headBytes - meta.size(), QLatin1Char('x')) + meta +
           QStringLiteral("\r\n</head><body>\r\n") + japanesePage(bytes) + QStringLiteral("</body></html>\r\n");
}

// The same as the text of a style in the head, the META behind it: the start of the page does not
// tell what it declares, which a browser finds reading on through the head.
QString japanesePageWithItsMetaBehindALongStyle(int bytes) {
    return QString::fromUtf8("<html><head><title>日本語のページ</title><style>\r\n") + japanesePage(bytes) +
           QStringLiteral("</style><meta charset=\"iso-2022-jp\"></head><body></body></html>\r\n");
}

// The same behind a head whose title before the META holds `candidates` characters whose bytes
// hold markup: "次⑬" ("<!--", which hides the META from the first look) and then "名" ("L>",
// which hides nothing). The save judges which of them become references on the head and writes
// the page once.
QString japanesePageWithCandidatesBeforeItsMeta(int bytes, int candidates) {
    const QString title = QString::fromUtf8("次⑬") + QString::fromUtf8("名").repeated(std::max(candidates - 2, 0));
    return QString::fromUtf8("<html><head><title>") + title +
           QString::fromUtf8("</title>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                             "charset=iso-2022-jp\">\r\n</head><body>\r\n") +
           japanesePage(bytes) + QStringLiteral("</body></html>\r\n");
}

// The page's bytes as File > Save writes them in a page's charset, references and all, into the
// one buffer a save keeps from one write to the next.
void saveEachIteration(benchmark::State &state, const char *charset, const QString &page) {
    TextFileFormat format;
    format.encoding = TextFileFormat::Charset;
    format.charset = charset;
    WrittenReferences references;
    qsizetype written = 0;
    QByteArray bytes;
    for (auto _ : state) {
        encodeTextInto(bytes, page, format, &references);
        written = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["references"] = references.count;
    state.counters["MB_written"] = double(written) / (1 << 20);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
void BM_SaveAs(benchmark::State &state, const char *charset, QString (*pageFor)(int)) {
    saveEachIteration(state, charset, pageFor(int(state.range(0))));
}
void BM_SaveChineseAs(benchmark::State &state, const char *charset) { BM_SaveAs(state, charset, chinesePage); }
// Arguments: the page's size, and how many characters before its META have markup in their bytes.
void BM_SaveIso2022JpCandidatesBeforeItsMeta(benchmark::State &state) {
    saveEachIteration(state, "ISO-2022-JP",
                      japanesePageWithCandidatesBeforeItsMeta(int(state.range(0)), int(state.range(1))));
}
BENCHMARK_CAPTURE(BM_SaveChineseAs, KOI8R, "KOI8-R")
    ->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveChineseAs, Big5, "Big5")
    ->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveChineseAs, GB18030, "gb18030")
    ->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveAs, Iso2022JpJapanese, "ISO-2022-JP", japanesePage)
    ->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveAs, Iso2022JpManyReferences, "ISO-2022-JP", japanesePageWithReferences)
    ->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveAs, Iso2022JpWithAHead, "ISO-2022-JP", japanesePageWithAHead)
    ->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveAs, Iso2022JpHeadNeverEnds, "ISO-2022-JP", japanesePageWhoseHeadNeverEnds)
    ->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveAs, Iso2022JpTitleBeforeItsMeta, "ISO-2022-JP", japanesePageWithATitleBeforeItsMeta)
    ->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveAs, Iso2022JpTitleBeforeAFarMeta, "ISO-2022-JP", japanesePageWithATitleBeforeAFarMeta)
    ->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_SaveAs, Iso2022JpMetaBehindALongStyle, "ISO-2022-JP", japanesePageWithItsMetaBehindALongStyle)
    ->Arg(10 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SaveIso2022JpCandidatesBeforeItsMeta)
    ->Args({1 << 20, 10})->Args({1 << 20, 100})->Args({100 << 10, 10})->Args({100 << 10, 100})
    ->Args({100 << 10, 450})->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace
