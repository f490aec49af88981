// The global replace engine on a real file: every byte outside the replaced spans stays as it was.
// A plain scan finds the spans in the decoded page; the file the engine leaves must be the page's
// own bytes between them and the replacement, in the page's encoding, in each span. A find run
// counts what the replace run replaced.
#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "platform/FileText.h"
#include "services/TextSearch.h"
#include "site/GlobalReplaceEngine.h"

namespace {

// Where the occurrences a replace run replaces begin, found one position after another.
QList<qsizetype> plainSpans(QStringView text, QStringView find, QStringView replacement, bool matchCase) {
    QList<qsizetype> spans;
    const qsizetype n = text.size(), m = find.size();
    if (m == 0)
        return spans;
    const auto same = [&](QChar a, QChar b) {
        return matchCase ? a == b : foldedSearchUnit(a.unicode()) == foldedSearchUnit(b.unicode());
    };
    for (qsizetype at = 0; at + m <= n;) {
        qsizetype k = 0;
        while (k < m && same(text[at + k], find[k]))
            ++k;
        if (k < m) {
            ++at;
            continue;
        }
        spans.append(at);
        // After an empty replacement the search goes on one character later.
        at += m + (replacement.isEmpty() ? 1 : 0);
    }
    return spans;
}

// The page's bytes rebuilt piece by piece: the text between the spans as it is, and `inSpan` (or,
// when null, the span's own text) in each span, each piece encoded on its own in the page's
// encoding after the page's byte-order mark.
QByteArray piecewise(const QString &text, const TextFileFormat &format, const QList<qsizetype> &spans, qsizetype spanLength,
                     const QString *inSpan) {
    TextFileFormat bare = format;
    bare.bom = false;
    const qsizetype markLength = encodeText(QString(), bare).size();  // UTF-16 and UTF-32 always write theirs
    const auto piece = [&](const QString &part) { return encodeText(part, bare).sliced(markLength); };
    QByteArray out = encodeText(QString(), format);
    qsizetype from = 0;
    for (const qsizetype at : spans) {
        out += piece(text.mid(from, at - from));
        out += piece(inSpan ? *inSpan : text.mid(at, spanLength));
        from = at + spanLength;
    }
    return out + piece(text.mid(from));
}

QString folderForRuns() {
    // Memory-backed when it can be, so the engine's sync before each rename costs little.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/pelorin-fuzz-XXXXXX")
                                                                       : QDir::tempPath() + QStringLiteral("/pelorin-fuzz-XXXXXX"));
    return dir.path() + QLatin1Char('/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 3)
        return 0;
    const bool matchCase = data[0] & 1;
    const size_t findBytes = std::min<size_t>(data[1], size - 3);
    const size_t replaceBytes = std::min<size_t>(data[2], size - 3 - findBytes);
    const QString find = fuzzText(data + 3, findBytes);
    const QString replacement = fuzzText(data + 3 + findBytes, replaceBytes);
    // The dialog's text boxes hold whole characters: a lone half of a surrogate pair cannot be typed.
    if (!find.isValidUtf16() || !replacement.isValidUtf16())
        return 0;
    const size_t pageStart = 3 + findBytes + replaceBytes;
    const QByteArray page(reinterpret_cast<const char *>(data + pageStart), qsizetype(size - pageStart));

    const QString folder = folderForRuns();
    const QString path = folder + QStringLiteral("page.htm");
    {
        QFile f(path);
        FUZZ_REQUIRE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_REQUIRE(f.write(page) == page.size());
    }
    GlobalReplaceJob job;
    job.findText = find;
    job.replaceText = replacement;
    job.matchCase = matchCase;
    job.folder = folder;
    job.files = {path};
    const QDateTime when(QDate(2026, 3, 5), QTime(14, 7, 9));
    const GlobalReplaceRun found = runGlobalReplace(job, when);
    job.replace = true;
    const GlobalReplaceRun replaced = runGlobalReplace(job, when);
    QFile::remove(globalReplaceReportPath(folder));
    QByteArray after;
    FUZZ_REQUIRE(readFileBytes(path, after));

    // The spans, found in the page as the engine reads it, with the typed texts in its line ends.
    TextFileFormat format;
    const QString text = decodeText(page, format);
    const TextFileFormat::LineEnd style = lineEndStyleOf(text);
    const QString fileFind = fromCrLf(toCrLf(find), style);
    const QString fileReplacement = fromCrLf(toCrLf(replacement), style);
    const QList<qsizetype> spans = plainSpans(text, fileFind, fileReplacement, matchCase);

    FUZZ_REQUIRE(replaced.files.size() == 1 && found.files.size() == 1);
    FUZZ_REQUIRE(replaced.files[0].status == GlobalReplaceFile::Searched);
    FUZZ_REQUIRE(replaced.files[0].count == spans.size());
    FUZZ_REQUIRE(found.files[0].count == spans.size());
    // The pieces between the spans are the page's own bytes...
    FUZZ_REQUIRE(piecewise(text, format, spans, fileFind.size(), nullptr) == page);
    // ...and only the spans changed.
    FUZZ_REQUIRE(after == (spans.isEmpty() ? page : piecewise(text, format, spans, fileFind.size(), &fileReplacement)));
    FUZZ_REQUIRE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) ==
                 QStringList{QStringLiteral("page.htm")});
    return 0;
}
