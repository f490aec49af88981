#pragma once
#include <QDialog>
#include <QLineEdit>
#include <QString>

// Puts `text` into the dialog's line box named `box`, as a user's typing would leave it.
inline void fillBox(QDialog &d, const char *box, const QString &text) { d.findChild<QLineEdit *>(box)->setText(text); }
