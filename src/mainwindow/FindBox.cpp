#include "mainwindow/FindBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ActiveDocument.h"
#include "services/FindEngine.h"
#include "services/ServiceState.h"

namespace {
bool sameWord(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}

QStringList recentSearchWordsAfter(const QStringList &entries, const QString &word) {
    QStringList old = entries.mid(0, kRecentSearchWordCount);
    while (old.size() < kRecentSearchWordCount)
        old.append(QString());
    if (sameWord(old[0], word))
        return old;
    QStringList kept = old.mid(0, kRecentSearchWordCount - 1);
    for (int i = 0; i < kept.size(); ++i) {
        if (sameWord(kept[i], word)) {
            kept.removeAt(i);
            kept.append(old.last());
            break;
        }
    }
    return QStringList{word} + kept;
}

FindBox::FindBox(QComboBox *cboFind) : QObject(cboFind), cboFind(cboFind) {
    setObjectName(QStringLiteral("FindBox"));
    // The list changes only through Enter's own rules: no insertion of its own, and no
    // completion that would search for a word other than the one typed.
    cboFind->setInsertPolicy(QComboBox::NoInsert);
    cboFind->setCompleter(nullptr);
    cboFind->installEventFilter(this);
    if (cboFind->lineEdit())
        cboFind->lineEdit()->installEventFilter(this);
}

FindBox *FindBox::attach(QComboBox *cboFind) {
    if (!cboFind)
        return nullptr;
    if (auto *existing = cboFind->findChild<FindBox *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new FindBox(cboFind);
}

QStringList FindBox::recentSearchWords() const {
    QStringList words;
    for (int i = 0; i < kRecentSearchWordCount; ++i)
        words << (i < cboFind->count() ? cboFind->itemText(i) : QString());
    return words;
}

void FindBox::cboFind_GotFocus() { services().FindBoxHasFocus = true; }

void FindBox::cboFind_Enter() {
    const QString text = cboFind->currentText();
    if (text.isEmpty())
        return;
    // The search waits while the page in front is still going in or being worked on, as a command
    // does; each Enter is one search, so Enter pressed twice meanwhile finds two occurrences.
    const QPointer<QComboBox> box = cboFind;
    onActivePage(QString(), QStringLiteral("Find"), [box, text] {
        SearchFromFindBox(searchState(), text);
        if (box)
            box->setFocus();
    });
    const QStringList old = recentSearchWords();
    if (sameWord(old[0], text))
        return;
    const QStringList now = recentSearchWordsAfter(old, text);
    cboFind->clear();
    cboFind->addItems(now);
    SettingsChange change;
    for (int k = 1; k <= kRecentSearchWordCount; ++k)
        SettingsStore::save(Section::Miscellaneous, Key::SearchKeyword(k), now[k - 1]);
    cboFind->setEditText(text);
    cboFind->setFocus();
}

bool FindBox::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn) {
        cboFind_GotFocus();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cboFind_Enter();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
