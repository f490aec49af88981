#pragma once
#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "support/TestDocument.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "support/ModalAnswers.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"
#include "tables/TableModel.h"

// A page to insert into ("|" marks the caret), a clean settings store and table model, and scripted message boxes and
// common dialogs, for one test of the table windows.
struct TableTest {
    explicit TableTest(const QString &text = page("Before|After")) : doc(text) {
        if (text.contains('|'))
            doc.caretAt("|");
        resetTableModelForTest();
    }
    ~TableTest() { resetTableModelForTest(); }

    static void useWizard(const QString &setting) {
        SettingsStore::save(Section::Miscellaneous, Key::BeginnerTableWizard, setting);
    }

    EmptySettingsStore store;
    TestDocument doc;
    ScriptedPrompts messages;
    ScriptedDialogs dialogs;
    ModalAnswers modals;
};

template <class W = QWidget>
W *child(QObject &parent, const QString &name) {
    W *w = parent.findChild<W *>(name);
    if (!w)
        ADD_FAILURE() << "no control " << name.toStdString();
    return w;
}

inline void type(QObject &d, const QString &box, const QString &text) { child<QLineEdit>(d, box)->setText(text); }
inline void typeCombo(QObject &d, const QString &box, const QString &text) {
    child<QComboBox>(d, box)->setEditText(text);
}
inline void click(QObject &d, const QString &button) { child<QAbstractButton>(d, button)->click(); }
