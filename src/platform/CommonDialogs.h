#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

// The open, save, colour, font and folder dialogs go through this interface so tests can
// answer them by script. Cancel is an empty result (or false).
class CommonDialogs {
public:
    virtual ~CommonDialogs() = default;
    // `filter` uses Qt's form: "HTML Files (*.htm *.html);;All Files (*)".
    virtual QStringList openFiles(const QString &title, const QString &folder, const QString &filter,
                                  bool multiple, int filterIndex = 0) = 0;
    // As openFiles, and `filterIndex` comes back as the entry the user left selected (unchanged on
    // Cancel), for callers that preselect it again next time.
    virtual QStringList openFilesKeepingFilter(const QString &title, const QString &folder, const QString &filter,
                                               bool multiple, int &filterIndex) {
        return openFiles(title, folder, filter, multiple, filterIndex);
    }
    virtual QString saveFile(const QString &title, const QString &folder, const QString &fileName,
                             const QString &filter, int filterIndex = 0) = 0;
    virtual bool color(QColor &color) = 0;
    virtual bool font(QFont &font) = 0;
    virtual QString folder(const QString &title, const QString &start) = 0;

    QString openFile(const QString &title, const QString &folder, const QString &filter, int filterIndex = 0) {
        const QStringList l = openFiles(title, folder, filter, false, filterIndex);
        return l.isEmpty() ? QString() : l.first();
    }
};

// The program's common dialogs; the Qt ones unless a test installed its own.
CommonDialogs &commonDialogs();
void setCommonDialogs(CommonDialogs *d);
