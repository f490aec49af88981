/*
 * Reads custom-effect files and finds them on disk. Each of the six elements is taken out of the
 * whole text by tag name and then unescaped. The folder scan collects candidate files folder by
 * folder, skipping a folder it has already seen or one that does not exist.
 */
#include "effects/CustomEffectFile.h"

#include <QDir>
#include <QFileInfo>

#include "platform/FileText.h"
#include "platform/ProgramFolder.h"
#include "services/XmlElementText.h"

namespace {
// The element's text is taken out first and unescaped afterwards; a missing element yields an
// empty text.
QString element(const char *name, const QString &text) {
    return XmlUnescape(GetXmlElementText(QLatin1String(name), text));
}
}  // namespace

CustomEffect parseCustomEffect(const QString &text) {
    return {element("EFFECT_NAME", text), element("AUTHOR_NAME", text), element("COPYRIGHT", text),
            element("DESCRIPTION", text), element("HEADCODE", text),    element("BODYCODE", text)};
}

bool readCustomEffect(const QString &path, CustomEffect &effect) {
    QString text;
    TextFileFormat format;
    if (!readTextFile(path, text, format))
        return false;
    // The effect is written only after a successful read; on failure the caller's effect is left
    // as it was.
    effect = parseCustomEffect(text);
    return true;
}

QStringList customEffectFiles(const QStringList &folders) {
    QStringList files;
    QStringList seen;
    for (const QString &folder : folders) {
        // Comparing canonical paths makes a folder named twice, through different spellings or
        // links, count once. A missing folder has no canonical path and is skipped.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            continue;
        seen << canonical;
        // Broken links are listed too (QDir::System): like any unreadable file they are then
        // left out when read. Other special files (pipes, sockets, devices) are never opened.
        const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("fx*.dat")},
                                                                 QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
        // Regular files are kept, and so are links whose target is missing. A link to a folder, or
        // a special file, has `isFile` false and is dropped.
        for (const QFileInfo &entry : entries)
            if (entry.isFile() || (entry.isSymLink() && !entry.exists()))
                files << entry.absoluteFilePath();
    }
    return files;
}

QStringList customEffectFolders() { return {programFolder(), userDataFolder()}; }
