#pragma once
#include <QSet>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

#include "document/SpellCheckControl.h"

class Hunspell;

// What the user chose for a questionable word.
struct SpellCorrection {
    enum Action { Ignore, IgnoreAll, Change, ChangeAll, Add, Cancel };
    Action action = Ignore;
    QString replacement;  // for Change and Change All
};
// Asks the user about one word; the correction dialog unless a test answers.
using SpellCorrectionAsker = std::function<SpellCorrection(const QString &word, const QStringList &suggestions)>;

// The checker over Hunspell. It reads the page text as a page: tags, comments, scripts, style
// blocks and character entities are markup, not words.
class HunspellChecker : public SpellCheckControl {
public:
    HunspellChecker(const QString &affixPath, const QString &dictionaryPath, SpellCorrectionAsker asker);
    ~HunspellChecker() override;

    void setCustomDictionary(const QString &path) override;
    void setText(const QString &text) override;
    int resultCode() override { return result; }
    bool textChanged() override { return changed; }
    QString text() override;
    int wordOffset() override { return wordStart; }
    QString word() override { return copy.mid(wordStart, wordLength); }
    void showCorrectionDialog() override;
    int continueCheck() override;
    int wordsChecked() override { return checked; }
    int wordsReplaced() override { return replaced; }

    bool isCorrect(const QString &word) const;
    QStringList suggestions(const QString &word) const;

private:
    // Moves on to the next word that needs the user, or to the end.
    void findNextQuestionableWord();
    // The next word from `scan` on, skipping markup; false at the end.
    bool nextWord(int &start, int &length);
    void replaceCurrentWord(const QString &replacement);
    std::string encode(const QString &word) const;
    QString decode(const std::string &word) const;

    std::unique_ptr<Hunspell> engine;
    bool utf8 = true;
    SpellCorrectionAsker asker;
    // Appends a word to the custom dictionary file; throws SpellCheckFailure when it cannot.
    void addToCustomDictionary(const QString &word);

    QString customPath;

    QString copy;
    bool changed = false;
    int scan = 0;
    int wordStart = 0;
    int wordLength = 0;
    int result = Complete;
    int checked = 0;
    int replaced = 0;
    QSet<QString> ignored;
    QHash<QString, QString> changeAll;
};

// The checker for US English from the system's Hunspell dictionaries, asking with the correction
// dialog; empty, with `problem` saying why, when the dictionary is not installed.
std::unique_ptr<SpellCheckControl> makeHunspellChecker(QString &problem);
