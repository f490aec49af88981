#pragma once
#include <QCheckBox>

// A check box whose long caption wraps onto further lines at the width its layout gives it,
// instead of stretching the window to the caption's one-line width.
class WrapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrapCheckBox(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    // Left edge of the caption: the box and the gap after it.
    int textLeft() const;
    QRect textRect(int width) const;
};
