#pragma once
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QWidget;

// The entry of an alignment list (the image and applet dialogs') for an ALIGN value read from a
// tag: the entry of that text in any case, "Bottom" the default entry. A value the list lacks is
// added to it, so writing the tag again keeps it. -1 for an empty value.
int alignListEntry(QComboBox *list, const QString &value);

// The alignment preview of the image and applet dialogs: a red box for an object already on the
// line, a blue box for the new one, a line of sample text and an explanation.
struct AlignPreview {
    QFrame *Redtext = nullptr;
    QFrame *Leftimage = nullptr;   // inline after the text
    QFrame *Leftimage2 = nullptr;  // at the left margin
    QFrame *Rightimage = nullptr;  // at the right margin
    QLabel *Toplabel = nullptr;    // the sample text
    QLabel *Label10 = nullptr;     // the two legends
    QLabel *Label11 = nullptr;
    QLabel *Label12 = nullptr;     // the explanation

    // Makes the boxes and the sample text inside `frame`, places in twips; the blue boxes are
    // `boxWidth` twips wide and the left-margin one stands at `leftMarginX`, `leftMarginY`.
    void build(QWidget *frame, int boxWidth, int leftMarginX, int leftMarginY);
    // Hides every piece.
    void hideAll() const;
    // Shows the boxes as the alignment list's `entry` places them, with `explanation`; nothing for
    // "None" or no choice.
    void show(const QString &entry, const QString &explanation) const;
};
