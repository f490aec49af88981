#include "services/FindEngine.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>

#include "platform/Conversions.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"

namespace {
// The editor's text as Text() gives it (a line break as CR LF), each unit passed through `map`,
// in one pass.
template <class Map> QString programText(const RichTextBox *editor, Map map) {
    // Rare; Text() gives kept characters back as themselves and leaves out the breaks the
    // editor added inside long lines.
    if (editor->holdsKeptCharacters() || editor->splitsLongLines()) {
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
            fold = programText(editor, [](char16_t c) { return foldedSearchUnit(c); });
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

// Appends a run of consecutive characters in one colour and weight (CR LF units), joined to the
// last one when they match.
void appendSpan(std::vector<TextAttrRun> &spans, qint32 length, qint32 color, bool bold) {
    if (length <= 0)
        return;
    if (!spans.empty() && spans.back().color == color && spans.back().bold == bold)
        spans.back().length += length;
    else
        spans.push_back({length, color, bold});
}

// Reads runs front to back: copies or skips characters.
class SpanReader {
public:
    explicit SpanReader(const std::vector<TextAttrRun> &spans) : s(spans) {}
    const TextAttrRun *current() const { return i < s.size() ? &s[i] : nullptr; }
    void take(qint32 n, std::vector<TextAttrRun> *out) {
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
    const std::vector<TextAttrRun> &s;
    size_t i = 0;
    qint32 used = 0;
};

// Whether a text holds a character the editor keeps under a stand-in; only the editor's own
// text setters put those in as themselves.
bool holdsKeptCharacter(const QString &text) {
    for (const QChar c : text)
        if (c == QChar(0x2029) || c == QChar(0xFDD0) || c == QChar(0xFDD1))
            return true;
    return false;
}

// The colours and weights the span from the first occurrence to the end of the last will have
// once they are replaced, from those it has (`before`): each replacement (`replacementLength`
// CR LF units) takes those of its occurrence's first character, the text between keeps its own.
// Empty when the editor's runs do not cover the span.
std::vector<TextAttrRun> attributesAfter(const std::vector<TextAttrRun> &before, const QList<qint32> &hits,
                                         qint32 len, qint32 replacementLength) {
    const qint32 spanStart = hits.first(), spanLength = hits.last() + len - spanStart;
    qint64 total = 0;
    for (const TextAttrRun &a : before)
        total += a.length;
    std::vector<TextAttrRun> after;
    if (total != spanLength)
        return after;
    after.reserve(before.size() + hits.size());
    SpanReader reader(before);
    qint32 pos = spanStart;
    for (const qint32 h : hits) {
        reader.take(h - pos, &after);
        if (const TextAttrRun *at = reader.current())
            appendSpan(after, replacementLength, at->color, at->bold);
        reader.take(len, nullptr);
        pos = h + len;
    }
    return after;
}

// The span from the first occurrence to the end of the last with every occurrence replaced, its
// line breaks as the editor holds them (LF), so that it goes in without one more copy of it.
QString replacedSpan(RichTextBox *editor, const QList<qint32> &hits, qint32 len, const QString &replacement) {
    const qint32 spanStart = hits.first(), spanLength = hits.last() + len - spanStart;
    const QString &page = g_cache.text(editor);
    QString span(spanLength + qint64(hits.size()) * (replacement.size() - len), Qt::Uninitialized);
    QChar *out = span.data();
    const QChar *text = page.constData();
    qint32 pos = spanStart;
    // A CR LF becomes one LF; a CR whose LF an occurrence takes stays a line break.
    auto copyBetween = [&](qint32 to) {
        for (qint32 i = pos; i < to; ++i) {
            if (text[i] != QLatin1Char('\r'))
                *out++ = text[i];
            else if (i + 1 == to || text[i + 1] != QLatin1Char('\n'))
                *out++ = QLatin1Char('\n');
        }
    };
    for (const qint32 h : hits) {
        copyBetween(h);
        out = std::copy(replacement.cbegin(), replacement.cend(), out);
        pos = h + len;
    }
    span.truncate(out - span.constData());
    return span;
}

// Replaces the occurrences at `hits` (ascending, `len` long) by `replacement` (line breaks as
// LF, `replacementLength` in CR LF units) as one edit, which one Undo takes back. Each
// replacement takes the colour of the occurrence's first character; the text between keeps its
// own. Time and memory grow with the span alone: nothing holds its text with its colours.
void replaceOccurrences(RichTextBox *editor, const QList<qint32> &hits, qint32 len, const QString &replaceText,
                        const QString &replacement, qint32 replacementLength) {
    const qint32 spanStart = hits.first(), spanLength = hits.last() + len - spanStart;
    std::vector<TextAttrRun> before = editor->attrRuns(spanStart, spanLength);
    const std::vector<TextAttrRun> after = attributesAfter(before, hits, len, replacementLength);

    // Occurrences close together (one every few dozen characters, or every one) are replaced by
    // writing the span they cover again in one piece: an edit of the document for each would
    // take minutes on a page where every character is a hit. So is a replacement holding a
    // character the editor keeps under a stand-in, which only its own setter puts in. Sparse
    // occurrences are replaced one by one, back to front, so the positions still to replace stay
    // valid and the editor lays out only the changed lines.
    // An editor that splits long lines must see the replacement go in as its own insertion
    // (see RichTextBox::setSelText), so that a line break in it stays one.
    // The editor sees one change and gives it one colour: the colours are put back after it, and
    // Undo brings back those of the page as it was.
    editor->replaceKeepingColors(spanStart, std::move(before), [&] {
        if (qint64(hits.size()) * 64 >= spanLength || holdsKeptCharacter(replaceText) || editor->splitsLongLines()) {
            editor->select(spanStart, spanLength);
            editor->setSelText(replacedSpan(editor, hits, len, replacement));
        } else {
            QTextCursor c(editor->document());
            c.beginEditBlock();
            for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
                c.setPosition(editor->toDocPosition(*it));
                c.setPosition(editor->toDocPosition(*it + len), QTextCursor::KeepAnchor);
                c.insertText(replacement);
            }
            c.endEditBlock();
        }
    }, after);
}

// The editor's text in the form a search with `matchCase` reads it.
const QString &searchedText(RichTextBox *editor, qint16 matchCase) {
    return matchCase != 0 ? g_cache.text(editor) : g_cache.folded(editor);
}

FindOptions optionsFor(const SearchState &state, qint32 startPos, qint16 direction, qint16 matchCase) {
    // A step that begins where the last one ended goes on from there instead of finding the same
    // occurrence again.
    const bool repeated = state.IsNewSearch == 0 && state.LastSearchPosition == startPos;
    return {direction == 1, matchCase != 0, repeated};
}

void showEndMessage(const SearchState &state, const QString &findText) {
    if (isSilentText(findText))
        return;
    prompts().message(state.ReplaceCount != 0 ? state.ReplaceEndMessage : kSearchEndMessage, Prompts::Information);
}
}

void FindTextInEditor(SearchState &state, qint32 startPos, const QString &findText, qint16 direction,
                      qint16 matchCase) {
    state.SearchFinished = 0;
    RichTextBox *editor = activeEditor();
    if (!editor) {
        state.SearchFinished = 1;
        return;
    }
    const qint32 hit = findHit(searchedText(editor, matchCase), findText, startPos,
                               optionsFor(state, startPos, direction, matchCase));
    if (hit >= 0) {
        editor->select(hit, qint32(findText.size()));
    } else {
        // Silent texts end their chain too, so every loop of steps stops.
        state.SearchFinished = 1;
        showEndMessage(state, findText);
    }
    state.LastSearchPosition = editor->SelStart();
    state.IsNewSearch = 0;
}

void FindTextAfterReplacement(SearchState &state, qint32 replacedAt, qint32 replacementLength,
                              const QString &findText, qint16 direction, qint16 matchCase) {
    // A fresh step forwards begins right after the replacement; backwards it examines occurrences
    // from two characters before its start, so the nearest one ends where the replacement begins.
    state.IsNewSearch = -1;
    const qint32 start = direction == 1 ? replacedAt + replacementLength : replacedAt - qint32(findText.size()) + 2;
    FindTextInEditor(state, start, findText, direction, matchCase);
}

qint32 ReplaceAllInEditor(SearchState &state, const QString &findText, const QString &replaceText, qint16 direction,
                          qint16 matchCase) {
    state.ReplaceCount = 0;
    state.SearchFinished = 0;
    RichTextBox *editor = activeEditor();
    if (!editor || findText.isEmpty())
        return 0;

    // The occurrences in the page as it stands: a replacement is never read again and an empty
    // one does not hide the occurrence that follows it.
    const qint32 len = qint32(findText.size());
    const qint32 startPos = editor->SelStart();
    const QList<qint32> hits = findAllHits(searchedText(editor, matchCase), findText, startPos,
                                           optionsFor(state, startPos, direction, matchCase));

    if (!hits.isEmpty()) {
        qint32 replacementLength = 0;
        const QString replacement = editorForm(replaceText, replacementLength);
        replaceOccurrences(editor, hits, len, replaceText, replacement, replacementLength);
        // The caret ends after the replacement made last.
        const qint32 shift = replacementLength - len;
        const qint32 last = direction == 1 ? hits.last() + qint32(hits.size() - 1) * shift : hits.first();
        editor->setSelStart(last + replacementLength);
        state.ReplaceCount = qint32(hits.size());
        state.ReplaceEndMessage = QStringLiteral("Pelorin has completed searching the document.  A total of ") +
                                  signedNumberText(state.ReplaceCount) + QStringLiteral(" replacements were made.");
    }

    // The step that finds nothing more ends the chain with the count.
    state.SearchFinished = 1;
    showEndMessage(state, findText);
    state.LastSearchPosition = editor->SelStart();
    state.IsNewSearch = 0;
    const qint32 count = state.ReplaceCount;
    state.ReplaceCount = 0;
    state.SearchFinished = 0;
    return count;
}

void SearchFromFindBox(SearchState &state, const QString &text) {
    if (text.isEmpty())
        return;
    state.beginSearchFor(text);
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    editor->setFocus();
    FindTextInEditor(state, editor->SelStart(), text, 1, 0);
}
