#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QString>

// Puts `text` into the dialog's line box or editable list box named `box`, as a user's typing
// would leave it.
inline void fillBox(QDialog &d, const char *box, const QString &text) {
    if (auto *list = d.findChild<QComboBox *>(box))
        list->setEditText(text);
    else
        d.findChild<QLineEdit *>(box)->setText(text);
}
