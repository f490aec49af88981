#pragma once
#include <QObject>
#include <QStringList>

class QComboBox;

// How many recent search words the find box keeps.
constexpr int kRecentSearchWordCount = 5;

// The recent-word list after a search for `word`: the word first, then the old entries in order
// without the first one equal to the word (case ignored), five in all, so a new word pushes the
// last entry out. When entry 1 already equals the word (case ignored) the list stays as it was.
QStringList recentSearchWordsAfter(const QStringList &entries, const QString &word);

// The behaviour of the main window's find box `cboFind`: Enter searches the active page forwards,
// case ignored, and brings the word to the front of the box's list of five recent words, which
// are kept in Miscellaneous/SearchKeyword 1..5. While the box has the focus the page editors'
// typing aids rest.
class FindBox : public QObject {
    Q_OBJECT
public:
    // Gives the combo box its find-box behaviour once; a second call returns the same helper.
    static FindBox *attach(QComboBox *cboFind);

    // The box's five list entries in order (missing ones empty).
    QStringList recentSearchWords() const;

    void cboFind_GotFocus();
    // Enter: an empty box does nothing. The search waits for the page in front to be whole.
    void cboFind_Enter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FindBox(QComboBox *cboFind);
    QComboBox *cboFind;
};
