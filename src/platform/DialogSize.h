#pragma once
#include <QSize>

class QWidget;

// Fixes a dialog's size to fit its contents: at least `least`, and tall enough for its wrapped
// texts at the width it gets, whatever the user's font size.
void fitDialogSize(QWidget *dialog, QSize least = QSize());
