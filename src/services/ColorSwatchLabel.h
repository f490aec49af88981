#pragma once
#include <QLabel>

// A bordered label with a hand cursor that stands for a colour: a click runs the colour dialog,
// and a chosen colour becomes the label's background in place of its caption.
class ColorSwatchLabel : public QLabel {
    Q_OBJECT
public:
    explicit ColorSwatchLabel(const QString &caption, QWidget *parent = nullptr);

    // Runs the colour dialog at the colour shown (if any); true with the colour's RRGGBB text in `hex` unless it was cancelled.
    bool pickColor(QString *hex, qint32 *value = nullptr);
    // Shows a colour value (red in the low byte) as the background; the caption stays.
    void showColor(qint32 value);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The colour shown, so the dialog opens at it; invalid until a colour is shown.
    QColor m_shown;
};

// Fills a swatch with `colour` and writes its caption in black or white, whichever reads on it.
void fillSwatch(QWidget *swatch, const QColor &colour);
