#pragma once
#include <QDialog>

#include "document/HunspellChecker.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The correction dialog: the word not found, a text to change it to, the checker's suggestions,
// and the choices Ignore, Ignore All, Change, Change All, Add and Cancel.
class SpellCorrectionDialog : public QDialog {
    Q_OBJECT
public:
    SpellCorrectionDialog(const QString &word, const QStringList &suggestions, QWidget *parent = nullptr);
    SpellCorrection correction() const { return chosen; }

    // Shows the dialog modally over the main window; closing it cancels.
    static SpellCorrection ask(const QString &word, const QStringList &suggestions);

    QLabel *lblNotFound = nullptr;
    QLineEdit *txtChangeTo = nullptr;
    QListWidget *lstSuggestions = nullptr;
    QPushButton *cmdIgnore = nullptr;
    QPushButton *cmdIgnoreAll = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdChangeAll = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void choose(SpellCorrection::Action action);
    SpellCorrection chosen{SpellCorrection::Cancel, QString()};
};
