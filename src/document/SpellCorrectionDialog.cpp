/*
 * Builds a modal box that shows a word not in the dictionary, an editable "Change to" text and a
 * list of suggestions, with six buttons that each stand for one correction action. Every button
 * leads to choose(), which records the action with the current "Change to" text and accepts the
 * dialog. ask() builds the dialog over the main frame, runs it and returns what correction() gives
 * once it closes.
 */
#include "document/SpellCorrectionDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/MainFrame.h"

SpellCorrectionDialog::SpellCorrectionDialog(const QString &word, const QStringList &suggestions, QWidget *parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SpellCorrectionDialog"));
    setWindowTitle(QStringLiteral("Spellcheck"));
    auto *grid = new QGridLayout(this);
    lblNotFound = new QLabel(QStringLiteral("Not in dictionary: ") + word, this);
    lblNotFound->setObjectName(QStringLiteral("lblNotFound"));
    // The first suggestion is offered as the change, or the word itself when there are none.
    txtChangeTo = new QLineEdit(suggestions.value(0, word), this);
    txtChangeTo->setObjectName(QStringLiteral("txtChangeTo"));
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    lstSuggestions->addItems(suggestions);
    if (!suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    grid->addWidget(lblNotFound, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Change to:"), this), 1, 0);
    grid->addWidget(txtChangeTo, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("Suggestions:"), this), 3, 0);
    grid->addWidget(lstSuggestions, 4, 0);
    auto *buttons = new QVBoxLayout;
    // One row per button: the loop fills each member pointer through `button`, so cmdChange exists
    // by the time it is made the default.
    const struct {
        QPushButton **button;
        const char *name, *caption;
        SpellCorrection::Action action;
    } rows[] = {
        {&cmdIgnore, "cmdIgnore", "&Ignore", SpellCorrection::Ignore},
        {&cmdIgnoreAll, "cmdIgnoreAll", "I&gnore All", SpellCorrection::IgnoreAll},
        {&cmdChange, "cmdChange", "&Change", SpellCorrection::Change},
        {&cmdChangeAll, "cmdChangeAll", "Change A&ll", SpellCorrection::ChangeAll},
        {&cmdAdd, "cmdAdd", "&Add", SpellCorrection::Add},
        {&cmdCancel, "cmdCancel", "Cancel", SpellCorrection::Cancel},
    };
    for (const auto &row : rows) {
        *row.button = new QPushButton(QString::fromLatin1(row.caption), this);
        (*row.button)->setObjectName(QString::fromLatin1(row.name));
        buttons->addWidget(*row.button);
        // The action is captured by value, so each button keeps its own row's action after the
        // table goes away.
        connect(*row.button, &QPushButton::clicked, this, [this, action = row.action] { choose(action); });
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 1, 5, 1);
    cmdChange->setDefault(true);
    // Picking a suggestion copies it into the "Change to" box, so Change takes whatever is
    // selected or typed last.
    connect(lstSuggestions, &QListWidget::currentTextChanged, txtChangeTo, &QLineEdit::setText);
    // The double-click also makes the row current first, so the text it changes to is the clicked
    // suggestion.
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, [this] { choose(SpellCorrection::Change); });
}

void SpellCorrectionDialog::choose(SpellCorrection::Action action) {
    // For example, Change All with an emptied box is recorded as Ignore, with an empty
    // replacement.
    chosen = {action, txtChangeTo->text()};
    // An empty text would delete the word unasked; it leaves the word as it is.
    if ((action == SpellCorrection::Change || action == SpellCorrection::ChangeAll) &&
        chosen.replacement.isEmpty())
        chosen.action = SpellCorrection::Ignore;
    accept();
}

SpellCorrection SpellCorrectionDialog::ask(const QString &word, const QStringList &suggestions) {
    SpellCorrectionDialog dialog(word, suggestions, mainFrameWidget());
    dialog.exec();
    return dialog.correction();
}
