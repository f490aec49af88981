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
    void setTextBefore(const QString &before) override { textBefore = before; }
    void setText(const QString &text) override;
    int resultCode() override { return result; }
    bool textChanged() override { return changed; }
    QString text() override;
    SpellTextChange takeChange() override;
    int wordOffset() override { return wordOffsetInCopy; }
    QString word() override { return currentWord; }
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

    QString textBefore;      // the page before the source
    QString source;          // the text as given; the scan and the word positions refer to it
    QString done;            // the copy with its corrections, as far as `consumed` of the source
    int consumed = 0;
    int changeFrom = -1;     // where in `done` the first correction since the last read starts
    int changeGrowth = 0;    // how much longer the corrections since the last read made the copy
    bool changed = false;
    int scan = 0;
    int wordStart = 0;
    int wordLength = 0;
    int wordOffsetInCopy = 0;
    QString currentWord;
    int result = Complete;
    int checked = 0;
    int replaced = 0;
    QSet<QString> ignored;
    QHash<QString, QString> changeAll;
};

// The checker for US English from the system's Hunspell dictionaries, asking with the correction
// dialog; empty, with `problem` saying why, when the dictionary is not installed.
std::unique_ptr<SpellCheckControl> makeHunspellChecker(QString &problem);
