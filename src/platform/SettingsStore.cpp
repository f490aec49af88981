#include "platform/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
// QSettings' INI writer escapes blanks and other characters in keys and groups itself,
// so names such as "Favorite URLs" and "SearchKeyword 1" round-trip unchanged.
QSettings &store() {
    static QSettings s(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           "/Pelorin/Pelorin.conf",
                       QSettings::IniFormat);
    return s;
}
QString path(const QString &section, const QString &key) { return section + '/' + key; }
}

QString SettingsStore::get(const QString &section, const QString &key, const QString &defaultValue) {
    QSettings &s = store();
    const QString p = path(section, key);
    if (!s.contains(p))
        return defaultValue;
    const QVariant v = s.value(p);
    // A stored list (a value with commas written by hand) reads back joined as it was written.
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(',');
    return v.toString();
}

void SettingsStore::save(const QString &section, const QString &key, const QString &value) {
    store().setValue(path(section, key), value);
    store().sync();
}

void SettingsStore::remove(const QString &section, const QString &key) {
    store().remove(path(section, key));
    store().sync();
}

bool SettingsStore::contains(const QString &section, const QString &key) {
    return store().contains(path(section, key));
}

QString SettingsStore::fileName() { return store().fileName(); }

void SettingsStore::clearAll() {
    store().clear();
    store().sync();
}
