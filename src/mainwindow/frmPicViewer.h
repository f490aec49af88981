#pragma once
#include <QWidget>

class QLabel;
class QStatusBar;

// A small tool window that shows one picture at its own size, centred, with the size in a status
// line and a tooltip. It stays above the main window and remembers its place between uses.
class frmPicViewer : public QWidget {
    Q_OBJECT
public:
    explicit frmPicViewer(QWidget *owner);

    QLabel *picImage = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    // Shows `path`; a file that is not a readable picture leaves the last one in place.
    bool loadPicture(const QString &path);
    // The status line's text.
    QString statusText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Esc closes the viewer, as Cancel closes a dialog.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void centrePicture();
};

// Shows the one viewer modeless (making it on first use, owned by the main window) and brings
// it forward.
frmPicViewer *showPicViewer();
// The open viewer, or nullptr when none is shown.
frmPicViewer *openPicViewer();
