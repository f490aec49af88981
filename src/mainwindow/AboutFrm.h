#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The About box: the program's banner, version, the maker's e-mail address and a link to the
// maker's site that lights up under the mouse.
class AboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit AboutFrm(QWidget *parent = nullptr);

    QLabel *Picture1 = nullptr;  // banner
    QLabel *Picture2 = nullptr;  // emblem
    QLabel *Label2 = nullptr;    // version
    QLabel *Label4 = nullptr;    // e-mail address
    QLabel *Label3 = nullptr;    // the maker's site, a link
    QPushButton *Command1 = nullptr;

    void Label3_Click();

protected:
    // Moving over the window's own background turns the link white again.
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setLinkColor(const QColor &color);
};

// The maker's contact address the box shows.
QString makerEmailAddress();
// Shows the About box modally over `parent`; returns when it has closed.
void showAboutBox(QWidget *parent);
