#include "platform/RichTextBox.h"

#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QAbstractUndoItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <private/qtextdocument_p.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <utility>

#include "platform/ColorRuns.h"
#include "platform/Conversions.h"
#include "platform/LongLineParts.h"
#include "platform/PageTextLayout.h"

namespace {
// Characters the document cannot hold as themselves: it takes U+2029 and the frame marks
// U+FDD0 and U+FDD1 for line breaks, so a page holding them would lose them on its next save.
// Inside the editor each is kept as a stand-in unit that carries a character property naming
// it: one unit for one unit, so positions stay as they are, and Text() gives the character
// back. The mark tells, not the unit: a page read from UTF-16 or UTF-32 may hold any unit at
// all (lone surrogates, U+FFFF), and those come back as they are. The document's undo keeps a
// character's format with it, so a stand-in deleted and brought back is still one. A key typed
// beside a stand-in takes its format, mark and all, which reads as nothing: no key types the
// stand-in unit (Qt takes no key text that cannot be printed).
constexpr char16_t kStandIn = 0xFFFF;
constexpr int kKeptCharacter = QTextFormat::UserProperty + 2;

bool isKept(char16_t c) { return c == 0x2029 || c == 0xFDD0 || c == 0xFDD1; }

// A kept character and where its stand-in is, in a stretch of text (ascending).
struct KeptAt {
    qsizetype at;
    char16_t c;
};
using KeptList = std::vector<KeptAt>;

bool needsEditorForm(char16_t c) { return c == u'\r' || (c >= 0x2029 && isKept(c)); }

// Every line break (CR LF, CR or LF) as one LF and the kept characters as their stand-ins, in
// one pass: replacing CR LF in place moves the rest of the text at every break, which takes
// seconds on a page of many megabytes. Adds where each stand-in went to *standIns.
QString toEditorText(const QString &text, KeptList *standIns) {
    const QChar *s = text.constData(), *end = s + text.size();
    const QChar *first = std::find_if(s, end, [](QChar c) { return needsEditorForm(c.unicode()); });
    if (first == end)
        return text;
    QString out(text.size(), Qt::Uninitialized);
    QChar *d = std::copy(s, first, out.data());
    for (s = first; s < end; ++s) {
        if (*s == QLatin1Char('\r')) {
            *d++ = QLatin1Char('\n');
            if (s + 1 < end && s[1] == QLatin1Char('\n'))
                ++s;
        } else if (s->unicode() >= 0x2029 && isKept(s->unicode())) {
            standIns->push_back({d - out.constData(), s->unicode()});
            *d++ = QChar(kStandIn);
        } else {
            *d++ = *s;
        }
    }
    out.truncate(d - out.constData());
    return out;
}

// What a whole page needs before the document takes it: whether it holds characters that need
// their stand-ins, and how many line breaks it has.
struct PageForm {
    bool needsStandIns = false;
    qsizetype lineBreaks = 0;
    qsizetype crLfs = 0;  // of those, the ones written CR LF
};
PageForm pageFormOf(const QString &text) {
    PageForm form;
    const char16_t *s = reinterpret_cast<const char16_t *>(text.utf16()), *end = s + text.size();
    for (; s < end; ++s) {
        const char16_t c = *s;
        if (c > u'\r' && c < 0x2029)
            continue;
        if (c == u'\r') {
            ++form.lineBreaks;
            if (s + 1 < end && s[1] == u'\n') {
                ++form.crLfs;
                ++s;
            }
        } else if (c == u'\n') {
            ++form.lineBreaks;
        } else if (c >= 0x2029 && isKept(c)) {
            form.needsStandIns = true;
        }
    }
    return form;
}

// Block separators as CR LF (added ones dropped) and stand-ins as what they stand for (`kept`
// says where they are in s), in one pass (a 10 MB page has some hundred thousand line breaks).
// A caller that knows how many separators s holds saves the pass that counts them.
QString withCrLf(const QString &s, const KeptList &kept, LongLineParts::Breaks added = {}, qsizetype knownBreaks = -1) {
    const qsizetype breaks = knownBreaks >= 0 ? knownBreaks : s.count(QChar::ParagraphSeparator);
    if (breaks == 0 && kept.empty() && knownBreaks < 0)
        return s;
    const LongLineParts::Breaks given = added;
    QString out(s.size() + breaks, Qt::Uninitialized);
    QChar *o = out.data();
    // Only the separators and stand-ins change: the text between them is copied a stretch at a time.
    const QStringView in(s);
    auto keptChar = kept.begin();
    qsizetype from = 0, seen = 0;
    for (qsizetype at;; from = at + 1) {
        at = in.indexOf(QChar::ParagraphSeparator, from);
        const qsizetype stretchEnd = at < 0 ? s.size() : at;
        for (; keptChar != kept.end() && keptChar->at < stretchEnd; ++keptChar) {
            o = std::copy(s.constData() + from, s.constData() + keptChar->at, o);
            *o++ = QChar(keptChar->c);
            from = keptChar->at + 1;
        }
        o = std::copy(s.constData() + from, s.constData() + stretchEnd, o);
        if (at < 0)
            break;
        if (++seen > breaks)
            return withCrLf(s, kept, given);  // miscounted: count them after all
        if (added.nextIsAdded())
            continue;
        *o++ = u'\r';
        *o++ = u'\n';
    }
    out.truncate(o - out.constData());
    return out;
}

quint32 attrOf(qint32 color, bool bold) {
    return (quint32(color) & ColorRuns::kColorMask) | (bold ? ColorRuns::kBoldBit : 0u);
}

// Edits below this many blocks get their display formats at once, so the layout that Qt
// redoes right after the change already shows them; bigger ones wait for the next paint.
constexpr int kEagerBlocks = 8;

// Wrapping at word boundaries, Qt measures the rest of a line's word for every screen line it
// fills, so a word of some hundred thousand characters (a picture written into the page as
// base64) takes time that grows with the square of its length. A page holding a run this long
// without a space wraps anywhere instead. Lines this long also keep their shaped glyphs, which
// Qt would otherwise shape again, whole, for every paint and caret blink.
constexpr int kLongLine = LongLineParts::kLongLine;

// The formats handed to layouts are shared, one per colour and weight (see formatOf); a page of
// more colours than this starts the list again.
constexpr qsizetype kShownFormats = 256;

// A page of more lines than any screen shows needs its vertical scroll bar. Shown from the start,
// the bar no longer narrows the view after the page went in, which would lay out every line
// again (a text layout each, some 20 MB on a 10 MB page) for nothing.
constexpr qsizetype kManyLines = 1000;

// A line longer than kLongLine goes into the document in parts (see LongLineParts), parted by
// block separators that the editor adds and marks with this character property. The page never
// sees them: Text(), positions, lines and the clipboard skip them. The mark is the truth (the
// document's undo puts a removed separator back with its format, so an undone deletion brings an
// added break back as added, never as a line break); the editor's list of the blocks they close
// follows it. Each part starts a new line on screen.
constexpr int kAddedBreak = QTextFormat::UserProperty + 1;

bool hasLongWord(const QChar *s, const QChar *end) {
    int run = 0;
    for (; s < end; ++s) {
        run = s->isSpace() ? 0 : run + 1;
        if (run > kLongLine)
            return true;
    }
    return false;
}

int runLength(const QPair<int, qint32> &run) { return run.first; }
int runLength(const TextAttrRun &run) { return run.length; }
quint32 runAttr(const QPair<int, qint32> &run) { return quint32(run.second); }
quint32 runAttr(const TextAttrRun &run) { return attrOf(run.color, run.bold); }

struct Counter {
    int &n;
    explicit Counter(int &c) : n(c) { ++n; }
    ~Counter() { --n; }
};
}

// Colours to put on once the document reports the change an Undo or Redo made (see
// ColorsUndo).
struct PendingColors {
    bool set = false;
    int start = 0;
    std::vector<TextAttrRun> runs;
};

// The colours of a replacement in the document's undo stack: those it replaced for Undo, its own
// for Redo. It stands first in its step, so Undo reaches it once the old text is back and Redo
// before the new text goes in; either way the document reports the change afterwards, and the
// editor then puts the colours on (the report would otherwise give the text one colour).
class ColorsUndo : public QAbstractUndoItem {
public:
    ColorsUndo(PendingColors *pending, int start, std::vector<TextAttrRun> before)
        : pending(pending), start(start), before(std::move(before)) {}
    void undo() override { *pending = {true, start, before}; }
    void redo() override { *pending = {true, start, after}; }
    std::vector<TextAttrRun> after;

private:
    PendingColors *pending;
    int start;
    std::vector<TextAttrRun> before;
};

class RichTextBox::Impl {
public:
    explicit Impl(RichTextBox *editor) : q(editor) {}

    RichTextBox *q;
    ColorRuns colors;
    QHash<quint32, QTextCharFormat> shownFormats;  // see formatOf
    int quiet = 0;         // text changes whose Change the caller reports itself
    int ignoreDoc = 0;     // document notifications that are not text changes (font changes)
    bool pendingSet = false;  // an insertion attribute set with an empty selection...
    quint32 pendingAttr = 0;
    int pendingDocPos = -1;   // ...at this caret position
    bool kept = false;        // a kept character went in since the last setText
    bool wrapAnywhere = false;  // a long word went in since the last setText (see kLongLine)
    // The blocks that an added break closes (see kAddedBreak); empty on a page without long
    // lines, which then takes no detour anywhere.
    LongLineParts added;
    bool mayHoldAdded = false;  // added breaks went in since the last setText (undo may bring them back)
    bool loading = false;       // loadText keeps `added` itself
    int loadingLength = 0;      // the length of the page loadText puts in, once whole
    QTextCursor glyphsKept[3];  // at the starts of the lines whose glyphs are kept (see keepGlyphsAroundCaret)
    PendingColors pendingColors;  // put on at the next change the document reports

    QTextDocument *doc() const { return q->document(); }

    // A block's start in program units.
    int programStart(const QTextBlock &b) const {
        const int n = b.blockNumber();
        return added.pagePosition(b.position(), n);
    }
    // Document text from docStart on as the page has it; its separators close blocks firstBlock,
    // firstBlock + 1... `separators`, when known, is how many block separators raw holds.
    QString programText(const QString &raw, int docStart, int firstBlock, qsizetype separators = -1) const {
        return withCrLf(raw, keptIn(docStart, raw), added.breaksFrom(firstBlock), separators);
    }
    // The stand-ins in document text from docStart on, read from their marks (see kStandIn).
    KeptList keptIn(int docStart, QStringView raw) const {
        KeptList out;
        if (!kept)
            return out;
        QTextBlock b;
        QTextBlock::iterator fragment;
        for (qsizetype i = raw.indexOf(QChar(kStandIn)); i >= 0; i = raw.indexOf(QChar(kStandIn), i + 1)) {
            const int pos = docStart + int(i);
            if (!b.isValid() || pos >= b.position() + b.length()) {
                b = doc()->findBlock(pos);
                fragment = b.begin();
            }
            while (!fragment.atEnd() && fragment.fragment().position() + fragment.fragment().length() <= pos)
                ++fragment;
            if (fragment.atEnd())
                continue;
            const QVariant mark = fragment.fragment().charFormat().property(kKeptCharacter);
            if (mark.isValid())
                out.push_back({i, char16_t(mark.toInt())});
        }
        return out;
    }
    // Marks the stand-ins of editor text put in at docFrom, those among [from, to) of it, with
    // the added breaks that went in before `cuts` (see kStandIn).
    void markKept(int docFrom, const KeptList &standIns, const std::vector<qsizetype> &cuts, qsizetype from = 0,
                  qsizetype to = std::numeric_limits<qsizetype>::max()) {
        auto k = std::lower_bound(standIns.begin(), standIns.end(), from,
                                  [](const KeptAt &a, qsizetype at) { return a.at < at; });
        if (k == standIns.end() || k->at >= to)
            return;
        QTextCursor m(doc());
        m.beginEditBlock();  // inside an edit block the cursor lays nothing out to learn its x
        for (; k != standIns.end() && k->at < to; ++k) {
            const auto cutsBefore = std::upper_bound(cuts.begin(), cuts.end(), k->at) - cuts.begin();
            const int at = docFrom + int(k->at + cutsBefore);
            m.setPosition(at);
            m.setPosition(at + 1, QTextCursor::KeepAnchor);
            QTextCharFormat mark;
            mark.setProperty(kKeptCharacter, int(k->c));
            m.mergeCharFormat(mark);
        }
        m.endEditBlock();
    }
    // A format for text that goes in at c: its own, less the editor's marks, so that a line
    // break typed or pasted next to an added one is a line break, and a U+FFFF pasted next to a
    // stand-in is itself.
    QTextCharFormat insertionFormat(const QTextCursor &c) const {
        QTextCharFormat f = c.charFormat();
        f.clearProperty(kAddedBreak);
        f.clearProperty(kKeptCharacter);
        return f;
    }
    // Puts text in at c as the page's own (see insertionFormat), in place of c's selection, as
    // one edit. A line of it longer than kLongLine goes in as pieces with added breaks between
    // them, as loadText puts such a line in: only the piece on screen is then ever laid out.
    // `standIns` says where the text holds stand-ins (see kStandIn).
    void insertPageText(QTextCursor &c, const QString &text, const KeptList &standIns) {
        // Inside an edit block the cursor leaves its x for later: outside one, it lays out each
        // line put in (and keeps a layout for it) to know its x there.
        const LongLineParts::Cuts cuts = LongLineParts::cutsIn(text);
        c.beginEditBlock();
        kept = kept || !standIns.empty();
        if (cuts.at.empty()) {
            if (added.empty() && !kept) {
                c.insertText(text);
            } else {
                c.removeSelectedText();
                const int docFrom = c.position();
                c.insertText(text, insertionFormat(c));
                markKept(docFrom, standIns, cuts.at);
            }
            c.endEditBlock();
            return;
        }
        mayHoldAdded = true;  // the document's report of this edit reads the new breaks
        c.removeSelectedText();
        const int docFrom = c.position();
        const QTextCharFormat plain = insertionFormat(c);
        QTextCharFormat addedBreak = plain;
        addedBreak.setProperty(kAddedBreak, true);
        qsizetype at = 0;
        for (const qsizetype cut : cuts.at) {
            c.insertText(text.mid(at, cut - at), plain);
            c.insertBlock(c.blockFormat(), addedBreak);
            at = cut;
        }
        c.insertText(text.mid(at), plain);
        markKept(docFrom, standIns, cuts.at);
        c.endEditBlock();
    }

    // Reads the added breaks among the separators that close blocks [f, l) from their marks;
    // old blocks [f, oldLast) gave way to them and the blocks from oldLast on are now l - oldLast
    // further on.
    void keepAddedInStep(const QTextBlock &first, int f, int oldLast, int l) {
        std::vector<int> fresh;
        QTextBlock b = first;
        for (int n = f; n < l && b.isValid(); ++n) {
            b = b.next();
            if (b.charFormat().hasProperty(kAddedBreak))
                fresh.push_back(n);
        }
        added.replace(f, oldLast, l, fresh);
    }
    void readAllAdded() {
        std::vector<int> blocks;
        int n = 0;
        for (QTextBlock b = doc()->firstBlock().next(); b.isValid(); b = b.next(), ++n)
            if (b.charFormat().hasProperty(kAddedBreak))
                blocks.push_back(n);
        added.take(std::move(blocks));
    }

    // Puts text[from, to) at the end of the document in one edit, with an added break before
    // each cut in [from, to).
    void appendWithBreaks(const QString &text, qsizetype from, qsizetype to, const std::vector<qsizetype> &cuts) {
        QTextCursor end(doc());
        end.movePosition(QTextCursor::End);
        const QTextCharFormat plain = insertionFormat(end);
        QTextCharFormat addedBreak = plain;
        addedBreak.setProperty(kAddedBreak, true);
        end.beginEditBlock();
        auto cut = std::lower_bound(cuts.begin(), cuts.end(), from);
        for (qsizetype at = from; at < to;) {
            if (cut != cuts.end() && *cut == at) {
                end.insertBlock(end.blockFormat(), addedBreak);
                ++cut;
                continue;
            }
            const qsizetype next = cut != cuts.end() && *cut < to ? *cut : to;
            end.insertText(text.mid(at, next - at), plain);
            at = next;
        }
        end.endEditBlock();
    }

    quint32 attrAtDoc(int docPos) const {
        const QTextBlock b = doc()->findBlock(docPos);
        return b.isValid() ? colors.attrAt(b.blockNumber(), docPos - b.position()) : 0;
    }

    // The attribute of the character before a position (default at the very start).
    quint32 attrBefore(int docPos) const { return docPos > 0 ? attrAtDoc(docPos - 1) : 0; }

    // What SelColor/SelBold report and what typing at the caret would take.
    quint32 selectionAttr() const {
        const QTextCursor c = q->textCursor();
        if (c.hasSelection())
            return attrAtDoc(c.selectionStart());
        if (pendingSet && pendingDocPos == c.position())
            return pendingAttr;
        return attrBefore(c.position());
    }

    void onContentsChange(int from, int removed, int inserted) {
        if (ignoreDoc)
            return;
        const int reportedFrom = from;
        QTextDocument *d = doc();
        const int newCount = d->blockCount();
        const int docEnd = d->characterCount() - 1;
        from = qBound(0, from, docEnd);
        const int end = qBound(from, from + inserted, docEnd);
        const QTextBlock first = d->findBlock(from), last = d->findBlock(end);
        const int f = first.blockNumber(), l = last.blockNumber();
        // Blocks after the changed ones are the old lines at the end of the list.
        const int oldLast = colors.lineCount() - (newCount - l);
        if (!first.isValid() || !last.isValid() || oldLast < f || oldLast >= colors.lineCount()) {
            colors.reset(newCount);  // lost step with the document: keep the text, drop colours
            if (mayHoldAdded && !loading)
                readAllAdded();
        } else {
            if (mayHoldAdded && !loading)
                keepAddedInStep(first, f, oldLast, l);
            const int prefix = from - first.position();
            quint32 attr;
            if (pendingSet && pendingDocPos == from)
                attr = pendingAttr;
            else if (removed > 0)
                attr = colors.attrAt(f, prefix);  // a replaced selection's first character
            else if (prefix > 0)
                attr = colors.attrAt(f, prefix - 1);
            else
                attr = f > 0 ? colors.attrAt(f - 1, INT_MAX) : 0;  // the line break before
            std::vector<int> lengths;
            lengths.reserve(size_t(l - f + 1));
            for (QTextBlock b = first; b.isValid(); b = b.next()) {
                lengths.push_back(b.length());
                if (b == last)
                    break;
            }
            colors.replaceLines(f, oldLast, prefix, end - from, attr, last.position() + last.length() - end, lengths);
            for (QTextBlock b = first; b.isValid(); b = b.next()) {
                noteLongLine(b);
                if (b == last)
                    break;
            }
            if (l - f < kEagerBlocks) {
                if (auto *layout = qobject_cast<PageTextLayout *>(d->documentLayout()))
                    layout->noteEdit(reportedFrom, removed, inserted);
                int n = f;
                for (QTextBlock b = first; b.isValid() && n <= l; b = b.next(), ++n)
                    showAttrs(b, n);
            }
        }
        pendingSet = false;
        if (pendingColors.set) {
            const PendingColors colors = std::exchange(pendingColors, PendingColors());
            q->setAttrRuns(colors.start, colors.runs);
        }
        if (!quiet)
            emit q->Change();
    }

    // Page text rarely needs the shaping that some scripts require; Qt still shapes those when
    // told to skip it where it is not needed, and laying out a long line takes half the time.
    void skipShaping() {
        QFont font = doc()->defaultFont();
        if (font.styleStrategy() & QFont::PreferNoShaping)
            return;
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
        doc()->setDefaultFont(font);
    }

    void setWrapAnywhere(bool on) {
        wrapAnywhere = on;
        q->setWordWrapMode(on ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // Each layout of a long line first counts it as one line, which hides the vertical scroll
    // bar for a moment; the wider page is laid out again, the bar comes back, and so on. With a
    // long line on the page the bar stays.
    void setLongLines(bool on) {
        const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
        if (q->verticalScrollBarPolicy() == policy)
            return;
        q->setVerticalScrollBarPolicy(policy);
        // A hidden editor places its scroll bars with its next resize (see takeSizeWhileHidden).
        if (!q->isVisible())
            q->setAttribute(Qt::WA_PendingResizeEvent);
    }

    // The caret's line and the lines beside it keep their glyphs. A typed key lays the caret's
    // line out, places the caret on it, paints it and paints the caret, and each would otherwise
    // shape the whole line again; its repaint reaches a pixel into the lines beside it, which are
    // then painted too. Lines the caret left let their glyphs go at their next layout or paint,
    // unless they are long lines.
    void keepGlyphsAroundCaret(const QTextCursor &caret) {
        const QTextBlock line = caret.block();
        if (!line.isValid())
            return;
        const QTextBlock lines[] = {line.previous(), line, line.next()};
        auto kept = [&](const QTextBlock &b) {
            return b.isValid() && (b == lines[0] || b == lines[1] || b == lines[2]);
        };
        bool same = true;
        for (int i = 0; i < 3; ++i) {
            const QTextBlock b = glyphsKept[i].block();  // invalid for a null cursor
            same = same && (b.isValid() ? b == lines[i] : !lines[i].isValid());
        }
        if (same)
            return;
        for (const QTextCursor &c : glyphsKept) {
            const QTextBlock b = c.block();
            if (b.isValid() && !kept(b) && b.length() <= kLongLine)
                b.layout()->setCacheEnabled(false);
        }
        for (int i = 0; i < 3; ++i) {
            // A cursor made at a block's start follows the edits to that line without placing
            // itself on the line's glyphs, as setPosition would. Text put in at that start joins
            // the block whose glyphs are kept, so the cursor stays before it, with that block.
            glyphsKept[i] = lines[i].isValid() ? QTextCursor(lines[i]) : QTextCursor();
            glyphsKept[i].setKeepPositionOnInsert(true);
            if (lines[i].isValid())
                lines[i].layout()->setCacheEnabled(true);
        }
    }

    // A long line keeps its glyphs; one that holds a long word makes the page wrap anywhere.
    void noteLongLine(QTextBlock b) {
        if (b.length() <= kLongLine)
            return;
        b.layout()->setCacheEnabled(true);
        setLongLines(true);
        if (!wrapAnywhere) {
            const QString text = b.text();
            if (hasLongWord(text.constData(), text.constData() + text.size()))
                setWrapAnywhere(true);
        }
    }

    // The format that shows a colour and weight, one for all the ranges that show it: the layout
    // files each range's format whenever a line gets its runs, and a format it has seen before is
    // found at once (a line of tags has a range every few characters).
    const QTextCharFormat &formatOf(quint32 attr) {
        auto it = shownFormats.constFind(attr);
        if (it == shownFormats.cend()) {
            if (shownFormats.size() >= kShownFormats)
                shownFormats.clear();  // a page of many colours: start the list again
            QTextCharFormat format;
            format.setForeground(colorFromValue(qint32(attr & ColorRuns::kColorMask)));
            if (attr & ColorRuns::kBoldBit)
                format.setFontWeight(QFont::Bold);
            it = shownFormats.insert(attr, format);
        }
        return *it;
    }

    // Hands a block's runs to its layout unless the layout already shows them; tells whether it
    // did. Qt notes a layout's new formats as a pending document change, which the caller must
    // settle (see paintEvent) unless it runs inside the document's own change notification.
    bool showAttrs(QTextBlock b, int number) {
        if (number < 0 || number >= colors.lineCount())
            return false;
        const int stamp = colors.stamp(number);
        const int shown = b.userState();
        const AttrRuns &runs = colors.runs(number);
        if (shown == stamp || (shown == -1 && runs.empty()))
            return false;  // up to date, or a fresh layout with nothing to show
        QList<QTextLayout::FormatRange> formats;
        const int textLength = b.length() - 1;
        int pos = 0;
        for (const AttrRun &r : runs) {
            if (pos >= textLength)
                break;
            if (r.attr != 0)
                formats.append({pos, qMin(r.length, textLength - pos), formatOf(r.attr)});
            pos += r.length;
        }
        b.layout()->setFormats(formats);
        b.setUserState(stamp);
        return true;
    }

    // Sets the bits of mask over consecutive runs (document units) starting at docFrom.
    void applyAttrs(int docFrom, const AttrRuns &runs, quint32 mask) {
        QTextBlock b = doc()->findBlock(docFrom);
        int number = b.blockNumber();
        const int stamp = colors.nextStamp();
        size_t ri = 0;
        int used = 0, pos = docFrom;
        int longFrom = -1, longTo = -1;
        // Block starts are counted on rather than asked for: a block's position is a walk up the
        // document's tree, and a page has a hundred thousand blocks.
        AttrRuns segment;
        for (int start = b.position(); b.isValid() && ri < runs.size(); start += b.length(), b = b.next(), ++number) {
            const int length = b.length();
            segment.clear();
            for (int room = start + length - pos; room > 0 && ri < runs.size();) {
                const int n = qMin(room, runs[ri].length - used);
                appendRun(segment, n, runs[ri].attr);
                room -= n;
                used += n;
                if (used == runs[ri].length) {
                    ++ri;
                    used = 0;
                }
            }
            colors.setSpan(number, length, pos - start, segment, mask, stamp);
            // A long line's new formats cost a layout of the whole line. Handed over now, with
            // its old layout dropped, they join the next layout it needs anyway (the first
            // paint, a new width) instead of making one more at the next paint.
            if (length > kLongLine) {
                b.clearLayout();
                showAttrs(b, number);
                longFrom = longFrom < 0 ? start : longFrom;
                longTo = start + length;
            }
            pos = start + length;
        }
        if (longFrom >= 0)
            doc()->markContentsDirty(longFrom, longTo - longFrom);
        q->viewport()->update();
    }

    void applyToSelection(quint32 attr, quint32 mask) {
        const QTextCursor c = q->textCursor();
        if (c.hasSelection()) {
            applyAttrs(c.selectionStart(), {{c.selectionEnd() - c.selectionStart(), attr}}, mask);
        } else {
            pendingAttr = (selectionAttr() & ~mask) | (attr & mask);
            pendingDocPos = c.position();
            pendingSet = true;
        }
    }

    // Enter, Backspace and Delete at an added break act as if it were not there: Enter makes a
    // line break (not one more added break), Backspace and Delete take the page's character
    // beyond it. Tells whether it took the key.
    bool keyAtAddedBreak(QKeyEvent *event) {
        if (q->isReadOnly())
            return false;
        QTextCursor c = q->textCursor();
        if (event->matches(QKeySequence::InsertParagraphSeparator)) {
            if (!c.charFormat().hasProperty(kAddedBreak))
                return false;  // Qt's own Enter makes a line break here
            c.insertBlock(c.blockFormat(), insertionFormat(c));
        } else if (event->modifiers() & ~Qt::ShiftModifier || c.hasSelection()) {
            return false;
        } else if (event->key() == Qt::Key_Backspace && c.atBlockStart() && added.closesWithAdded(c.blockNumber() - 1)) {
            const int pos = q->fromDocPosition(c.position());
            if (pos == 0)
                return false;
            int from = q->toDocPosition(pos - 1);
            if (from > 0 && doc()->characterAt(from).isLowSurrogate() && doc()->characterAt(from - 1).isHighSurrogate())
                --from;
            c.setPosition(from, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        } else if (event->key() == Qt::Key_Delete && c.atBlockEnd() && added.closesWithAdded(c.blockNumber())) {
            const int pos = q->fromDocPosition(c.position());
            if (pos >= q->textLength())
                return false;
            int to = q->toDocPosition(pos + 1);
            if (doc()->characterAt(to - 1).isHighSurrogate() && doc()->characterAt(to).isLowSurrogate())
                ++to;
            c.setPosition(to, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        } else {
            return false;
        }
        q->setTextCursor(c);
        q->ensureCursorVisible();
        event->accept();
        return true;
    }

    // Program-unit runs from start to document-unit runs; returns the document start. `runs`
    // holds pairs of a length and a colour, or TextAttrRun.
    template <class Runs> int toDocRuns(int start, const Runs &runs, AttrRuns &out) const {
        const int total = q->textLength();
        int p = qBound(0, start, total);
        const int docStart = q->toDocPosition(p);
        QTextBlock b = doc()->findBlock(docStart);
        int blockDoc = b.position();  // the block's start in document units (counted on, see applyAttrs)
        int blockStart = programStart(b);  // the block's start in program units
        int number = b.blockNumber();
        // A block spans its text and a two-unit break, or no unit for an added one.
        auto span = [this](const QTextBlock &block, int n) { return added.pageSpan(block.length(), n); };
        int prevDoc = docStart;
        for (const auto &r : runs) {
            const int length = runLength(r);
            if (length <= 0)
                continue;
            p = qMin(total, p + length);
            // Walk on to the block holding p.
            for (QTextBlock next = b.next(); next.isValid() && p >= blockStart + span(b, number); next = b.next()) {
                blockStart += span(b, number++);
                blockDoc += b.length();
                b = next;
            }
            const int docPos = blockDoc + qMin(p - blockStart, b.length() - 1);
            appendRun(out, docPos - prevDoc, runAttr(r));
            prevDoc = docPos;
            if (p >= total)
                break;
        }
        return docStart;
    }
};

RichTextBox::RichTextBox(QWidget *parent) : QPlainTextEdit(parent), d(new Impl(this)) {
    // A document whose layout lays out and repaints only the lines an edit changed.
    auto *pageDocument = new QTextDocument(this);
    pageDocument->setDocumentLayout(new PageTextLayout(pageDocument));
    pageDocument->documentLayout()->setPaintDevice(viewport());
    pageDocument->setDefaultFont(document()->defaultFont());
    setDocument(pageDocument);
    d->colors.reset(document()->blockCount());
    d->skipShaping();
    // Plain text is black on white, whatever the desktop's theme: the colours are the page's.
    QPalette p = palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int from, int removed, int added) { d->onContentsChange(from, removed, added); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        const QTextCursor c = textCursor();
        if (d->pendingSet && (c.hasSelection() || c.position() != d->pendingDocPos))
            d->pendingSet = false;
        d->keepGlyphsAroundCaret(c);
    });
    d->keepGlyphsAroundCaret(textCursor());
}

RichTextBox::~RichTextBox() {
    disconnect(document(), nullptr, this, nullptr);
    disconnect(this, nullptr, this, nullptr);
    delete d;
}

namespace {
// Hands `run` the document's own characters from `from` to `to` where they stand in its buffer,
// block separators as U+2029, a fragment at a time in order. QTextCursor::selectedText looks each
// fragment up from the root of the document's tree again, which on a page of millions of lines
// costs many times the copy.
template <typename Run>
void forEachDocumentRun(const QTextDocument *doc, int from, int to, Run run) {
    const QTextDocumentPrivate *p = QTextDocumentPrivate::get(doc);
    const QString buffer = p->buffer();
    auto it = p->find(from);
    for (int at = it.atEnd() ? to : it.position(); at < to && !it.atEnd(); ++it) {
        const int size = it.size();
        const int start = qMax(from, at), end = qMin(to, at + size);
        run(QStringView(buffer.constData() + it->stringPosition + (start - at), end - start));
        at += size;
    }
}

// The document's own characters from `from` to `to`, as QTextCursor::selectedText gives them.
QString documentText(const QTextDocument *doc, int from, int to) {
    QString text(qMax(0, to - from), Qt::Uninitialized);
    QChar *out = text.data();
    forEachDocumentRun(doc, from, to, [&out](QStringView run) { out = std::copy(run.begin(), run.end(), out); });
    text.truncate(out - text.constData());
    return text;
}
}  // namespace

// The whole text holds one separator between each two blocks, so they need no counting.
QString RichTextBox::Text() const {
    return d->programText(document()->toRawText(), 0, 0, document()->blockCount() - 1);
}

void RichTextBox::setText(const QString &text) { loadText(text, {}); }

bool RichTextBox::loadText(const QString &text, const std::function<bool()> &between) {
    QString shared = text;
    return loadPage(shared, false, between);
}

bool RichTextBox::loadText(QString &&text, const std::function<bool()> &between) { return loadPage(text, true, between); }

bool RichTextBox::loadPage(QString &text, bool consume, const std::function<bool()> &between) {
    // Between the pieces `between` may run the event loop, which may delete this editor: nothing
    // of it is touched after that unless `self` says it is still there.
    const QPointer<RichTextBox> self(this);
    ++d->quiet;
    d->kept = false;
    // The document itself takes CR LF, CR and LF for line breaks, so a page without kept
    // characters goes in as it is: no second copy of it.
    const PageForm form = pageFormOf(text);
    // Each line break counts two once in, however it is written now.
    d->loadingLength = int(text.size() + form.lineBreaks - form.crLfs);
    KeptList standIns;
    QString editorText = form.needsStandIns ? toEditorText(text, &standIns) : text;
    d->kept = !standIns.empty();
    if (consume)
        text = QString();
    // Each pass over a page that goes in piece by piece takes a while on a page of many
    // megabytes: `between` runs between them too, and may stop the load before anything went in.
    const bool inPieces = between && editorText.size() > LongLineParts::kLoadPiece;
    const auto stopped = [&] {
        if (!inPieces)
            return false;
        const bool goOn = between();
        if (self && !goOn) {
            putFirstPiece(QString());  // stopped with none of the page in
            endLoad(false);
        }
        return !goOn || !self;
    };
    if (stopped())
        return false;
    // Set before the text goes in, so that its first layout is already the right one.
    const LongLineParts::Cuts cuts = LongLineParts::cutsIn(editorText);
    if (stopped())
        return false;
    d->setWrapAnywhere(hasLongWord(editorText.constData(), editorText.constData() + editorText.size()));
    d->setLongLines(form.lineBreaks >= kManyLines || !cuts.at.empty());
    takeSizeWhileHidden();
    d->added.clear();
    d->mayHoldAdded = !cuts.at.empty();
    d->loading = true;
    // Marks the stand-ins of editorText[from, to) where they went in (see kStandIn): part of the
    // load, so no undo step and no change to report.
    auto markKept = [&](qsizetype docFrom, qsizetype from, qsizetype to) {
        if (standIns.empty())
            return;
        Counter ignore(d->ignoreDoc);
        const bool undo = document()->isUndoRedoEnabled();
        document()->setUndoRedoEnabled(false);
        d->markKept(int(docFrom), standIns, cuts.at, from, to);
        document()->setUndoRedoEnabled(undo);
        document()->setModified(false);
    };
    if (consume && between && cuts.at.empty() && editorText.size() > LongLineParts::kLoadPiece &&
        editorText.isDetached()) {
        const qsizetype size = editorText.size();
        const bool whole = loadFromEnd(editorText, between);
        if (!self)
            return false;
        // What went in is the end of the page, from `from` on.
        const qsizetype from = size - (document()->characterCount() - 1);
        markKept(-from, from, size);
        return endLoad(whole);
    }
    qsizetype done = between ? LongLineParts::loadPieceEnd(editorText, 0, cuts.at) : editorText.size();
    // The text before the first added break goes in as it is (a page without long lines, whole).
    const qsizetype plain = cuts.at.empty() ? done : qMin(done, cuts.at.front());
    putFirstPiece(plain == editorText.size() ? editorText : editorText.left(plain));
    markKept(0, 0, plain);
    if (plain < editorText.size()) {
        // The rest goes on at the end, a piece at a time, as one more part of the same load:
        // no undo step and no change to report.
        document()->setUndoRedoEnabled(false);
        d->appendWithBreaks(editorText, plain, done, cuts.at);
        markKept(0, plain, done);
        // The breaks that went in so far, for anything `between` may ask meanwhile.
        d->added.takeLoaded(cuts, done);
        while (done < editorText.size()) {
            const bool goOn = between();
            if (!self)
                return false;
            if (!goOn)
                break;
            const qsizetype to = LongLineParts::loadPieceEnd(editorText, done, cuts.at);
            d->appendWithBreaks(editorText, done, to, cuts.at);
            markKept(0, done, to);
            done = to;
            d->added.takeLoaded(cuts, done);
        }
        document()->setUndoRedoEnabled(true);
        document()->setModified(false);
    }
    return endLoad(done == editorText.size());
}

bool RichTextBox::loadFromEnd(QString &text, const std::function<bool()> &between) {
    const QPointer<RichTextBox> self(this);
    QTextCursor start;
    const qsizetype left = LongLineParts::takeFromEnd(text, [&](const QString &piece, bool more) {
        if (start.isNull()) {
            putFirstPiece(piece);
            document()->setUndoRedoEnabled(false);
            start = QTextCursor(document());
        } else {
            start.setPosition(0);
            start.insertText(piece);
        }
        return more && between() && !self.isNull();
    });
    if (!self)
        return false;
    document()->setUndoRedoEnabled(true);
    document()->setModified(false);
    // The caret went on with the text put in before it.
    setTextCursor(QTextCursor(document()));
    return left == 0;
}

void RichTextBox::putFirstPiece(const QString &text) {
    // The document's own setPlainText: the editor's would then set one character format over
    // the whole page, which takes a third of the load and changes nothing here.
    document()->setPlainText(text);
    document()->setModified(false);
    setTextCursor(QTextCursor(document()));
}

bool RichTextBox::endLoad(bool whole) {
    d->loading = false;
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next())
        d->noteLongLine(b);
    --d->quiet;
    d->colors.reset(document()->blockCount());
    d->pendingSet = false;
    if (whole && !d->quiet)
        emit Change();
    return whole;
}

RichTextBox::NoEdit::NoEdit(RichTextBox *editor) : editor_(editor) {
    if (editor_)
        ++editor_->d->quiet;
}

RichTextBox::NoEdit::~NoEdit() {
    if (editor_)
        --editor_->d->quiet;
}

bool RichTextBox::isLoading() const { return d->loading; }

int RichTextBox::pageLength() const { return d->loading ? d->loadingLength : textLength(); }

int RichTextBox::textLength() const {
    const QTextDocument *doc = document();
    return d->added.pageLength(doc->characterCount() - 1, doc->blockCount());
}

QString RichTextBox::textPiece(int pos, int atLeast, int *start) const {
    QTextDocument *doc = document();
    const int total = textLength();
    const int docPos = toDocPosition(qBound(0, pos, total));
    const QTextBlock first = doc->findBlock(docPos);
    *start = d->programStart(first);
    if (pos >= total)
        return QString();
    // Whole blocks, so a piece never ends between the two characters of a line break. The
    // cursor starts at a block (placed anywhere else it would lay out the line it stands on).
    // The end is found in program units: inside a long line a document unit may be an added
    // break, which is no character of the page.
    const int docEnd = doc->characterCount() - 1;
    const int endPos = int(qMin(qint64(total), qint64(pos) + qMax(1, atLeast)));
    const QTextBlock last = doc->findBlock(toDocPosition(endPos));
    const bool more = last.next().isValid();
    const int firstNumber = first.blockNumber();
    return d->programText(documentText(doc, first.position(), more ? last.position() + last.length() : docEnd),
                          first.position(), firstNumber, last.blockNumber() - firstNumber + (more ? 1 : 0));
}

int RichTextBox::readPiece(int pos, int atLeast, int *start, const PieceRun &run) const {
    // Stand-ins are read from their marks: such a page goes through textPiece's copy.
    if (d->kept) {
        const QString piece = textPiece(pos, atLeast, start);
        if (!piece.isEmpty())
            run(piece, false);
        return *start + int(piece.size());
    }
    // The same piece as textPiece's, found the same way.
    QTextDocument *doc = document();
    const int total = textLength();
    const QTextBlock first = doc->findBlock(toDocPosition(qBound(0, pos, total)));
    *start = d->programStart(first);
    if (pos >= total)
        return *start;
    const int endPos = int(qMin(qint64(total), qint64(pos) + qMax(1, atLeast)));
    const QTextBlock last = doc->findBlock(toDocPosition(endPos));
    const bool more = last.next().isValid();
    const int from = first.position(), to = more ? last.position() + last.length() : doc->characterCount() - 1;
    // Each separator is a line break (two program units) unless the editor added it (none).
    const int separators = last.blockNumber() - first.blockNumber() + (more ? 1 : 0);
    if (d->added.empty()) {
        forEachDocumentRun(doc, from, to, [&run](QStringView fragment) { run(fragment, true); });
        return *start + (to - from) + separators;
    }
    // The separators the editor added are left out of the stretches.
    LongLineParts::Breaks added = d->added.breaksFrom(first.blockNumber());
    int addedCount = 0;
    forEachDocumentRun(doc, from, to, [&](QStringView fragment) {
        qsizetype stretch = 0;
        for (qsizetype at = fragment.indexOf(QChar::ParagraphSeparator); at >= 0;
             at = fragment.indexOf(QChar::ParagraphSeparator, at + 1)) {
            if (!added.nextIsAdded())
                continue;
            if (at > stretch)
                run(fragment.mid(stretch, at - stretch), true);
            stretch = at + 1;
            ++addedCount;
        }
        if (stretch < fragment.size())
            run(fragment.mid(stretch), true);
    });
    return *start + (to - from) - addedCount + (separators - addedCount);
}

int RichTextBox::appendText(int pos, int atLeast, QString &to) const {
    const qsizetype before = to.size();
    // Kept characters are put back by the piece's own reading.
    if (d->kept) {
        int start = 0;
        const QString piece = textPiece(pos, atLeast, &start);
        if (piece.size() > pos - start)
            to += QStringView(piece).mid(pos - start);
        return int(to.size() - before);
    }
    QTextDocument *doc = document();
    const int total = textLength();
    if (pos < 0 || pos >= total)
        return 0;
    // Here every block separator but an added break stands for a CR LF: the piece runs over
    // whole blocks from the block holding pos, the characters before pos left out.
    const QTextBlock first = doc->findBlock(toDocPosition(pos));
    const int endPos = int(qMin(qint64(total), qint64(pos) + qMax(1, atLeast)));
    const QTextBlock last = doc->findBlock(toDocPosition(endPos));
    const int docEnd = last.next().isValid() ? last.position() + last.length() : doc->characterCount() - 1;
    qsizetype skip = pos - d->programStart(first);
    const int docStart = first.position();
    // Room for every separator as CR LF; what is not written is cut off at the end.
    to.resize(before + (docEnd - docStart) + (last.blockNumber() - first.blockNumber() + 1));
    QChar *o = to.data() + before;
    const auto put = [&](const QChar *from, qsizetype n) {
        const qsizetype dropped = qMin(skip, n);
        skip -= dropped;
        o = std::copy(from + dropped, from + n, o);
    };
    static const QChar kCrLf[] = {u'\r', u'\n'};
    LongLineParts::Breaks added = d->added.breaksFrom(first.blockNumber());
    forEachDocumentRun(doc, docStart, docEnd, [&](QStringView run) {
        // The document keeps each block's separator in a fragment of its own, out of its text's.
        if (run.size() == 1 && run.front() == QChar::ParagraphSeparator) {
            if (!added.nextIsAdded())
                put(kCrLf, 2);
        } else {
            put(run.data(), run.size());
        }
    });
    to.truncate(o - to.constData());
    return int(to.size() - before);
}

int RichTextBox::fromDocPosition(int docPos) const {
    const int n = document()->findBlock(docPos).blockNumber();
    return d->added.pagePosition(docPos, n);
}

int RichTextBox::toDocPosition(int pos) const {
    const QTextDocument *doc = document();
    if (pos <= 0)
        return 0;
    const int n = d->added.blockOfPagePosition(pos, doc->blockCount(),
                                               [doc](int block) { return doc->findBlockByNumber(block).position(); });
    const QTextBlock b = doc->findBlockByNumber(n);
    const int offset = pos - d->added.pagePosition(b.position(), n);
    return b.position() + qMin(offset, b.length() - 1);
}

int RichTextBox::SelStart() const { return fromDocPosition(textCursor().selectionStart()); }

void RichTextBox::setSelStart(int pos) {
    QTextCursor c = textCursor();
    c.setPosition(toDocPosition(qBound(0, pos, textLength())));
    setTextCursor(c);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = textCursor();
    return fromDocPosition(c.selectionEnd()) - fromDocPosition(c.selectionStart());
}

void RichTextBox::setSelLength(int length) { select(SelStart(), length); }

void RichTextBox::select(int start, int length) {
    const int total = textLength();
    start = qBound(0, start, total);
    const int end = qBound(start, start + qMax(0, length), total);
    QTextCursor c = textCursor();
    c.setPosition(toDocPosition(start));
    c.setPosition(toDocPosition(end), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

QString RichTextBox::SelText() const {
    const QTextCursor c = textCursor();
    return d->programText(c.selectedText(), c.selectionStart(),
                          d->added.empty() ? 0 : document()->findBlock(c.selectionStart()).blockNumber());
}

void RichTextBox::setSelText(const QString &text) {
    QTextCursor c = textCursor();
    KeptList standIns;
    const QString editorText = toEditorText(text, &standIns);
    d->insertPageText(c, editorText, standIns);
    setTextCursor(c);
}

qint32 RichTextBox::colorAt(int pos) const {
    return qint32(d->attrAtDoc(toDocPosition(qBound(0, pos, textLength()))) & ColorRuns::kColorMask);
}

bool RichTextBox::boldAt(int pos) const {
    return d->attrAtDoc(toDocPosition(qBound(0, pos, textLength()))) & ColorRuns::kBoldBit;
}

qint32 RichTextBox::SelColor() const { return qint32(d->selectionAttr() & ColorRuns::kColorMask); }

void RichTextBox::setSelColor(qint32 color) { d->applyToSelection(attrOf(color, false), ColorRuns::kColorMask); }

bool RichTextBox::SelBold() const { return d->selectionAttr() & ColorRuns::kBoldBit; }

void RichTextBox::setSelBold(bool bold) { d->applyToSelection(attrOf(0, bold), ColorRuns::kBoldBit); }

void RichTextBox::setColorRuns(int start, const QList<QPair<int, qint32>> &runs) {
    // Plain text on a page without colours changes nothing (a colouring's first step on a page
    // just opened turns the whole page black).
    if (d->colors.allDefault() &&
        std::all_of(runs.begin(), runs.end(), [](const QPair<int, qint32> &r) { return r.second == kDefaultTextColor; }))
        return;
    AttrRuns docRuns;
    const int docStart = d->toDocRuns(start, runs, docRuns);
    for (AttrRun &r : docRuns)
        r.attr &= ColorRuns::kColorMask;
    d->applyAttrs(docStart, docRuns, ColorRuns::kColorMask);
}

void RichTextBox::colorRange(int start, int length, qint32 color) { setColorRuns(start, {{length, color}}); }

void RichTextBox::setBoldRange(int start, int length, bool bold) {
    AttrRuns docRuns;
    const int docStart = d->toDocRuns(start, QList<QPair<int, qint32>>{{length, 0}}, docRuns);
    for (AttrRun &r : docRuns)
        r.attr = bold ? ColorRuns::kBoldBit : 0u;
    d->applyAttrs(docStart, docRuns, ColorRuns::kBoldBit);
}

void RichTextBox::setAttrRuns(int start, const std::vector<TextAttrRun> &runs) {
    if (d->colors.allDefault() &&
        std::all_of(runs.begin(), runs.end(), [](const TextAttrRun &r) { return runAttr(r) == 0; }))
        return;
    AttrRuns docRuns;
    docRuns.reserve(runs.size());
    const int docStart = d->toDocRuns(start, runs, docRuns);
    d->applyAttrs(docStart, docRuns, ColorRuns::kAllBits);
}

void RichTextBox::replaceKeepingColors(int start, std::vector<TextAttrRun> before, const std::function<void()> &edit,
                                       const std::vector<TextAttrRun> &after) {
    QTextCursor step(document());
    step.beginEditBlock();
    ColorsUndo *colors = nullptr;
    if (document()->isUndoRedoEnabled()) {
        colors = new ColorsUndo(&d->pendingColors, start, std::move(before));
        document()->appendUndoItem(colors);
    }
    edit();
    step.endEditBlock();
    if (after.empty())
        return;
    setAttrRuns(start, after);
    if (colors)
        colors->after = after;
}

std::vector<TextAttrRun> RichTextBox::attrRuns(int start, int length) const {
    const int total = textLength();
    start = qBound(0, start, total);
    const int from = toDocPosition(start), to = toDocPosition(qBound(start, start + qMax(0, length), total));
    std::vector<TextAttrRun> out;
    AttrRuns runs;
    QTextBlock b = document()->findBlock(from);
    // Block starts are counted on (see applyAttrs).
    for (int number = b.blockNumber(), blockStart = b.position(); b.isValid() && blockStart < to;
         blockStart += b.length(), b = b.next(), ++number) {
        const int textLength = b.length() - 1;
        const int a = qMax(from, blockStart) - blockStart, e = qMin(to, blockStart + b.length()) - blockStart;
        runs.clear();
        d->colors.slice(number, a, e, runs);
        int pos = a;
        for (const AttrRun &r : runs) {
            int units = r.length;
            if (pos + r.length > textLength)  // the run takes in the block's separator
                units += d->added.closesWithAdded(number) ? -1 : 1;
            const qint32 color = qint32(r.attr & ColorRuns::kColorMask);
            const bool bold = r.attr & ColorRuns::kBoldBit;
            if (!out.empty() && out.back().color == color && out.back().bold == bold)
                out.back().length += units;
            else if (units > 0)
                out.push_back({units, color, bold});
            pos += r.length;
        }
    }
    return out;
}

QList<RtfRun> RichTextBox::textRuns(int start, int length) const {
    const int total = textLength();
    start = qBound(0, start, total);
    const int from = toDocPosition(start), to = toDocPosition(qBound(start, start + qMax(0, length), total));
    QList<RtfRun> out;
    QTextBlock b = document()->findBlock(from);
    for (int number = b.blockNumber(); b.isValid() && b.position() < to; b = b.next(), ++number) {
        const int blockStart = b.position();
        const QString raw = b.text();
        const QString text = withCrLf(raw, d->keptIn(blockStart, raw));
        const int a = qMax(from, blockStart) - blockStart, e = qMin(to, blockStart + b.length()) - blockStart;
        AttrRuns runs;
        d->colors.slice(number, a, e, runs);
        int pos = a;
        for (const AttrRun &r : runs) {
            QString piece = text.mid(pos, r.length);
            if (pos + r.length > text.size() && !d->added.closesWithAdded(number))
                piece += QLatin1String("\r\n");  // the run takes in the line break
            const qint32 color = qint32(r.attr & ColorRuns::kColorMask);
            const bool bold = r.attr & ColorRuns::kBoldBit;
            if (!out.isEmpty() && out.last().color == color && out.last().bold == bold)
                out.last().text += piece;
            else
                out.append(RtfRun{piece, color, bold});
            pos += r.length;
        }
    }
    return out;
}

QString RichTextBox::SelRTF() const {
    return runsToRtf(textRuns(SelStart(), SelLength()), font().family(), qMax(1, font().pointSize()) * 2);
}

void RichTextBox::setSelRTF(const QString &rtf) {
    QString text;
    AttrRuns runs;
    KeptList standIns;
    for (const RtfRun &r : parseRtf(rtf)) {
        KeptList runStandIns;
        const QString t = toEditorText(r.text, &runStandIns);
        for (const KeptAt &k : runStandIns)
            standIns.push_back({text.size() + k.at, k.c});
        text += t;
        appendRun(runs, int(t.size()), attrOf(r.color, r.bold));
    }
    QTextCursor c = textCursor();
    const int docFrom = c.selectionStart();
    d->insertPageText(c, text, standIns);
    setTextCursor(c);
    d->applyAttrs(docFrom, runs, ColorRuns::kAllBits);
}

int RichTextBox::lineFromPosition(int pos) const {
    const int n = document()->findBlock(toDocPosition(pos)).blockNumber();
    return d->added.lineOf(n);
}

int RichTextBox::caretLine() const {
    const int n = textCursor().blockNumber();
    return d->added.lineOf(n);
}

int RichTextBox::lineStart(int pos) const {
    QTextBlock b = document()->findBlock(toDocPosition(pos));
    if (!d->added.empty())
        b = document()->findBlockByNumber(d->added.lineStartBlock(b.blockNumber()));
    return fromDocPosition(b.position());
}

bool RichTextBox::splitsLongLines() const { return !d->added.empty(); }

bool RichTextBox::holdsKeptCharacters() const { return d->kept; }

QMimeData *RichTextBox::createMimeDataFromSelection() const {
    auto *data = new QMimeData;
    data->setText(SelText().replace(QLatin1String("\r\n"), QLatin1String("\n")));
    return data;
}

void RichTextBox::insertFromMimeData(const QMimeData *source) {
    if (source && source->hasText() && !isReadOnly()) {
        setSelText(source->text());
        ensureCursorVisible();
    }
}

void RichTextBox::takeSizeWhileHidden() {
    // Only a page with long lines or many lines needs this, and such a page shows its vertical
    // scroll bar from the start: skipping the relayout of a short page whose scroll bar comes
    // later leaves Qt's layout width stale, and every keystroke then costs a layout pass.
    if (isVisible() || verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn)
        return;
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(size(), QSize());
        QCoreApplication::sendEvent(this, &resize);
    }
    // The viewport's size follows the editor's and the scroll bars'. Its pending resize reaches
    // the editor, which lays the page out again when the event carries no old size: only do so
    // when the page was laid out for another width.
    QWidget *view = viewport();
    if (view->testAttribute(Qt::WA_PendingResizeEvent)) {
        view->setAttribute(Qt::WA_PendingResizeEvent, false);
        // A laid-out line tells the width the page was laid out for (less the margins).
        const QTextLayout *layout = document()->firstBlock().layout();
        const bool laidOut = layout && layout->lineCount() > 0 &&
                             qRound(layout->lineAt(0).width() + 2 * document()->documentMargin()) == view->width();
        QResizeEvent resize(view->size(), laidOut ? view->size() : QSize());
        QCoreApplication::sendEvent(view, &resize);
    }
}

void RichTextBox::setVisible(bool visible) {
    if (visible)
        takeSizeWhileHidden();
    QPlainTextEdit::setVisible(visible);
}

void RichTextBox::undoLast() { undo(); }

void RichTextBox::emptyUndoBuffer() { document()->clearUndoRedoStacks(); }

void RichTextBox::paintEvent(QPaintEvent *event) {
    const qreal bottom = viewport()->height();
    // The visible blocks' tops, added up block by block as Qt's own painting does:
    // blockBoundingGeometry counts from the first visible block again for each block.
    const QPointF offset = contentOffset();
    qreal top = offset.y();
    int dirtyFrom = -1, dirtyTo = -1;
    QRegion stale;  // what shows old colours or old places and lies outside this paint
    QTextBlock b = firstVisibleBlock();
    for (int number = b.blockNumber(); b.isValid(); b = b.next(), ++number) {
        const int lines = b.lineCount();
        const bool fresh = d->showAttrs(b, number);
        // A block with new formats has no layout: this lays it out, as the paint would.
        const QRectF r(QPointF(offset.x(), top), blockBoundingRect(b).size());
        if (fresh) {
            if (dirtyFrom < 0)
                dirtyFrom = b.position();
            dirtyTo = b.position() + b.length();
            // The block now shows its colours; when it takes more or fewer lines, so does
            // everything below it.
            QRect changed = r.toAlignedRect();
            changed.setLeft(0);
            changed.setRight(viewport()->width());
            if (b.lineCount() != lines)
                changed.setBottom(viewport()->height());
            stale += QRegion(changed) - event->region();
        }
        if (top > bottom)
            break;
        top += r.height();
    }
    // New formats leave a pending change on the document that the next edit would report
    // as its own, widened to these blocks; settling it now keeps that from happening (it is
    // not a text change: no contentsChange, no Change). The blocks were laid out above and
    // are drawn now, as far as this paint reaches.
    if (dirtyFrom >= 0) {
        if (auto *layout = qobject_cast<PageTextLayout *>(document()->documentLayout()))
            layout->settleShownFormats(dirtyFrom, dirtyTo - dirtyFrom);
        else
            document()->markContentsDirty(dirtyFrom, dirtyTo - dirtyFrom);
        if (!stale.isEmpty())
            viewport()->update(stale);
    }
    QPlainTextEdit::paintEvent(event);
}

void RichTextBox::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange) {
        Counter ignore(d->ignoreDoc);  // the new font reaches the document, not its text
        QPlainTextEdit::changeEvent(event);
        d->skipShaping();
        return;
    }
    QPlainTextEdit::changeEvent(event);
}

void RichTextBox::keyPressEvent(QKeyEvent *event) {
    // Shift+Enter would put a Unicode line separator inside the line, which the CR LF
    // positions could not count; it breaks the line like Enter instead.
    if (event->matches(QKeySequence::InsertLineSeparator)) {
        QKeyEvent enter(event->type(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        keyPressEvent(&enter);
        event->setAccepted(enter.isAccepted());
        return;
    }
    if (d->added.empty()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    if (d->keyAtAddedBreak(event))
        return;
    // A step over an added break alone leaves the caret where it was on the page: one more.
    const bool step = event->matches(QKeySequence::MoveToNextChar) || event->matches(QKeySequence::MoveToPreviousChar) ||
                      event->matches(QKeySequence::SelectNextChar) || event->matches(QKeySequence::SelectPreviousChar);
    const int before = textCursor().position(), programBefore = fromDocPosition(before);
    QPlainTextEdit::keyPressEvent(event);
    const int after = textCursor().position();
    if (step && after != before && fromDocPosition(after) == programBefore)
        QPlainTextEdit::keyPressEvent(event);
}
