#include "services/FindEngine.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>

#include "platform/Conversions.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"

namespace {
SearchState g_state;

// Boyer-Moore-Horspool over UTF-16 units, the shift table indexed by a unit's low byte (units
// that share it share the smallest shift). Returns the first start at or after `from` (forwards)
// or the last one at or before it (backwards), or -1.
class Horspool {
public:
    explicit Horspool(QStringView needle, bool forwards) : p(needle), m(qint32(needle.size())) {
        std::fill(std::begin(shift), std::end(shift), m);
        if (forwards) {
            for (qint32 i = 0; i < m - 1; ++i)
                shift[p[i].unicode() & 0xFF] = m - 1 - i;
        } else {
            for (qint32 i = m - 1; i > 0; --i)
                shift[p[i].unicode() & 0xFF] = i;
        }
    }
    qint32 next(QStringView h, qint32 from) const {
        const char16_t *t = h.utf16(), *q = p.utf16();
        const char16_t last = q[m - 1];
        for (qint64 k = from, end = h.size() - m; k <= end; k += shift[t[k + m - 1] & 0xFF]) {
            if (t[k + m - 1] == last && std::equal(q, q + m - 1, t + k))
                return qint32(k);
        }
        return -1;
    }
    qint32 previous(QStringView h, qint32 from) const {
        const char16_t *t = h.utf16(), *q = p.utf16();
        for (qint64 k = qMin<qint64>(from, h.size() - m); k >= 0; k -= shift[t[k] & 0xFF]) {
            if (t[k] == q[0] && std::equal(q + 1, q + m, t + k + 1))
                return qint32(k);
        }
        return -1;
    }

private:
    QStringView p;
    qint32 m;
    qint32 shift[256];
};

char16_t foldedUnit(char16_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? char16_t(c + ('a' - 'A')) : c;
    return QChar(c).toCaseFolded().unicode();
}

// The editor's text as Text() gives it (a line break as CR LF), each unit passed through `map`,
// in one pass.
template <class Map> QString programText(const RichTextBox *editor, Map map) {
    if (editor->holdsKeptCharacters()) {  // rare; Text() gives them back as themselves
        QString out = editor->Text();
        for (QChar &c : out)
            c = QChar(map(c.unicode()));
        return out;
    }
    const QString raw = editor->document()->toRawText();
    QString out(raw.size() + raw.count(QChar::ParagraphSeparator), Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (const QChar ch : raw) {
        const char16_t c = ch.unicode();
        if (c == QChar::ParagraphSeparator) {
            *o++ = '\r';
            *o++ = '\n';
        } else {
            *o++ = map(c);
        }
    }
    return out;
}

// The editor's text in CR LF units, kept between steps: building it copies the whole page, so
// a chain of steps over an unchanged page builds it once. Any edit of the page drops it.
class EditorTextCache {
public:
    const QString &text(RichTextBox *editor) {
        attach(editor);
        if (!textValid) {
            plain = programText(editor, [](char16_t c) { return c; });
            textValid = true;
        }
        return plain;
    }
    const QString &folded(RichTextBox *editor) {
        attach(editor);
        if (!foldedValid) {
            fold = programText(editor, foldedUnit);
            foldedValid = true;
        }
        return fold;
    }

private:
    void attach(RichTextBox *editor) {
        QTextDocument *doc = editor->document();
        if (doc == current)
            return;
        QObject::disconnect(changed);
        invalidate();
        current = doc;
        changed = QObject::connect(doc, &QTextDocument::contentsChange, doc, [this] { invalidate(); });
    }
    void invalidate() {
        textValid = foldedValid = false;
        plain.clear();
        fold.clear();
    }

    QPointer<QTextDocument> current;
    QMetaObject::Connection changed;
    QString plain, fold;
    bool textValid = false, foldedValid = false;
};
EditorTextCache g_cache;

// Page-structure texts that the page tools look for; running out of them is no news to the user.
bool isSilentText(const QString &findText) {
    const QString u = findText.toUpper();
    return u == QLatin1String("<BODY") || u == QLatin1String("<TITLE>") || u == QLatin1String("<HEAD>") ||
           u == QLatin1String("</HEAD>");
}

// The editor's form of a text (line breaks as LF) and its length in CR LF units.
QString editorForm(const QString &text, qint32 &programLength) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace('\r', '\n');
    programLength = qint32(t.size() + t.count('\n'));
    return t;
}

// Colour and bold of consecutive characters, in CR LF units.
struct AttrSpan {
    qint32 length;
    qint32 color;
    bool bold;
};

void appendSpan(QList<AttrSpan> &spans, qint32 length, qint32 color, bool bold) {
    if (length <= 0)
        return;
    if (!spans.isEmpty() && spans.last().color == color && spans.last().bold == bold)
        spans.last().length += length;
    else
        spans.append({length, color, bold});
}

// Reads spans front to back: copies or skips characters.
class SpanReader {
public:
    explicit SpanReader(const QList<AttrSpan> &spans) : s(spans) {}
    const AttrSpan *current() const { return i < s.size() ? &s[i] : nullptr; }
    void take(qint32 n, QList<AttrSpan> *out) {
        while (n > 0 && i < s.size()) {
            const qint32 k = qMin(n, s[i].length - used);
            if (out)
                appendSpan(*out, k, s[i].color, s[i].bold);
            n -= k;
            used += k;
            if (used == s[i].length) {
                ++i;
                used = 0;
            }
        }
    }

private:
    const QList<AttrSpan> &s;
    qsizetype i = 0;
    qint32 used = 0;
};

// The attributes of a range of the editor's text (the editor's selection is moved).
QList<AttrSpan> attributesOf(RichTextBox *editor, qint32 start, qint32 length) {
    editor->select(start, length);
    QList<AttrSpan> spans;
    for (const RtfRun &r : parseRtf(editor->SelRTF()))
        appendSpan(spans, qint32(r.text.size()), r.color, r.bold);
    return spans;
}

// Replaces the occurrences at `hits` (ascending, `len` long) by `replacement` as one edit, which
// one Undo takes back. Each replacement takes the colour of the occurrence's first character;
// the text between keeps its own.
void replaceOccurrences(RichTextBox *editor, const QList<qint32> &hits, qint32 len, const QString &replacement,
                        qint32 replacementLength) {
    const qint32 spanStart = hits.first(), spanLength = hits.last() + len - spanStart;
    const QList<AttrSpan> before = attributesOf(editor, spanStart, spanLength);

    // Back to front, so the positions still to replace stay valid. A single edit also spares
    // the editor a layout of every changed line.
    QTextCursor c(editor->document());
    c.beginEditBlock();
    for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
        c.setPosition(editor->toDocPosition(*it));
        c.setPosition(editor->toDocPosition(*it + len), QTextCursor::KeepAnchor);
        c.insertText(replacement);
    }
    c.endEditBlock();

    // The editor sees one change and gives it one colour: put the colours back.
    qint32 total = 0;
    for (const AttrSpan &a : before)
        total += a.length;
    if (total != spanLength)
        return;
    QList<AttrSpan> after;
    SpanReader reader(before);
    qint32 pos = spanStart;
    for (const qint32 h : hits) {
        reader.take(h - pos, &after);
        if (const AttrSpan *at = reader.current())
            appendSpan(after, replacementLength, at->color, at->bold);
        reader.take(len, nullptr);
        pos = h + len;
    }
    QList<QPair<int, qint32>> colors;
    QList<AttrSpan> boldRuns;  // bold alone, so plain pages make one call
    for (const AttrSpan &a : after) {
        colors.append({a.length, a.color});
        appendSpan(boldRuns, a.length, 0, a.bold);
    }
    editor->setColorRuns(spanStart, colors);
    qint32 at = spanStart;
    for (const AttrSpan &b : boldRuns) {
        editor->setBoldRange(at, b.length, b.bold);
        at += b.length;
    }
}

qint32 hitIn(RichTextBox *editor, const QString &findText, qint32 startPos, qint16 direction, bool repeated,
             qint16 matchCase) {
    if (matchCase != 0)
        return searchStepHit(g_cache.text(editor), findText, startPos, direction, repeated);
    return searchStepHit(g_cache.folded(editor), foldedForSearch(findText), startPos, direction, repeated);
}

void showEndMessage(const QString &findText) {
    if (isSilentText(findText))
        return;
    prompts().message(g_state.ReplaceCount != 0 ? g_state.ReplaceEndMessage : kSearchEndMessage, Prompts::Information);
}
}

SearchState &searchState() { return g_state; }
void resetSearchStateForTest() { g_state = SearchState{}; }

QString foldedForSearch(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    for (const QChar c : text)
        *o++ = foldedUnit(c.unicode());
    return out;
}

qint32 findOccurrence(QStringView text, QStringView findText, qint32 from, bool forwards) {
    const qint32 n = qint32(text.size()), len = qint32(findText.size());
    if (len == 0 || len > n)
        return -1;
    const auto splitsBreak = [&](qint32 at) { return at > 0 && at < n && text[at - 1] == '\r' && text[at] == '\n'; };
    const Horspool search(findText, forwards);
    if (forwards) {
        for (qint32 k = qMax(0, from); k <= n - len; ++k) {
            k = search.next(text, k);
            if (k < 0)
                return -1;
            if (!splitsBreak(k) && !splitsBreak(k + len))
                return k;
        }
        return -1;
    }
    for (qint32 k = qMin(from, n - len); k >= 0; --k) {
        k = search.previous(text, k);
        if (k < 0)
            return -1;
        if (!splitsBreak(k) && !splitsBreak(k + len))
            return k;
    }
    return -1;
}

qint32 searchStepHit(QStringView text, QStringView findText, qint32 startPos, qint16 direction, bool repeated) {
    // A step repeated from where the last one ended moves on by one character.
    const qint64 b = qMin<qint64>(qint64(startPos) + (repeated ? 1 : 0), text.size());
    if (direction == 1)
        return findOccurrence(text, findText, qint32(b), true);
    // Backwards the nearest candidate begins two characters before b.
    return b - 2 < 0 ? -1 : findOccurrence(text, findText, qint32(b - 2), false);
}

void FindTextInEditor(qint32 startPos, const QString &findText, qint16 direction, qint16 matchCase) {
    g_state.SearchFinished = 0;
    RichTextBox *editor = activeEditor();
    if (!editor) {
        g_state.SearchFinished = 1;
        return;
    }
    const bool repeated = g_state.IsNewSearch == 0 && g_state.LastSearchPosition == startPos;
    const qint32 hit = hitIn(editor, findText, startPos, direction, repeated, matchCase);
    if (hit >= 0) {
        editor->select(hit, qint32(findText.size()));
    } else {
        // Silent texts end their chain too, so every loop of steps stops.
        g_state.SearchFinished = 1;
        showEndMessage(findText);
    }
    g_state.LastSearchPosition = editor->SelStart();
    g_state.IsNewSearch = 0;
}

void FindTextAfterReplacement(qint32 replacedAt, qint32 replacementLength, const QString &findText,
                              qint16 direction, qint16 matchCase) {
    // A fresh step forwards begins right after the replacement; backwards it examines occurrences
    // from two characters before its start, so the nearest one ends where the replacement begins.
    g_state.IsNewSearch = -1;
    const qint32 start = direction == 1 ? replacedAt + replacementLength : replacedAt - qint32(findText.size()) + 2;
    FindTextInEditor(start, findText, direction, matchCase);
}

qint32 ReplaceAllInEditor(const QString &findText, const QString &replaceText, qint16 direction, qint16 matchCase) {
    g_state.ReplaceCount = 0;
    g_state.SearchFinished = 0;
    RichTextBox *editor = activeEditor();
    if (!editor || findText.isEmpty())
        return 0;

    // The occurrences in the page as it stands. Each search after a replacement starts beyond
    // the occurrence just replaced, so a replacement is never read again and an empty one does
    // not hide the occurrence that follows it.
    const qint32 len = qint32(findText.size());
    const bool forwards = direction == 1;
    const QString folded = matchCase != 0 ? findText : foldedForSearch(findText);
    const QString &text = matchCase != 0 ? g_cache.text(editor) : g_cache.folded(editor);
    const qint32 startPos = editor->SelStart();
    const bool repeated = g_state.IsNewSearch == 0 && g_state.LastSearchPosition == startPos;
    QList<qint32> hits;
    for (qint32 h = searchStepHit(text, folded, startPos, direction, repeated); h >= 0;) {
        hits.append(h);
        h = forwards ? findOccurrence(text, folded, h + len, true)
                     : (h - len < 0 ? -1 : findOccurrence(text, folded, h - len, false));
    }

    if (!hits.isEmpty()) {
        qint32 replacementLength = 0;
        const QString replacement = editorForm(replaceText, replacementLength);
        std::sort(hits.begin(), hits.end());
        replaceOccurrences(editor, hits, len, replacement, replacementLength);
        // The caret ends after the replacement made last.
        const qint32 shift = replacementLength - len;
        const qint32 last = forwards ? hits.last() + qint32(hits.size() - 1) * shift : hits.first();
        editor->setSelStart(last + replacementLength);
        g_state.ReplaceCount = qint32(hits.size());
        g_state.ReplaceEndMessage = QStringLiteral("Pelorin has completed searching the document.  A total of ") +
                                    signedNumberText(g_state.ReplaceCount) + QStringLiteral(" replacements were made.");
    }

    // The step that finds nothing more ends the chain with the count.
    g_state.SearchFinished = 1;
    showEndMessage(findText);
    g_state.LastSearchPosition = editor->SelStart();
    g_state.IsNewSearch = 0;
    const qint32 count = g_state.ReplaceCount;
    g_state.ReplaceCount = 0;
    g_state.SearchFinished = 0;
    return count;
}

void SearchFromFindBox(const QString &text) {
    if (text.isEmpty())
        return;
    g_state.SearchText = text;
    g_state.LastSearchText = text;
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    editor->setFocus();
    FindTextInEditor(editor->SelStart(), text, 1, 0);
}
