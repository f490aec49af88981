#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/RichTextBox.h"
#include "support/BenchPages.h"

namespace {
// About `length` characters of table cells with attributes and links, as a page written without
// line breaks has them: spaces every few characters.
QString tagLine(int length) {
    const QString cell = QStringLiteral("<td class=\"cell\" align=\"left\"><a href=\"page.html\">Cell</a></td>");
    return cell.repeated(length / int(cell.size()) + 1).left(length);
}

// The parts of the editor's lines that keep their shaped glyphs, and how many of those are
// neither the caret's part nor one beside it.
struct GlyphsKept {
    int parts = 0, awayFromCaret = 0;
};
GlyphsKept glyphsKept(const RichTextBox &box) {
    GlyphsKept kept;
    const int caret = box.textCursor().blockNumber();
    for (QTextBlock b = box.document()->firstBlock(); b.isValid(); b = b.next()) {
        if (!b.layout()->cacheEnabled())
            continue;
        ++kept.parts;
        kept.awayFromCaret += qAbs(b.blockNumber() - caret) > 1;
    }
    return kept;
}

// A letter typed into a line of tags of 100,000 characters, held by the editor in parts, until
// it is painted; the caret goes from part to part between the keys (not timed). The caret's part
// and the parts beside it keep their shaped glyphs, so that a key typed there is not shaped
// over again to be placed and drawn; no other part keeps them, or a page looked through would hold
// tens of bytes for each of its characters. Counters: the parts keeping glyphs after the last
// key (3), the most of them ever away from the caret after a key (0), and the same after edits
// that take the parts beside the caret away or put new ones there (0).
void BM_TypingAcrossTheParts(benchmark::State &state) {
    RichTextBox box;
    box.resize(800, 600);
    box.setText(QStringLiteral("<table>\r\n") + tagLine(100000) + QStringLiteral("\r\n</table>"));
    box.show();
    paintPending(box.viewport());
    // Page positions a few characters into parts far apart, and just before a part's end.
    std::vector<int> places;
    for (const int part : {3, 41, 4, 20}) {
        const QTextBlock b = box.document()->findBlockByNumber(part);
        places.push_back(box.fromDocPosition(b.position()) + (part == 4 ? b.length() - 6 : 5));
    }
    int worstAway = 0;
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        box.setSelStart(places[i++ % places.size()]);
        state.ResumeTiming();
        QTest::keyClick(&box, Qt::Key_X);
        paintPending(box.viewport());
        state.PauseTiming();
        worstAway = qMax(worstAway, glyphsKept(box).awayFromCaret);
        state.ResumeTiming();
    }
    const GlyphsKept afterKeys = glyphsKept(box);
    // Edits that take away the parts beside the caret, or put new ones there.
    int awayAfterEdits = 0;
    const int from = box.fromDocPosition(box.document()->findBlockByNumber(10).position());
    const int to = box.fromDocPosition(box.document()->findBlockByNumber(14).position());
    box.select(from, to - from);
    box.setSelText(QString());
    awayAfterEdits = qMax(awayAfterEdits, glyphsKept(box).awayFromCaret);
    box.setSelText(tagLine(30000));
    awayAfterEdits = qMax(awayAfterEdits, glyphsKept(box).awayFromCaret);
    QTest::keyClick(&box, Qt::Key_Return);
    awayAfterEdits = qMax(awayAfterEdits, glyphsKept(box).awayFromCaret);
    box.undoLast();
    box.undoLast();
    box.setSelStart(0);
    awayAfterEdits = qMax(awayAfterEdits, glyphsKept(box).awayFromCaret);
    state.counters["parts_keeping_glyphs"] = afterKeys.parts;
    state.counters["worst_parts_keeping_glyphs_away_from_caret"] = worstAway;
    state.counters["parts_keeping_glyphs_away_from_caret_after_edits"] = awayAfterEdits;
}
BENCHMARK(BM_TypingAcrossTheParts)->Unit(benchmark::kMillisecond);
}  // namespace
