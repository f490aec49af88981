#pragma once
#include <QDialog>

class HeadingBand;
class QLabel;
class QPushButton;
class WebBrowserView;

// The effect previewer: shows the code a wizard handed over on a scratch page in an embedded
// browser, then inserts it into the page or goes back to the wizard.
class Preview : public QDialog {
    Q_OBJECT
public:
    // How the previewer ended: closed by its close box, Insert, or Edit (also Esc).
    enum Outcome { Closed = QDialog::Rejected, Inserted = QDialog::Accepted, EditAgain = 2 };

    explicit Preview(QWidget *parent = nullptr);

    HeadingBand *lblHeaderBkg = nullptr;
    QLabel *lblHeading = nullptr;
    QLabel *lblSubHeading = nullptr;
    WebBrowserView *WebBrowser1 = nullptr;
    QPushButton *cmdPrevious = nullptr;
    QPushButton *cmdInsert = nullptr;

    // The scratch page shown.
    QString pagePath;

    void cmdInsert_Click();
    void cmdPrevious_Click();

    // Waits, with the busy cursor, until the page has loaded or `limitMs` has passed. The first
    // preview starts the browser engine, which takes seconds; a window shown before that stands
    // unpainted on the screen all that time.
    void waitUntilLoaded(int limitMs = 15000);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
};
