#include <QApplication>
#include <QStringList>

#include "mainwindow/MDIForm1.h"
#include "mainwindow/ProgramWiring.h"
#include "platform/LargePages.h"
#include "platform/WindowPlacement.h"

int main(int argc, char *argv[]) {
    if (commandLineNamesLargeFile(argc, argv))
        restartWithLargeMemoryPages(argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Pelorin");
    QApplication::setApplicationName("Pelorin");
    keepWindowsOnScreen();
    // The whole command line is one path: a file name with blanks arrives as several arguments.
    const QString commandLine = QApplication::arguments().mid(1).join(QLatin1Char(' '));
    MDIForm1 frame;
    connectProgramFeatures(&frame);
    frame.Form_Load(commandLine);
    return app.exec();
}
