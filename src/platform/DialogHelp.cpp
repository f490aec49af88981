/*
 * Keeps a dialog's help topic as a widget property; posting F1 to the dialog asks for its help.
 */
#include "platform/DialogHelp.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

void setHelpTopic(QWidget *dialog, int topic) { dialog->setProperty("HelpContextID", topic); }

int helpTopic(const QWidget *dialog) { return dialog->property("HelpContextID").toInt(); }

void sendHelpKey(QWidget *dialog) {
    // Posted: both keys arrive through the event loop, after this returns.
    QCoreApplication::postEvent(dialog, new QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier));
    QCoreApplication::postEvent(dialog, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier));
}
