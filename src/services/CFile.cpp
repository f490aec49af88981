#include "services/CFile.h"

#include "platform/CommonDialogs.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
// Every fixed filter starts with all files, so entry 2 is the kind's own file type.
const char *const kFilters[] = {
    // WebPages
    "All Files (*);;Web page files (*.html *.htm *.shtml *.asp *.php *.phtml);;HTML files (*.html *.htm);;"
    "ASP Files (*.asp);;PHP Files (*.php *.php3 *.phtml)",
    // Graphics
    "All Files (*);;Graphics Files (*.jpeg *.jpg *.gif *.png);;GIF Files (*.gif);;JPEG Files (*.jpeg *.jpg)",
    // Multimedia
    "All Files (*);;Multimedia files (*.wav *.au *.mid *.swf *.avi *.mov *.mpeg *.mpg);;WAV Files (*.wav);;"
    "AU Files (*.au);;MIDI Files (*.mid);;Flash Files (*.swf);;Video Files (*.avi *.mov *.mpeg *.mpg)",
    // JavaClasses
    "All Files (*);;Java Class files (*.class);;Java Archive files (*.jar)",
    // Text
    "All Files (*);;Text Files (*.txt)",
    // Programs: any file may be a program here, so there is no extension to filter on.
    "All Files (*);;Programs (*)",
    // Sounds
    "All Files (*);;WAV Files (*.wav);;AU Files (*.au);;MIDI Files (*.mid)",
    // Video
    "All Files (*);;Video Files (*.avi *.mov *.mpeg *.mpg)",
};
}

QString CFile::BrowseForFile(int intType) {
    QString filter;
    QString folder = settings().WorkingDirectory;
    if (intType >= WebPages && intType < OwnFilter) {
        filter = QString::fromLatin1(kFilters[intType]);
        if (intType == Graphics)
            folder = settings().ImageDirectory;
    } else if (intType == OwnFilter) {
        filter = m_filter;
        folder = m_initDir;
    }

    // Index 1 is the second entry: the kind's own type, or whatever the dialog makes of an
    // entry that the caller's filter lacks.
    const QString chosen = commonDialogs().openFile(m_dialogTitle, folder, filter, 1);
    if (chosen.isEmpty())
        return QString();

    m_pathAndFilename = chosen;
    m_filename = GetFileName(chosen);
    m_path = GetPath(chosen);
    services().LastBrowseDirectory = m_path.endsWith('/') ? m_path : m_path + '/';
    return chosen;
}

QString CFile::GetFileName(const QString &strFullFilename) {
    return strFullFilename.mid(strFullFilename.lastIndexOf('/') + 1);
}

QString CFile::GetPath(const QString &strFullFilename) {
    const int slash = strFullFilename.lastIndexOf('/');
    return slash < 0 ? QString() : strFullFilename.left(slash);
}
