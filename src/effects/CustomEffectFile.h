#pragma once
#include <QString>
#include <QStringList>

// A custom effect file, fx*.dat: a ready-made snippet described by six elements
// (<EFFECT_NAME>, <AUTHOR_NAME>, <COPYRIGHT>, <DESCRIPTION>, <HEADCODE>, <BODYCODE>) in any order,
// their texts escaped or raw. Text outside them is ignored.
struct CustomEffect {
    QString name;
    QString author;
    QString copyright;
    QString description;
    QString headCode;
    QString bodyCode;
};

// The effect described by a file's text; a missing element gives an empty text.
CustomEffect parseCustomEffect(const QString &text);
// Reads and parses a file; false when it cannot be read.
bool readCustomEffect(const QString &path, CustomEffect &effect);

// The most custom effects the chooser lists.
constexpr int kMostCustomEffects = 101;

// The fx*.dat files (name in any case) of each folder, folder by folder and by name within one,
// as full paths. A folder named twice, or missing, adds nothing more.
QStringList customEffectFiles(const QStringList &folders);
// The folders searched: the program folder, then the user's data folder.
QStringList customEffectFolders();
