#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

// The copy's corrections since it was last read, as one edit of the text last read: `length`
// characters from `start` (counted from 0) become `replacement`.
struct SpellTextChange {
    int start = 0;
    int length = 0;
    QString replacement;
};

// The operations the spell check needs of a checker. The engine behind them is ours to choose;
// tests put a scripted one in its place.
class SpellCheckControl {
public:
    // Result codes as the check treats them: above 0 stop, 0 complete, -1 or -2 a word needs the
    // user, -3 cancelled (after the dialog) or nothing to show (anywhere else).
    enum Result { Complete = 0, NeedsUser = -1, Cancelled = -3 };

    virtual ~SpellCheckControl() = default;
    // The user's own word list, kept between checks.
    virtual void setCustomDictionary(const QString &path) = 0;
    // The page before the text to check, given ahead of setText(), so that a text starting inside
    // markup (the caret in a tag) is read as the rest of that markup. A checker may ignore it.
    virtual void setTextBefore(const QString &before) { (void)before; }
    // Takes a copy of the text and checks it up to the first word that needs the user.
    virtual void setText(const QString &text) = 0;
    virtual int resultCode() = 0;
    // True when the copy has changed since it was last read with text().
    virtual bool textChanged() = 0;
    // The copy of the checked text with the corrections made so far.
    virtual QString text() = 0;
    // What changed in the copy since it was last read; reading it counts as reading the copy.
    // Costs the stretch from the first to the last correction made since, not the whole text.
    virtual SpellTextChange takeChange() = 0;
    // The word that needs the user and its offset in the copy, counted from 0.
    virtual int wordOffset() = 0;
    virtual QString word() = 0;
    // Asks the user about the current word, modally; resultCode() then holds the outcome.
    virtual void showCorrectionDialog() = 0;
    // Goes on past the current word; returns the next result code.
    virtual int continueCheck() = 0;
    virtual int wordsChecked() = 0;
    virtual int wordsReplaced() = 0;
};

// A checker operation that failed; `what()` is the text shown to the user.
class SpellCheckFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Makes the checker for one check. An empty pointer means there is none, and `problem` says why.
using SpellCheckerFactory = std::function<std::unique_ptr<SpellCheckControl>(QString &problem)>;
SpellCheckerFactory &spellCheckerFactory();
