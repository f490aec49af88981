#include <QApplication>
#include <QStringList>

#include "mainwindow/MDIForm1.h"

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Pelorin");
    QApplication::setApplicationName("Pelorin");
    MDIForm1 frame;
    frame.show();
    return app.exec();
}
