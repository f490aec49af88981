#pragma once
#include <QPlainTextDocumentLayout>

// The page editor's document layout: Qt's plain-text layout, told what an edit really changed.
//
// The editor hands the edited lines their colours while the document reports the edit. Qt counts
// new formats as a change of the whole line, and hands the layout the edit widened to it, with
// the line's length counted once as removed and once as added, so the change reaches into the
// lines after it: the layout then drops their layouts and repaints the whole view for each typed
// letter. The editor notes the edit as the document reported it before the colours went in; the
// layout takes that instead. The edited lines are laid out again all the same (new formats
// leave a line without a layout), so only what was edited is laid out and repainted.
class PageTextLayout : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    explicit PageTextLayout(QTextDocument *document);

    // The change the document is reporting, before formats handed over during the report widened
    // it; the next documentChanged takes it when it lies inside the widened change.
    void noteEdit(int from, int removed, int added);

    void documentChanged(int from, int removed, int added) override;

private:
    bool noted = false;
    int notedFrom = 0, notedRemoved = 0, notedAdded = 0;
};
