#pragma once
#include <QString>
#include <QStringList>

// The do-it-yourself frameset: a page split by up to two row and two column boundaries, one
// FRAME tag per cell. Tags are always upper case. No widgets here, so tests call it directly.

// One direction of the split, in percent: `size1` is 0 when the direction is not split, `size2`
// is 0 when it holds at most one boundary. The last row or column takes the rest.
struct FrameSplit {
    int size1 = 0;
    int size2 = 0;
    int parts() const { return 1 + (size1 != 0 ? 1 : 0) + (size2 != 0 ? 1 : 0); }
};

// The split made by two boundary bars at `a` and `b` percent (0 for a bar left at the edge). Two
// bars at the same place make one boundary there, as the preview draws it.
FrameSplit frameSplitFromBars(int a, int b);
// Rows times columns; 0 when neither direction is split.
int frameCellCount(const FrameSplit &rows, const FrameSplit &cols);
// "30%,*" or "20%,30%,*".
QString frameSplitText(const FrameSplit &split);

// What one cell page holds. An empty box leaves its attribute out; blanks count as text.
struct FrameCellChoices {
    QString src;
    QString name;
    QString scrolling;
    bool resizeable = false;
    QString marginHeight;
    QString marginWidth;
};
// <FRAME SRC="a.htm" NAME="n" SCROLLING="No" NORESIZE MARGINHEIGHT="1" MARGINWIDTH="2">
QString frameCellTag(const FrameCellChoices &c);

struct FramesetChoices {
    FrameSplit rows;
    FrameSplit cols;
    bool frameBorder = false;
    QString spacing;        // FRAMESPACING and BORDER; left out when empty
    QStringList cellTags;   // one per cell, left to right then top to bottom
};
// The whole FRAMESET with its NOFRAMES part, lines joined with CR LF, no line break at the end.
QString framesetText(const FramesetChoices &c);

// The sentence the NOFRAMES body holds in both frameset wizards.
inline const QString kNoFramesSentence =
    QStringLiteral("Enter HTML code and text here to be read by browsers that can't display frames");
