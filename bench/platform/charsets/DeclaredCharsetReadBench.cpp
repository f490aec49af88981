#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <malloc.h>
#include <memory>

#include "platform/FileText.h"
#include "platform/charsets/TextCoding.h"
#include "support/BenchPages.h"
#include "support/ProcessMemory.h"

namespace {

// A page of about `bytes` bytes in a legacy charset: table rows of words in the charset's
// language among ASCII markup, as such pages are written, the charset declared by `label`.
QByteArray pageIn(const char *label, const QString &words, int bytes) {
    const TextCoding coding = TextCoding::named(label);
    QString page = QStringLiteral("<html><head><meta charset=\"%1\"><title>%2</title></head>\r\n<body><table>\r\n")
                       .arg(QLatin1String(label), words);
    const QString row = QStringLiteral("<tr><td class=\"name\">%1</td><td><a href=\"page%2.html\">%1 %2</a></td></tr>\r\n");
    QByteArray out;
    for (int n = 0; out.size() < bytes; ++n) {
        page += row.arg(words).arg(n);
        if (page.size() > 64 * 1024) {
            out += coding.encode(page);
            page.clear();
        }
    }
    return out + coding.encode(page + QStringLiteral("</table></body></html>\r\n"));
}

// The 10 MB page in a charset, and the same bytes declaring cp1252 (a label of the same length),
// which are read as Windows-1252: both read as File > Open reads them.
struct CharsetFiles {
    CharsetFiles(const char *label, const QString &words) {
        const QByteArray page = pageIn(label, words, k10M);
        declared = write("declared.htm", page);
        QByteArray same = page;
        const qsizetype at = same.indexOf(label);
        same.replace(at, qstrlen(label), QByteArray("cp1252").leftJustified(qsizetype(qstrlen(label)), ' '));
        windows1252 = write("windows1252.htm", same);
    }
    QString write(const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
    QString declared, windows1252;
};

// 0: KOI8-R, read through a table of its bytes; 1: Shift_JIS, 2: EUC-KR, 3: Big5 (Hong Kong
// characters among them), 4: GBK, read through a table of their bytes and pairs of bytes;
// 5: EUC-JP with NEC's and IBM's rows and JIS X 0212's three-byte characters, 6: gb18030 with
// four-byte characters, 7: windows-1258 with its combining marks, 8: ISO-2022-JP, its Japanese
// runs between escape sequences.
const CharsetFiles &filesFor(int which) {
    static const struct { const char *label, *words; } kPages[] = {
        {"koi8-r", "Привет, мир: это страница"}, {"x-sjis", "日本語のページ、東京と大阪"},
        {"euc-kr", "한국어 페이지, 서울과 부산"}, {"big5", "中文網頁，香港與臺北，㗎"},
        {"gbk", "中文网页，北京和上海"}, {"euc-jp", "日本語のページ、①㈱髙と丨"},
        {"gb18030", "中文网页，北京😀和上海ᠠ"}, {"windows-1258", "Tiê\u0301ng Viê\u0323t, trang web"},
        {"iso-2022-jp", "日本語のページ、東京と大阪"}};
    static std::unique_ptr<CharsetFiles> made[std::size(kPages)];
    if (!made[which])
        made[which] = std::make_unique<CharsetFiles>(kPages[which].label, QString::fromUtf8(kPages[which].words));
    return *made[which];
}

// readTextFile of the page: the bytes, their decoding with its check that they write back the
// same, the line ends. Counter `peak_MB`: the most the process's memory rose above what it held
// before a read, the page's 10 MB of bytes and its 20 MB of text included.
void timeReading(benchmark::State &state, const QString &path, TextFileFormat::Encoding expected) {
    qint64 peakRise = 0;
    for (auto _ : state) {
        state.PauseTiming();
        malloc_trim(0);  // what earlier reads freed goes back, so that a read's own memory shows
        resetPeakMemory();
        const qint64 before = statusKilobytes("VmRSS:");
        state.ResumeTiming();
        QString text;
        TextFileFormat format;
        if (!readTextFile(path, text, format) || format.encoding != expected) {
            state.SkipWithError("the page was not read in the charset expected");
            break;
        }
        benchmark::DoNotOptimize(text);
        state.PauseTiming();
        peakRise = std::max(peakRise, statusKilobytes("VmHWM:") - before);
        text = QString();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = double(peakRise) / 1024;
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

// The first read of a page in its charset in the run, which makes the charset's tables first:
// once per run, so once per argument.
void BM_FirstReadDeclaredCharset10MB(benchmark::State &state) {
    timeReading(state, filesFor(int(state.range(0))).declared, TextFileFormat::Charset);
}
BENCHMARK(BM_FirstReadDeclaredCharset10MB)
    ->DenseRange(0, 8)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

// Argument as filesFor takes it; later reads.
void BM_ReadDeclaredCharset10MB(benchmark::State &state) {
    timeReading(state, filesFor(int(state.range(0))).declared, TextFileFormat::Charset);
}
BENCHMARK(BM_ReadDeclaredCharset10MB)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// The same bytes read as Windows-1252.
void BM_ReadSameBytesAsWindows1252_10MB(benchmark::State &state) {
    timeReading(state, filesFor(int(state.range(0))).windows1252, TextFileFormat::Windows1252);
}
BENCHMARK(BM_ReadSameBytesAsWindows1252_10MB)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
}  // namespace
