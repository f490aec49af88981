#pragma once
#include <QIcon>
#include <QWidget>

// A palette button of the form builder: a picture with a caption beside it. The pointer over it
// lights it in its highlight colour until clearHover; a click (or press) marks it selected, gives
// it the selected look and reports its index. The look is three values: a colour, a highlight
// flag and a state; state 1 draws the button as chosen.
class PictureLabel : public QWidget {
    Q_OBJECT
public:
    PictureLabel(int index, const QString &caption, const QIcon &picture, QWidget *parent = nullptr);

    int index() const { return Index; }
    QString caption() const { return Caption; }

    bool selected() const { return Selected; }
    void setSelected(bool on) { Selected = on; }

    // Colours are 24-bit values with red in the low byte.
    void setHighlightColor(qint32 color);
    qint32 highlightColor() const { return HighlightColor; }
    bool hovered() const { return Hovered; }
    void clearHover();

    // Does what a click does: selected, chosen look, clicked(index).
    void press();

    void setLook(qint32 color, bool highlight, int state);
    qint32 lookColor() const { return LookColor; }
    bool lookHighlight() const { return LookHighlight; }
    int lookState() const { return LookState; }
    // The chosen look takes its colour from the button's highlight colour.
    void giveSelectedLook() { setLook(HighlightColor, true, 1); }
    void resetLook() { setLook(0, false, 0); }

    QSize sizeHint() const override;

signals:
    void pointerOver(int index);
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void pointerCame();

    int Index;
    QString Caption;
    QIcon Picture;
    bool Selected = false;
    bool Hovered = false;
    bool Pressed = false;
    qint32 HighlightColor = 0;
    qint32 LookColor = 0;
    bool LookHighlight = false;
    int LookState = 0;
};
