#pragma once
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/SettingsStore.h"

// What the settings file holds on disk, as sorted "Section/Key=value" lines. Read through a copy:
// a QSettings object on the file itself shares what this process has parsed of it before.
inline QStringList settingsOnDisk() {
    QTemporaryDir dir;
    const QString copy = dir.filePath("copy.conf");
    QFile::copy(SettingsStore::fileName(), copy);
    QSettings ini(copy, QSettings::IniFormat);
    QStringList all;
    for (const QString &k : ini.allKeys())
        all << k + "=" + ini.value(k).toString();
    all.sort();
    return all;
}
