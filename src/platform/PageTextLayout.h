#pragma once
#include <QPlainTextDocumentLayout>
#include <QTextBlock>

// The page editor's document layout: Qt's plain-text layout, told what an edit really changed.
//
// The editor hands the edited lines their colours while the document reports the edit. Qt counts
// new formats as a change of the whole line, and hands the layout the edit widened to it, with
// the line's length counted once as removed and once as added, so the change reaches into the
// lines after it: the layout then drops their layouts and repaints the whole view for each typed
// letter. The editor notes the edit as the document reported it before the colours went in; the
// layout takes that instead. The edited lines are laid out again all the same (new formats
// leave a line without a layout), so only what was edited is laid out and repainted.
//
// With lines wrapped at the view's width, an edit inside one line is laid out here. Qt's own
// layout keeps note of the widest line for the horizontal scroll bar, and when that line narrows
// it measures every line of the page again (some hundred thousand on a large page, each given a
// layout) - at each Backspace in the widest line. A wrapped page never scrolls sideways, so the
// note is not needed. Without wrapping, Qt lays the line out as before.
class PageTextLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit PageTextLayout(QTextDocument *document);

    // The change the document is reporting, before formats handed over during the report widened
    // it; the next documentChanged takes it when it lies inside the widened change.
    void noteEdit(int from, int removed, int added);

    // Settles the change that new formats handed to shown lines leave pending on the document
    // (the next edit would otherwise report it as its own). The paint that handed them over lays
    // those lines out and draws them, so Qt's own handling - a layout of each line, and a repaint
    // of the whole view after the paint - is not needed.
    void settleShownFormats(int from, int length);

    void documentChanged(int from, int removed, int added) override;

private:
    // Lays out the one wrapped line an edit ending at changeEnd changed; false (nothing done)
    // when the page does not wrap or the edit reaches beyond the line.
    bool layOutWrappedLine(QTextBlock block, int changeEnd);

    int blocksSeen = -1;  // the page's line count as Qt's layout last saw it
    bool settling = false;  // see settleShownFormats
    bool noted = false;
    int notedFrom = 0, notedRemoved = 0, notedAdded = 0;
};
