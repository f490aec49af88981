#include "platform/DialogEnterKey.h"

#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/KeyPressHandler.h"

namespace {

// The editable list box `watched` belongs to, or null.
QComboBox *editableBox(QObject *watched) {
    auto *box = qobject_cast<QComboBox *>(watched);
    if (!box) {
        if (auto *line = qobject_cast<QLineEdit *>(watched))
            box = qobject_cast<QComboBox *>(line->parentWidget());
    }
    return box && box->isEditable() ? box : nullptr;
}

bool passEnterOn(QObject *watched, QKeyEvent *key) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QComboBox *box = editableBox(watched);
    if (!box || !qobject_cast<QDialog *>(box->window()))
        return false;
    // Unused by the box, the key goes on to the widgets around it and so to the dialog.
    key->ignore();
    return true;
}

}  // namespace

void installDialogEnterKey() {
    static QPointer<QObject> installed;
    installKeyPressHandler(installed, passEnterOn);
}
