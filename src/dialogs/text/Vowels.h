#pragma once
#include <QWidget>

class QTabBar;

// The special characters tool window: three pages of character pictures; a click on a
// character inserts its HTML at the caret of the active page. One instance, modeless, owned by
// the main window so it stays above it and is minimised with it.
class Vowels : public QWidget {
    Q_OBJECT
public:
    // Shows the window, making it first when none is open. `owner` is the main window.
    static Vowels *showWindow(QWidget *owner);
    // The open window, or nullptr.
    static Vowels *instance();

    // Inserts one character's text at the caret and confirms it, once the page in front is whole;
    // an empty text does nothing.
    void CharEnter(const QString &istrChar);

    QTabBar *TabStrip1 = nullptr;
    QWidget *Picture4[3] = {};
    QWidget *Picture1 = nullptr;
    QWidget *Picture2 = nullptr;
    QWidget *Picture3 = nullptr;

protected:
    // Esc closes the window, as Cancel closes a dialog.
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit Vowels(QWidget *owner);
    void Form_Load();
    void TabStrip1_Click(int index);
};
