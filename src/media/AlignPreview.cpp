/*
 * Draws an alignment preview out of coloured frames and a sample label placed in twips, and finds
 * the alignment list entry for an ALIGN value read from a tag. `build` creates the boxes once, and
 * the dialog that owns the struct makes the three legend labels itself. `show` first hides
 * everything and resets the sample text, then shows and moves the pieces that fit the chosen
 * entry. Left and Right wrap the text beside a margin box; every other entry places the inline
 * blue box against the red box or the text.
 */
#include "media/AlignPreview.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

#include <algorithm>

#include "platform/FormUnits.h"
#include "platform/NamedControl.h"

namespace {
// The preview is drawn at 15 twips a pixel.

QFrame *box(QWidget *parent, const char *name, const char *colour, QRect twips) {
    // The frame's colour comes from a style sheet and its place from the twip rectangle, changed
    // into pixels.
    auto *f = named(new QFrame(parent), name);
    f->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(colour)));
    f->setGeometry(px(twips.x()), px(twips.y()), px(twips.width()), px(twips.height()));
    return f;
}

const QString kSampleText = QStringLiteral("This is neighboring text.");
}  // namespace

void AlignPreview::build(QWidget *frame, int boxWidth, int leftMarginX, int leftMarginY) {
    // The red box is the only piece whose place is fixed; the others are placed against it or
    // against the label.
    Redtext = box(frame, "Redtext", "red", QRect(720, 360, 255, 855));
    Leftimage = box(frame, "Leftimage", "blue", QRect(2880, 360, boxWidth, 375));
    Leftimage2 = box(frame, "Leftimage2", "blue", QRect(leftMarginX, leftMarginY, boxWidth, 375));
    Rightimage = box(frame, "Rightimage", "blue", QRect(2880, 575, boxWidth, 375));
    Toplabel = named(new QLabel(kSampleText, frame), "Toplabel");
    Toplabel->move(px(1080), px(675));
    Toplabel->adjustSize();
}

void AlignPreview::hideAll() const {
    for (QWidget *w : {static_cast<QWidget *>(Leftimage), static_cast<QWidget *>(Leftimage2),
                       static_cast<QWidget *>(Rightimage), static_cast<QWidget *>(Toplabel),
                       static_cast<QWidget *>(Redtext), static_cast<QWidget *>(Label10),
                       static_cast<QWidget *>(Label11), static_cast<QWidget *>(Label12)})
        w->hide();
}

void AlignPreview::show(const QString &entry, const QString &explanation) const {
    hideAll();
    // The unwrapped one-line sample comes back first, because Left and Right leave the label
    // wrapped and with longer text.
    Toplabel->setWordWrap(false);
    Toplabel->setText(kSampleText);
    Toplabel->adjustSize();
    // An empty entry or "None" leaves everything hidden, the legends and explanation included.
    if (entry.isEmpty() || entry == QLatin1String("None"))
        return;
    Redtext->show();
    Label10->show();
    Label11->show();
    const auto labelAtRedBox = [this] {
        Toplabel->move(Toplabel->x(), Redtext->y());
        Toplabel->show();
    };
    const auto labelAtTop = [this](int twips) {
        Toplabel->move(Toplabel->x(), px(twips));
        Toplabel->show();
    };
    if (entry == QLatin1String("Top")) {
        // "Top" lines the blue box's top up with the red box's top, while the text stays at its
        // own height.
        Leftimage->move(Leftimage->x(), Redtext->y());
        labelAtTop(675);
    } else if (entry == QLatin1String("Middle")) {
        labelAtRedBox();
        // The label moves first, so the blue box is centred on the text where it now sits.
        Leftimage->move(Leftimage->x(), Toplabel->y() + Toplabel->height() / 2 - Leftimage->height() / 2);
    } else if (entry == QLatin1String("Bottom(Default)") || entry == QLatin1String("Baseline")) {
        labelAtRedBox();
        // Bottom edges meet: the blue box ends where the text ends.
        Leftimage->move(Leftimage->x(), Toplabel->y() + Toplabel->height() - Leftimage->height());
    } else if (entry == QLatin1String("Texttop")) {
        labelAtTop(675);
        Leftimage->move(Leftimage->x(), Toplabel->y());
    } else if (entry == QLatin1String("Absmiddle")) {
        // Centred on the red box, the tallest item, instead of on the text as for "Middle".
        Leftimage->move(Leftimage->x(), Redtext->y() + Redtext->height() / 2 - Leftimage->height() / 2);
        labelAtRedBox();
    } else if (entry == QLatin1String("Absbottom")) {
        labelAtRedBox();
        Leftimage->move(Leftimage->x(), Redtext->y() + Redtext->height() - Leftimage->height());
    } else if (entry == QLatin1String("Left") || entry == QLatin1String("Right")) {
        Toplabel->setText(QStringLiteral("This is neighboring text and more text."));
        Toplabel->adjustSize();
        labelAtTop(575);
        Redtext->hide();
        // The text wraps in lines beside the picture, as a browser wraps it, never under it or
        // past the preview's edge.
        const bool left = entry == QLatin1String("Left");
        QFrame *picture = left ? Leftimage2 : Rightimage;
        picture->show();
        const QWidget *frame = picture->parentWidget();
        // For Left the text runs to the frame's right edge, taken as at least its minimum width.
        // For Right it stops at the right-margin box.
        const int end = left ? std::max(frame->width(), frame->minimumWidth()) : picture->x();
        // Example at 15 twips a pixel with the label at 1080 twips: for Right, 192 - 8 - 72 = 112
        // pixels. For Left, in a frame at 280 pixels, 280 - 8 - 72 = 200.
        const int width = end - px(120) - Toplabel->x();
        Toplabel->setWordWrap(true);
        // The height is the one the wrapped text needs at that width.
        Toplabel->resize(width, Toplabel->heightForWidth(width));
    }
    if (entry != QLatin1String("Left") && entry != QLatin1String("Right"))
        Leftimage->show();
    Label12->setText(explanation);
    // An empty explanation hides the label and leaves no blank space.
    Label12->setVisible(!explanation.isEmpty());
}

int alignListEntry(QComboBox *list, const QString &value) {
    if (value.isEmpty())
        return -1;
    // Any case of "bottom" maps to the list's "Bottom(Default)" entry.
    const bool bottom = value.compare(QLatin1String("Bottom"), Qt::CaseInsensitive) == 0;
    // `MatchFixedString` without a case flag ignores case, so "ABSMIDDLE" finds "Absmiddle".
    const int entry = bottom ? list->findText(QStringLiteral("Bottom(Default)")) : list->findText(value, Qt::MatchFixedString);
    if (entry >= 0)
        return entry;
    // An unknown value such as "center" is added at the end; with ten entries its index is 10.
    list->addItem(value);
    return list->count() - 1;
}
