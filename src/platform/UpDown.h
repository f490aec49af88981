#pragma once
#include <QWidget>

class QLineEdit;

// Up and down arrows beside a text box that step the number in it within a range. The box
// stays free text: it may be emptied or hold anything typed.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QLineEdit *buddy, int minimum, int maximum, QWidget *parent = nullptr);

    void stepBy(int steps);
    // A box holding more than a new maximum steps down to it.
    void setMaximum(int value) { maximum = value; }

signals:
    // After each step, once the box holds the new number.
    void changed();

private:
    QLineEdit *buddy;
    int minimum;
    int maximum;
};
