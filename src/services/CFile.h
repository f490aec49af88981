#pragma once
#include <QString>

// Lets the user pick one existing file. BrowseForFile shows an Open dialog with a fixed filter
// and start folder per file kind, and leaves the choice in the properties and in
// services().LastBrowseDirectory. Filters use Qt's form: "Name (*.a *.b);;Other (*)".
class CFile {
public:
    // The file kinds of BrowseForFile; OwnFilter uses the object's Filter and InitDir.
    enum Kind { WebPages = 0, Graphics, Multimedia, JavaClasses, Text, Programs, Sounds, Video, OwnFilter };

    // Folder of the last chosen file, without a closing "/" (empty for a file in "/").
    QString Path() const { return m_path; }
    void setPath(const QString &v) { m_path = v; }
    // File name of the last chosen file, without its folder.
    QString Filename() const { return m_filename; }
    void setFilename(const QString &v) { m_filename = v; }
    // Full path of the last chosen file.
    QString PathAndFilename() const { return m_pathAndFilename; }
    void setPathAndFilename(const QString &v) { m_pathAndFilename = v; }
    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool v) { m_cancelError = v; }
    QString DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString &v) { m_dialogTitle = v; }
    qint16 FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(qint16 v) { m_filterIndex = v; }
    // The filter and start folder of kind OwnFilter.
    QString Filter() const { return m_filter; }
    void setFilter(const QString &v) { m_filter = v; }
    QString InitDir() const { return m_initDir; }
    void setInitDir(const QString &v) { m_initDir = v; }

    // Shows the Open dialog for a file kind (0 to 8; any other shows no filter) with the
    // kind's own file type preselected. Returns the chosen path, or "" on Cancel, which
    // changes nothing.
    QString BrowseForFile(int intType);

    // The text after the last "/", or the whole text when it holds none.
    static QString GetFileName(const QString &strFullFilename);
    // The text before the last "/"; "" when it holds none.
    static QString GetPath(const QString &strFullFilename);

private:
    QString m_path;
    QString m_filename;
    QString m_pathAndFilename;
    bool m_cancelError = true;
    QString m_dialogTitle = QStringLiteral("Browse");
    qint16 m_filterIndex = 1;
    QString m_filter = QStringLiteral("All Files (*)");
    QString m_initDir = QStringLiteral("/");
};
