#include "platform/CommonDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

#include "platform/ProgramWindows.h"

namespace {
QString nthFilter(const QString &filter, int index) {
    const QStringList parts = filter.split(";;");
    return index >= 0 && index < parts.size() ? parts[index] : QString();
}

// A dialog that just closed stays on the screen, unanswering, until the event loop has handled
// its going (its window taken off the screen, the windows under it repainted): a long step right
// after, such as reading a large page, would otherwise keep its picture there. The user's input
// waits for the event loop as before.
template <class Result> Result gone(Result result) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return result;
}

class QtDialogs : public CommonDialogs {
public:
    QStringList openFiles(const QString &title, const QString &folder, const QString &filter, bool multiple,
                          int filterIndex) override {
        return openFilesKeepingFilter(title, folder, filter, multiple, filterIndex);
    }
    QStringList openFilesKeepingFilter(const QString &title, const QString &folder, const QString &filter,
                                       bool multiple, int &filterIndex) override {
        QString selected = nthFilter(filter, filterIndex);
        QWidget *parent = QApplication::activeWindow();
        QStringList files;
        if (multiple) {
            files = gone(QFileDialog::getOpenFileNames(parent, title, folder, filter, &selected));
        } else {
            const QString f = gone(QFileDialog::getOpenFileName(parent, title, folder, filter, &selected));
            if (!f.isEmpty())
                files << f;
        }
        const qsizetype chosen = filter.split(";;").indexOf(selected);
        if (!files.isEmpty() && chosen >= 0)
            filterIndex = int(chosen);
        return files;
    }
    QString saveFile(const QString &title, const QString &folder, const QString &fileName, const QString &filter,
                     int filterIndex) override {
        QString selected = nthFilter(filter, filterIndex);
        const QString start = fileName.isEmpty() ? folder : QDir(folder).filePath(fileName);
        // The caller asks before replacing a file, in the program's own words.
        return gone(QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start, filter, &selected,
                                                 QFileDialog::DontConfirmOverwrite));
    }
    bool color(QColor &color) override {
        const QColor c = gone(QColorDialog::getColor(color, QApplication::activeWindow()));
        if (!c.isValid())
            return false;
        color = c;
        return true;
    }
    bool font(QFont &font) override {
        bool ok = false;
        const QFont f = gone(QFontDialog::getFont(&ok, font, QApplication::activeWindow()));
        if (ok)
            font = f;
        return ok;
    }
    QString folder(const QString &title, const QString &start) override {
        return gone(QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start));
    }
};

QtDialogs g_qt;
CommonDialogs *g_current = &g_qt;

// Cancels in place of a dialog that may not come up now (see WindowsRefused).
class RefusedDialogs : public CommonDialogs {
public:
    QStringList openFiles(const QString &, const QString &, const QString &, bool, int) override { return refuse(QStringList()); }
    QString saveFile(const QString &, const QString &, const QString &, const QString &, int) override { return refuse(QString()); }
    bool color(QColor &) override { return refuse(false); }
    bool font(QFont &) override { return refuse(false); }
    QString folder(const QString &, const QString &) override { return refuse(QString()); }

private:
    template <class T>
    static T refuse(T cancelled) {
        WindowsRefused::noteRefused();
        return cancelled;
    }
};
RefusedDialogs g_refused;
}

CommonDialogs &commonDialogs() { return WindowsRefused::active() ? g_refused : *g_current; }
void setCommonDialogs(CommonDialogs *d) { g_current = d ? d : &g_qt; }
