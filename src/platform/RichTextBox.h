#pragma once
#include <QPlainTextEdit>

// The page editor: a plain-text editor that speaks in the units the whole program uses.
// Positions and lengths count a line break as two characters (CR LF); a position between the
// CR and the LF snaps to the line end. Colours are 24-bit integers with red in the low byte.
// Change fires only when the text changes, never for colouring.
class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);
    ~RichTextBox() override;

    // The whole text with CR LF line breaks (non-breaking spaces kept).
    QString Text() const;
    void setText(const QString &text);
    // Length of Text() without building it.
    int textLength() const;

    int SelStart() const;
    void setSelStart(int pos);  // also empties the selection, as the classic control does
    int SelLength() const;
    void setSelLength(int length);
    void select(int start, int length);
    QString SelText() const;
    void setSelText(const QString &text);  // replaces the selection; the caret ends after it

    // Colour of the selection's first character (of the character before the caret when empty).
    qint32 SelColor() const;
    // Colours the selection; with an empty selection, sets the colour of what is typed next.
    void setSelColor(qint32 color);
    bool SelBold() const;
    void setSelBold(bool bold);

    // The selection as RTF (font table, colour table, \cfN runs).
    QString SelRTF() const;
    // Replaces the selection by the text of an RTF snippet, in its colours.
    void setSelRTF(const QString &rtf);

    // Colour of one character (the default text colour for plain text).
    qint32 colorAt(int pos) const;

    // Zero-based line of a position, and of the caret.
    int lineFromPosition(int pos) const;
    int caretLine() const;

    // Undo of the last edit, and emptying of the undo buffer.
    void undoLast();
    void emptyUndoBuffer();

    // Position mapping between program units and the document's own positions.
    int toDocPosition(int pos) const;
    int fromDocPosition(int docPos) const;

signals:
    void Change();

private:
    class Impl;
    Impl *d;
};

// The program's colour for plain text (black).
constexpr qint32 kDefaultTextColor = 0;

// The RTF subset the colourisers write and SelRTF reads.
struct RtfRun {
    QString text;  // line breaks as "\r\n"
    qint32 color = 0;
    bool bold = false;
};
// Parses an RTF snippet into runs; unknown control words and destinations are skipped.
QList<RtfRun> parseRtf(const QString &rtf);
// Writes runs as RTF with a font and colour table.
QString runsToRtf(const QList<RtfRun> &runs, const QString &fontName = QStringLiteral("Courier New"), int fontSizeHalfPoints = 20);
