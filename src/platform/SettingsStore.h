#pragma once
#include <QString>
#include <functional>

// The per-user settings store: text values by section and key, application "Pelorin".
// A key stored empty reads as "", a missing key as the caller's default.
//
// Every save or removal writes the whole settings file at once (a temporary file, then a rename),
// unless a SettingsChange is open: then the file is written once, when the outermost change ends,
// so the file never holds half of one change. A write that fails is told to the user through the
// failure notice; the values stay in effect for this run and go to the file with the next write
// that succeeds.
//
// A line the store cannot hold (a key without a name, a value that is no text or a lone surrogate,
// and the keys under a header it cannot hold) is left out at reading, told once, and gone with the
// next write. A value the file cannot hold is refused; a save that changes no value writes nothing.
class SettingsStore {
public:
    static QString get(const QString &section, const QString &key, const QString &defaultValue = QString());
    // False when the value could not be written to the file or is one it cannot hold (the user
    // has been told).
    static bool save(const QString &section, const QString &key, const QString &value);
    static bool remove(const QString &section, const QString &key);
    static bool contains(const QString &section, const QString &key);
    // Where the store lives (an INI file in the user's config folder).
    static QString fileName();
    // Reads the file again, as the program does when it starts; unsaved values stay in effect.
    static void readFile();
    // Empties the whole store; tests start from a clean one.
    static void clearAll();

    // Shows the text that tells of a failed write. The store sits below the message boxes, which
    // install it; until then a failure goes to the log.
    using FailureNotice = std::function<void(const QString &text)>;
    static void setFailureNotice(FailureNotice notice);
};

// One change of settings made of several values: saves and removals made while it is open are
// read back at once but written to the file together, when the outermost change ends.
class SettingsChange {
public:
    SettingsChange();
    // Writes the change unless commit() already did.
    ~SettingsChange();
    SettingsChange(const SettingsChange &) = delete;
    SettingsChange &operator=(const SettingsChange &) = delete;

    // Ends the change now. False when the file could not be written (the user has been told);
    // true as well for an inner change, whose values the outer one writes.
    bool commit();

private:
    bool open = true;
};
