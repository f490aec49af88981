#pragma once
#include <QMainWindow>

class QLabel;
class QMdiArea;

// The main window: the frame that holds the document windows, toolbars and status bar.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return MDIArea; }
    // Panel 1 of the status bar: the message line.
    void setStatusMessage(const QString &text);
    QString statusMessage() const;

private:
    QMdiArea *MDIArea = nullptr;
    QLabel *StatusPanel1 = nullptr;
};
