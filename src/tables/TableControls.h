#pragma once
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QWidget;

// The boxes the table dialogs are made of, each named (objectName) as the dialog calls it.

// A text box; its length is free, so a colour such as "#ff0000" or "fuchsia" is taken whole.
QLineEdit *namedLineEdit(const char *name, QWidget *parent, const QString &tip = QString());
// An editable drop-down box that starts empty: it offers `entries`, and typed text stays as typed.
QComboBox *namedComboBox(const char *name, QWidget *parent, const QStringList &entries, const QString &tip = QString());
