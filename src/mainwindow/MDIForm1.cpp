#include "mainwindow/MDIForm1.h"

#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

#include "platform/Prompts.h"

MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent) {
    setObjectName("MDIForm1");
    setWindowTitle(kAppTitle);
    MDIArea = new QMdiArea(this);
    MDIArea->setObjectName("MDIArea");
    MDIArea->setBackground(palette().dark());
    setCentralWidget(MDIArea);

    QStatusBar *bar = statusBar();
    bar->setObjectName("StatusBar1");
    StatusPanel1 = new QLabel(tr("Press F1 for Help"), bar);
    StatusPanel1->setObjectName("StatusPanel1");
    bar->addWidget(StatusPanel1, 1);
    setPromptsParent(this);
    resize(900, 650);
}

void MDIForm1::setStatusMessage(const QString &text) { StatusPanel1->setText(text); }
QString MDIForm1::statusMessage() const { return StatusPanel1->text(); }
