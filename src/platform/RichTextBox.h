#pragma once
#include <QList>
#include <QPair>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>
#include <vector>

#include "platform/ColorRuns.h"

// The page editor: a plain-text editor that speaks in the units the whole program uses.
// Positions and lengths count a line break as two characters (CR LF); a position between the
// CR and the LF snaps to the line end. Colours are 24-bit integers with red in the low byte.
// Change fires only when the text changes, never for colouring.
//
// Colours and bold are not stored in the QTextDocument: they live in runs beside it (one list
// per block, kept in step with every edit) and are handed to the layouts of the blocks being
// shown at paint time. Colouring therefore makes no undo step, never fires Change, and costs
// the same whether the page is shown or not. The block user state is ours (it records which
// runs a block's layout shows): do not use it, and do not attach a QSyntaxHighlighter.
//
// Text that is typed or inserted as plain text takes the insertion colour: the colour set by
// setSelColor with an empty selection (until the caret moves), else SelColor() as it was just
// before the edit: the colour of the character before the caret, or of the first selected
// character when a selection is replaced.
//
// A line longer than some tens of thousands of characters is held in the document as several
// blocks, so that only the part on screen is ever laid out; nothing outside the editor sees it.
//
// Cost on a 10 MB page: textLength O(1); SelStart, caretLine, fromDocPosition O(log n);
// setSelStart, toDocPosition, lineFromPosition O(log^2 n) (a binary search over blocks).
// A piece of text in one colour and weight: what SelRTF reads and writes, and what textRuns gives.
struct RtfRun {
    QString text;  // line breaks as "\r\n"
    qint32 color = 0;
    bool bold = false;
};

// A stretch of characters in one colour and weight, without its text: what attrRuns gives and
// setAttrRuns takes. The length is in program units (a line break counts two).
struct TextAttrRun {
    qint32 length = 0;
    qint32 color = 0;
    bool bold = false;
};

class RichTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);
    ~RichTextBox() override;

    // The whole text with CR LF line breaks (non-breaking spaces kept).
    QString Text() const;
    void setText(const QString &text);
    // setText for a large page, put in a piece at a time: `between` runs between two pieces (it
    // may run the event loop, so Esc is seen while a page loads) and stops the load by returning
    // false. Returns true when the whole text went in; false when stopped, with part of the text
    // in and no Change fired, or when the editor was deleted meanwhile (touch it no more then).
    bool loadText(const QString &text, const std::function<bool()> &between);
    // The same, handed the only copy of the text: a large page then goes in from its end, each
    // piece cut off the text as it goes, so that the page is never held twice. The text is
    // empty afterwards.
    bool loadText(QString &&text, const std::function<bool()> &between);
    // True while loadText puts a page in: the text is not whole yet.
    bool isLoading() const;
    // Length of Text() without building it.
    int textLength() const;
    // The page's length as textLength gives it once whole: while loadText puts a page in, that of
    // the whole page, known from the start; otherwise textLength().
    int pageLength() const;
    // Text() from the start of the line holding pos (of its part, in a line held in parts), at
    // least `atLeast` characters from pos on where the page has that many more, never ending
    // between a CR and its LF; `start` receives where the piece begins in Text(). A large page can so be read a
    // piece at a time, never copied whole. Empty at or past the end.
    QString textPiece(int pos, int atLeast, int *start) const;
    // The piece textPiece gives, read where it stands in the document instead of copied: handed to
    // `run` as stretches of characters (valid only during the call). With `documentForm` a stretch
    // is as the document holds it, each U+2029 in it a line break (CR LF); without, it is the
    // page's own text (a page holding characters the editor keeps as stand-ins is so copied).
    // Counting a page so costs no copy of it. `start` as textPiece's; returns where the piece
    // ends in Text().
    using PieceRun = std::function<void(QStringView text, bool documentForm)>;
    int readPiece(int pos, int atLeast, int *start, const PieceRun &run) const;
    // The same text from exactly `pos` on appended to `to`, read from the document's own text
    // with no string made on the way, so that a reading of the whole page copies each character
    // once; the number of characters appended, 0 at or past the end.
    int appendText(int pos, int atLeast, QString &to) const;

    int SelStart() const;
    void setSelStart(int pos);  // also empties the selection: the caret stands alone at pos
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
    // The text of a range in its colours and weights, without touching the selection (for
    // printing or copying coloured text; SelRTF is runsToRtf over the selection's runs).
    QList<RtfRun> textRuns(int start, int length) const;
    // The colours and weights of a range as textRuns gives them, without copying the text (a
    // Replace All over a large page keeps the colours of everything between its occurrences).
    std::vector<TextAttrRun> attrRuns(int start, int length) const;

    // Zero-based line of a position, and of the caret.
    int lineFromPosition(int pos) const;
    int caretLine() const;
    // Where the line holding a position starts.
    int lineStart(int pos) const;
    // True when lines too long to lay out whole are held in the document as several blocks:
    // the document's blocks and raw text are then not the page's lines; read them through the
    // editor (Text(), lineFromPosition, textRuns...).
    bool splitsLongLines() const;

    // True when the text may hold U+2029, U+FDD0 or U+FDD1: the document would take them for
    // line breaks, so the editor keeps them under stand-ins that Text(), SelText() and
    // textRuns() give back as themselves.
    bool holdsKeptCharacters() const;

    // A hidden editor learns its new size only when it is shown, and then lays its page out
    // again, though nothing changed. This hands it its size now, so the page is laid out for the
    // width it will be shown at (a page of one long line takes long for each layout, and every
    // layout of a page of many lines makes a text layout for each line). Short pages without
    // long lines are left to Qt.
    void takeSizeWhileHidden();
    // Shown, the editor takes its size first (see takeSizeWhileHidden).
    void setVisible(bool visible) override;

    // While one lives, the editor's text changes are the program's own work, no edit of the
    // user's (a page filled as it loads): Change does not fire for them.
    class NoEdit {
    public:
        explicit NoEdit(RichTextBox *editor);
        ~NoEdit();
        NoEdit(const NoEdit &) = delete;
        NoEdit &operator=(const NoEdit &) = delete;

    private:
        QPointer<RichTextBox> editor_;
    };

    // Undo of the last edit, and emptying of the undo buffer.
    void undoLast();
    void emptyUndoBuffer();

    // Bulk colouring for the colourisers. The runs lie end to end from start, each a length and
    // a colour, in program units (a CR LF counts two; a boundary between CR and LF snaps to the
    // line end). The bold state is kept. Runs past the end of the text are cut off. The 1.4
    // million runs of a 10 MB page take about 150 ms: use this, not one select/setSelColor
    // pair per run (each of those moves the caret and costs a tree search).
    void setColorRuns(int start, const QList<QPair<int, qint32>> &runs);
    // One colour over a range (the same as setColorRuns with a single run).
    void colorRange(int start, int length, qint32 color);
    // Bold on or off over a range; colours are kept.
    void setBoldRange(int start, int length, bool bold);
    // Colours and bold over runs lying end to end from start, in one pass (see setColorRuns).
    void setAttrRuns(int start, const std::vector<TextAttrRun> &runs);
    bool boldAt(int pos) const;
    // Runs `edit`, which puts new text in place of the text from start whose colours and weights
    // `before` holds (as attrRuns gives them), as one undo step, and then gives the new text from
    // start those of `after` (as setAttrRuns takes them; empty leaves what the edit gave). The
    // document's undo keeps text alone: this step also brings back `before` on Undo, and `after`
    // on Redo.
    void replaceKeepingColors(int start, std::vector<TextAttrRun> before, const std::function<void()> &edit,
                              const std::vector<TextAttrRun> &after);

    // Position mapping between program units and the document's own positions.
    int toDocPosition(int pos) const;
    int fromDocPosition(int docPos) const;

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The clipboard and drops carry the page's own characters, as Text() does.
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    bool loadPage(QString &text, bool consume, const std::function<bool()> &between);
    bool loadFromEnd(QString &text, const std::function<bool()> &between);
    bool endLoad(bool whole);
    void putFirstPiece(const QString &text);
    class Impl;
    Impl *d;
};

// Parses an RTF snippet into runs; unknown control words and destinations are skipped.
QList<RtfRun> parseRtf(const QString &rtf);
// Writes runs as RTF with a font and colour table.
QString runsToRtf(const QList<RtfRun> &runs, const QString &fontName = QStringLiteral("Courier New"), int fontSizeHalfPoints = 20);
