// The colouring scanners on any page: runs in order, inside the text, the same runs when the page
// is read a few characters at a time, and the RTF of a snippet reads back as the snippet's own
// text.
#include "FuzzInput.h"

#include "platform/RichTextBox.h"
#include "services/ColorizeHtmlToRtf.h"
#include "services/HtmlColorRuns.h"
#include "services/PerlColorRuns.h"
#include "services/Settings.h"

namespace {
void requireRunsInside(const QList<ColorRun> &runs, qsizetype n) {
    int previousEnd = 0;
    for (const ColorRun &r : runs) {
        FUZZ_REQUIRE(r.start >= previousEnd && r.length > 0 && r.start + r.length <= n);
        previousEnd = r.start + r.length;
    }
}

// What the RTF stands for: the snippet without line feeds and carriage returns that are not
// part of a CR LF pair (RTF source takes raw line breaks for layout).
QString withoutLoneBreaks(const QString &text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += QStringLiteral("\r\n");
            ++i;
        } else if (text[i] != '\r' && text[i] != '\n') {
            out += text[i];
        }
    }
    return out;
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    ensureCoreApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = fuzzText(data, size);
    // The colour switches come from the input too, so every combination is reached.
    const uint8_t switches = size > 1 ? data[1] : 0xFF;
    SettingVariables &s = settings();
    s.CommentColorTagsOn = switches & 2 ? 1 : 0;
    s.TableColorTagsOn = switches & 4 ? 1 : 0;
    s.ASPColorTagsOn = switches & 8 ? 1 : 0;
    s.QuoteColorTagsOn = switches & 16 ? 1 : 0;
    s.EditorFontName = QStringLiteral("Courier New");
    s.EditorFontSize = 10;

    const QList<ColorRun> whole = htmlColorRuns(text, {1, 2, 3, 4, 5});
    requireRunsInside(whole, text.size());
    // Read in pieces that start anywhere at or before where they are asked for and hold a few
    // characters more than asked, the scan must find the same runs.
    const int window = size > 2 ? 1 + data[2] % 16 : 1;
    const TextPieces pieces = [&](int pos, int atLeast, int *start) {
        if (pos >= text.size()) {
            *start = int(text.size());
            return QString();
        }
        *start = qMax(0, pos - int(data[(pos * 7) % size] % 5));
        return text.mid(*start, pos - *start + atLeast + (pos % 3));
    };
    QList<ColorRun> joined;
    htmlColorRuns(pieces, int(text.size()), {1, 2, 3, 4, 5}, {}, [&](const QList<ColorRun> &runs) {
        joined += runs;
        return true;
    }, 7, window);
    FUZZ_REQUIRE(joined == whole);
    requireRunsInside(perlColorRuns(text), text.size());

    QString plain;
    for (const RtfRun &r : parseRtf(ColorizeHtmlToRtf(text)))
        plain += r.text;
    FUZZ_REQUIRE(plain == withoutLoneBreaks(text));
    return 0;
}
