#pragma once

class QWidget;

// A dialog's help: its topic number, and the F1 key that asks the help window to show it.
void setHelpTopic(QWidget *dialog, int topic);
int helpTopic(const QWidget *dialog);
void sendHelpKey(QWidget *dialog);
