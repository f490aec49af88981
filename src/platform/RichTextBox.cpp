#include "platform/RichTextBox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/Conversions.h"

class RichTextBox::Impl {
public:
    bool formatting = false;  // colour changes in progress: not a text change
};

namespace {
QString toEditorText(const QString &text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace('\r', '\n');
    return t;
}
struct FormatGuard {
    bool &flag;
    bool old;
    explicit FormatGuard(bool &f) : flag(f), old(f) { flag = true; }
    ~FormatGuard() { flag = old; }
};
}

RichTextBox::RichTextBox(QWidget *parent) : QPlainTextEdit(parent), d(new Impl) {
    connect(document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (!d->formatting && (removed || added))
            emit Change();
    });
}

RichTextBox::~RichTextBox() { delete d; }

QString RichTextBox::Text() const {
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    raw.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return raw;
}

void RichTextBox::setText(const QString &text) { setPlainText(toEditorText(text)); }

int RichTextBox::textLength() const {
    const QTextDocument *doc = document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

int RichTextBox::fromDocPosition(int docPos) const {
    return docPos + document()->findBlock(docPos).blockNumber();
}

int RichTextBox::toDocPosition(int pos) const {
    const QTextDocument *doc = document();
    if (pos <= 0)
        return 0;
    // The last block whose start (in program units) is at or before pos.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= pos)
            lo = mid;
        else
            hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const int offset = pos - (b.position() + lo);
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
    QString s = textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    s.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return s;
}

void RichTextBox::setSelText(const QString &text) {
    QTextCursor c = textCursor();
    c.insertText(toEditorText(text));
    setTextCursor(c);
}

qint32 RichTextBox::colorAt(int pos) const {
    QTextCursor c(document());
    c.setPosition(toDocPosition(pos));
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    const QBrush b = c.charFormat().foreground();
    return b.style() == Qt::NoBrush ? kDefaultTextColor : vbFromColor(b.color());
}

qint32 RichTextBox::SelColor() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        const QBrush b = c.charFormat().foreground();
        return b.style() == Qt::NoBrush ? kDefaultTextColor : vbFromColor(b.color());
    }
    return colorAt(SelStart());
}

void RichTextBox::setSelColor(qint32 color) {
    FormatGuard g(d->formatting);
    QTextCharFormat f;
    f.setForeground(colorFromVb(color));
    QTextCursor c = textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(f);
    mergeCurrentCharFormat(f);
}

bool RichTextBox::SelBold() const { return textCursor().charFormat().fontWeight() >= QFont::Bold; }

void RichTextBox::setSelBold(bool bold) {
    FormatGuard g(d->formatting);
    QTextCharFormat f;
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    QTextCursor c = textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(f);
    mergeCurrentCharFormat(f);
}

QString RichTextBox::SelRTF() const {
    QList<RtfRun> runs;
    const int start = SelStart(), end = start + SelLength();
    const QString text = SelText();
    for (int i = 0; i < text.size(); ++i) {
        const qint32 col = colorAt(start + i);
        if (runs.isEmpty() || runs.last().color != col)
            runs.append(RtfRun{QString(), col, false});
        runs.last().text += text[i];
    }
    Q_UNUSED(end);
    return runsToRtf(runs, font().family(), font().pointSize() * 2);
}

void RichTextBox::setSelRTF(const QString &rtf) {
    const QList<RtfRun> runs = parseRtf(rtf);
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    for (const RtfRun &r : runs) {
        QTextCharFormat f;
        f.setForeground(colorFromVb(r.color));
        f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
        c.insertText(toEditorText(r.text), f);
    }
    c.endEditBlock();
    setTextCursor(c);
}

int RichTextBox::lineFromPosition(int pos) const {
    return document()->findBlock(toDocPosition(pos)).blockNumber();
}

int RichTextBox::caretLine() const { return textCursor().blockNumber(); }

void RichTextBox::undoLast() { undo(); }

void RichTextBox::emptyUndoBuffer() { document()->clearUndoRedoStacks(); }
