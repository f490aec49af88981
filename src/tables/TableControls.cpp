/*
 * Creates the named boxes the table dialogs use; a combo box is editable, keeps typed text out of
 * its list and starts with no entry shown.
 */
#include "tables/TableControls.h"

#include <QComboBox>
#include <QLineEdit>

QLineEdit *namedLineEdit(const char *name, QWidget *parent, const QString &tip) {
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setToolTip(tip);
    return e;
}

QComboBox *namedComboBox(const char *name, QWidget *parent, const QStringList &entries, const QString &tip) {
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setToolTip(tip);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(entries);
    // After addItems the first entry would be current; index -1 clears it.
    c->setCurrentIndex(-1);
    return c;
}
