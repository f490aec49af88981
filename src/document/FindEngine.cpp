#include "document/FindEngine.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>

#include "dialogs/text/frmFindReplace.h"
#include "platform/Conversions.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"

namespace {
SearchState g_state;

// The editor's text in CR LF units, kept between steps: building it copies the whole page, so
// a chain of steps over an unchanged page builds it once. Any edit of the page drops it.
class EditorTextCache {
public:
    const QString &text(RichTextBox *editor) {
        attach(editor);
        if (!textValid) {
            plain = editor->Text();
            textValid = true;
        }
        return plain;
    }
    const QString &folded(RichTextBox *editor) {
        const QString &t = text(editor);
        if (!foldedValid) {
            fold = foldedForSearch(t);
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
    QChar *o = out.data();
    for (const QChar ch : text)
        *o++ = ch.toCaseFolded();
    return out;
}

qint32 findOccurrence(QStringView text, QStringView findText, qint32 from, bool forwards) {
    const qint32 n = qint32(text.size()), len = qint32(findText.size());
    if (len == 0 || len > n)
        return -1;
    const auto splitsBreak = [&](qint32 at) { return at > 0 && at < n && text[at - 1] == '\r' && text[at] == '\n'; };
    if (forwards) {
        for (qint32 k = qMax(0, from); k <= n - len; ++k) {
            k = qint32(text.indexOf(findText, k));
            if (k < 0)
                return -1;
            if (!splitsBreak(k) && !splitsBreak(k + len))
                return k;
        }
        return -1;
    }
    for (qint32 k = qMin(from, n - len); k >= 0; --k) {
        k = qint32(text.lastIndexOf(findText, k));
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
        // Back to front, so the positions still to replace stay valid; one edit for one undo.
        QTextCursor c(editor->document());
        c.beginEditBlock();
        for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
            c.setPosition(editor->toDocPosition(*it));
            c.setPosition(editor->toDocPosition(*it + len), QTextCursor::KeepAnchor);
            c.insertText(replacement);
        }
        c.endEditBlock();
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

void FindNextCommand(QWidget *mainWindow) {
    if (g_state.SearchText.isEmpty()) {
        ShowFindReplace(mainWindow);
        return;
    }
    // Always forwards and ignoring case, whatever the Find/Replace window is set to.
    if (RichTextBox *editor = activeEditor())
        FindTextInEditor(editor->SelStart(), g_state.SearchText, 1, 0);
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
