#pragma once
#include <QString>

// The per-user settings store: text values by section and key, application "Pelorin".
// A key stored empty reads as "", a missing key as the caller's default.
class SettingsStore {
public:
    static QString get(const QString &section, const QString &key, const QString &defaultValue = QString());
    static void save(const QString &section, const QString &key, const QString &value);
    static void remove(const QString &section, const QString &key);
    static bool contains(const QString &section, const QString &key);
    // Where the store lives (an INI file in the user's config folder).
    static QString fileName();
    // Empties the whole store; tests start from a clean one.
    static void clearAll();
};
