#include "document/TypingAids.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>

#include <climits>

#include "platform/Conversions.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"
#include "services/MainFrame.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// True when the selection holds a line break, so Tab works on whole lines.
bool selectionSpansLines(const RichTextBox *editor) {
    return editor->SelLength() > 0 &&
           editor->lineFromPosition(editor->SelStart()) != editor->lineFromPosition(editor->SelStart() + editor->SelLength());
}

// The colours of a stretch of text, one entry per character. Empty when the runs do not give
// back exactly the text (the colours are then left to the editor).
struct CharColors {
    QList<qint32> color;
    QList<bool> bold;
};

CharColors colorsOf(const RichTextBox *editor, int start, const QString &text) {
    CharColors out;
    QString seen;
    for (const RtfRun &run : editor->textRuns(start, text.size())) {
        seen += run.text;
        for (int i = 0; i < run.text.size(); ++i) {
            out.color.append(run.color);
            out.bold.append(run.bold);
        }
    }
    if (seen != text)
        return {};
    return out;
}

// Replaces the selected lines by `changed` as one edit and keeps each character's colour;
// sourceOf[i] is the character of the old text whose colour character i of `changed` takes.
void replaceLines(RichTextBox *editor, int start, const QString &changed, const QList<int> &sourceOf,
                  const CharColors &colors) {
    editor->setSelText(changed);
    if (!colors.color.isEmpty()) {
        QList<QPair<int, qint32>> runs;
        for (int i = 0; i < changed.size(); ++i) {
            const qint32 color = colors.color[sourceOf[i]];
            if (!runs.isEmpty() && runs.last().second == color)
                ++runs.last().first;
            else
                runs.append({1, color});
        }
        editor->setColorRuns(start, runs);
        editor->setBoldRange(start, changed.size(), false);
        for (int i = 0; i < changed.size();) {
            int j = i;
            while (j < changed.size() && colors.bold[sourceOf[j]])
                ++j;
            if (j > i)
                editor->setBoldRange(start + i, j - i, true);
            i = j + 1;
        }
    }
    editor->select(start, changed.size());
}

// The start of the line that holds the selection's start.
int selectedLinesStart(const RichTextBox *editor) {
    return editor->lineStart(editor->SelStart());
}

// Tab over selected lines: one more leading tab for the first line and for every line that
// begins after a line break inside the selection (a break that ends the selection included).
// The changed lines stay selected, so Tab can be pressed again.
void indentSelectedLines(RichTextBox *editor) {
    const int end = editor->SelStart() + editor->SelLength();
    const int lineStart = selectedLinesStart(editor);
    editor->select(lineStart, end - lineStart);
    const QString block = editor->SelText();
    const CharColors colors = colorsOf(editor, lineStart, block);
    QString changed = QStringLiteral("\t");
    QList<int> sourceOf{0};
    for (int i = 0; i < block.size(); ++i) {
        changed += block[i];
        sourceOf.append(i);
        if (block[i] == QLatin1Char('\n') && i > 0 && block[i - 1] == QLatin1Char('\r')) {
            changed += QLatin1Char('\t');
            sourceOf.append(i);
        }
    }
    replaceLines(editor, lineStart, changed, sourceOf, colors);
}

// Shift+Tab over selected lines: the same lines lose one leading tab where they have one; a tab
// after a line break that ends the selection lies outside it and stays.
void outdentSelectedLines(RichTextBox *editor) {
    const int end = editor->SelStart() + editor->SelLength();
    const int lineStart = selectedLinesStart(editor);
    editor->select(lineStart, end - lineStart);
    const QString block = editor->SelText();
    const CharColors colors = colorsOf(editor, lineStart, block);
    QString changed;
    QList<int> sourceOf;
    for (int i = block.startsWith(QLatin1Char('\t')) ? 1 : 0; i < block.size(); ++i) {
        changed += block[i];
        sourceOf.append(i);
        if (block[i] == QLatin1Char('\n') && i > 0 && block[i - 1] == QLatin1Char('\r') && i + 1 < block.size() &&
            block[i + 1] == QLatin1Char('\t'))
            ++i;
    }
    if (changed == block)
        return;  // nothing to take away: the lines stay selected from the first line's start
    replaceLines(editor, lineStart, changed, sourceOf, colors);
}

// Walks back from `pos` to the nearest "<" or ">". True when it is a "<" (the caret stands inside
// a tag); `quotes` then counts the quote characters between it and the caret.
bool insideTag(const RichTextBox *editor, int pos, int &quotes) {
    const int docPos = editor->toDocPosition(pos);
    QTextBlock b = editor->document()->findBlock(docPos);
    int limit = docPos - b.position();
    quotes = 0;
    for (; b.isValid(); b = b.previous(), limit = INT_MAX) {
        const QString text = b.text();
        for (int i = qMin(limit, int(text.size())) - 1; i >= 0; --i) {
            const QChar ch = text[i];
            if (ch == QLatin1Char('>'))
                return false;
            if (ch == QLatin1Char('<'))
                return true;
            if (isQuote(ch))
                ++quotes;
        }
    }
    return false;
}

// Enter: the new line starts with as many tabs as the line it broke off from.
void autoIndentAfterEnter(RichTextBox *editor) {
    const QTextCursor c = editor->textCursor();
    if (c.hasSelection() || !c.atBlockStart() || !c.block().previous().isValid())
        return;
    // The line broken off starts in an earlier block when the editor holds it as several.
    const QTextBlock line = editor->splitsLongLines()
                                ? c.document()->findBlock(editor->toDocPosition(editor->lineStart(editor->SelStart() - 2)))
                                : c.block().previous();
    const QString previous = line.text();
    int tabs = 0;
    while (tabs < previous.size() && previous[tabs] == QLatin1Char('\t'))
        ++tabs;
    if (tabs > 0)
        editor->setSelText(QString(tabs, QLatin1Char('\t')));
}

// Nothing selected and a ">" just before the caret.
bool followsTagEnd(const RichTextBox *editor) {
    const QTextCursor c = editor->textCursor();
    if (c.hasSelection() || c.position() == 0)
        return false;
    QChar before = c.document()->characterAt(c.position() - 1);
    if (before == QChar::ParagraphSeparator && editor->splitsLongLines())  // maybe a break inside the line
        before = c.document()->characterAt(editor->toDocPosition(editor->SelStart() - 1));
    return before == QLatin1Char('>');
}

// The Edit menu of the window that holds the editor, if it has one.
QMenu *editMenuOf(const QWidget *editor) {
    for (QWidget *w = editor->parentWidget(); w; w = w->parentWidget()) {
        if (auto *item = w->findChild<QAction *>(QStringLiteral("EditMenu")); item && item->menu())
            return item->menu();
        if (auto *menu = w->findChild<QMenu *>(QStringLiteral("EditMenu")))
            return menu;
        if (w->isWindow() || w->inherits("QMdiSubWindow"))
            break;
    }
    return nullptr;
}
}

qint16 CountQuotesInString(const QString &strTextToSearch) {
    int count = 0;
    for (const QChar ch : strTextToSearch)
        if (isQuote(ch))
            ++count;
    return qint16(qMin(count, 32767));
}

TypingAids::TypingAids(RichTextBox *editor) : QObject(editor), editor(editor) {
    setObjectName(QStringLiteral("TypingAids"));
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
    // Pointer moves without a button pressed reach the editor only with tracking on.
    editor->viewport()->setMouseTracking(true);
}

TypingAids *installTypingAids(RichTextBox *editor) {
    if (!editor)
        return nullptr;
    if (auto *aids = editor->findChild<TypingAids *>(QString(), Qt::FindDirectChildrenOnly))
        return aids;
    return new TypingAids(editor);
}

bool TypingAids::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == editor && RichTextBox1_KeyDown(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::KeyRelease:
        if (watched == editor)
            RichTextBox1_KeyUp(static_cast<QKeyEvent *>(event));
        break;
    case QEvent::ContextMenu:
        if (RichTextBox1_ContextMenu(static_cast<QContextMenuEvent *>(event)))
            return true;
        break;
    case QEvent::MouseMove:
        if (watched == editor->viewport())
            RichTextBox1_MouseMove();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

TypingAids::HeldKey TypingAids::heldKeyOf(const QKeyEvent *event) {
    return HeldKey{event->key(), event->nativeScanCode(), true};
}

// The release of the key that went down, even when Shift came up first and changed its Qt key.
bool TypingAids::releases(const HeldKey &held, const QKeyEvent *event) {
    if (!held.held)
        return false;
    return held.scanCode != 0 ? event->nativeScanCode() == held.scanCode : event->key() == held.key;
}

bool TypingAids::RichTextBox1_KeyDown(QKeyEvent *event) {
    if (services().FindBoxHasFocus)
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const int key = event->key();
    // The snippets go into the active document: only act when that is this editor.
    const bool active = activeEditor() == editor;

    // Ctrl+Tab belongs to the window switching.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !ctrl && !alt) {
        if (!selectionSpansLines(editor))
            return false;
        if (key == Qt::Key_Backtab || shift)
            outdentSelectedLines(editor);
        else
            indentSelectedLines(editor);
        return true;
    }
    if (key == Qt::Key_Space && ctrl && !alt && active) {
        InsertHtmlAtCaret(QStringLiteral("&nbsp;"), true);
        return true;
    }
    // Ctrl+comma gives "<% %>", Ctrl with "<" (Shift+comma on many layouts) "<%= %>". The key is
    // swallowed, so no comma follows the pair.
    if (ctrl && !alt && active && (key == Qt::Key_Comma || key == Qt::Key_Less)) {
        editor->setSelColor(settings().HTMLTagColor);
        const bool expression = key == Qt::Key_Less || shift;
        InsertTagPair(expression ? QStringLiteral("<%=") : QStringLiteral("<%"), QStringLiteral("%>"), false);
        return true;
    }
    if (ctrl || alt)
        return false;

    const QString typed = event->text();
    // What follows a tag is typed in black, also where the caret was put after an existing tag
    // (the editor would carry the ">"'s tag colour on).
    if (!typed.isEmpty() && typed[0].isPrint() && followsTagEnd(editor))
        editor->setSelColor(kDefaultTextColor);
    if (typed == QLatin1String("<")) {
        editor->setSelColor(settings().HTMLTagColor);
    } else if (typed == QLatin1String(">")) {
        greaterKey = heldKeyOf(event);
    } else if (typed.size() == 1 && isQuote(typed[0])) {
        quoteKey = heldKeyOf(event);
        int quotes = 0;
        if (insideTag(editor, editor->SelStart(), quotes)) {
            if (quotes % 2 == 0)
                editor->setSelColor(settings().QuoteTagColor);  // the quote opens a value
            else
                ClosingQuotePending = -1;  // it closes one; the tag colour comes back on release
        }
    }
    return false;
}

void TypingAids::RichTextBox1_KeyUp(QKeyEvent *event) {
    if (services().FindBoxHasFocus)
        return;
    if (MainFrame *frame = mainFrame())
        frame->setStatusPanelText(4, QStringLiteral("Line: ") + signedNumberText(editor->caretLine() + 1));

    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && settings().AutoTabOn == -1) {
        autoIndentAfterEnter(editor);
    } else if (releases(greaterKey, event)) {
        greaterKey.held = false;
        editor->setSelColor(kDefaultTextColor);
    } else if (releases(quoteKey, event)) {
        quoteKey.held = false;
        if (ClosingQuotePending == -1) {
            editor->setSelColor(settings().HTMLTagColor);
            ClosingQuotePending = 0;
        }
    }
}

bool TypingAids::RichTextBox1_ContextMenu(QContextMenuEvent *event) {
    QMenu *menu = editMenuOf(editor);
    if (!menu)
        return false;  // the editor's own menu stands in until the window has its Edit menu
    // A right-click outside the selection first puts the caret where it was, so the menu's
    // commands (Edit Tag above all) act on what was clicked; a click inside keeps the selection.
    if (event->reason() == QContextMenuEvent::Mouse) {
        const QTextCursor clicked = editor->cursorForPosition(editor->viewport()->mapFromGlobal(event->globalPos()));
        const QTextCursor current = editor->textCursor();
        const int at = clicked.position();
        if (!current.hasSelection() || at < current.selectionStart() || at > current.selectionEnd())
            editor->setTextCursor(clicked);
    }
    menu->popup(event->globalPos());
    return true;
}

void TypingAids::RichTextBox1_MouseMove() {
    if (MainFrame *frame = mainFrame()) {
        frame->frameWidget()->unsetCursor();
        frame->setStatusPanelText(1, QStringLiteral("Press F1 for Help"));
    }
}
