#pragma once
#include <QString>

class QHBoxLayout;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The buttons that close a dialog: "&OK", "&Cancel" and the small "?" Help button. Any of them
// may be missing.
struct ButtonRow {
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QToolButton *help = nullptr;

    // Help at the left, OK and Cancel at the right, on one line.
    QHBoxLayout *line() const;
    // OK and Cancel at the top of a column, Help at its foot on the right.
    QVBoxLayout *column() const;
};

// The Help button's usual tip.
inline const QString kHelpTip = QStringLiteral("Click here for help...");

// How Enter reaches the row: OK is the dialog's default button; no button of the row answers
// Enter, for dialogs where a stray Enter must not act; or no default is set and the dialog's
// own rule applies (the focused push button, else the first one that takes the focus).
enum class EnterKey { PressesOK, PressesNothing, DialogDecides };

// Makes the row's buttons on `parent`, each with its objectName so that handlers and tests find
// it; a null name leaves that button out. The caller lays them out.
ButtonRow makeButtonRow(QWidget *parent, const char *okName, const char *cancelName, const char *helpName = nullptr,
                        const QString &helpTip = QString(), EnterKey enter = EnterKey::PressesOK);
