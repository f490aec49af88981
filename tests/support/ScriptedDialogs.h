/*
 * Stands in for the common dialogs while it lives: the constructor installs it over the dialogs
 * installed before, and the destructor puts those back, so two of these must end in the reverse
 * order they began. Each dialog takes the first answer left in its own list, and with none left it
 * answers as a cancel: an empty list of files or name, or false.
 */
#pragma once
#include <QStringList>

#include "platform/CommonDialogs.h"

// Answers the common dialogs from a script; an empty script cancels. Records what was asked.
class ScriptedDialogs : public CommonDialogs {
public:
    ScriptedDialogs() : previous(&commonDialogs()) { setCommonDialogs(this); }
    ~ScriptedDialogs() override { setCommonDialogs(previous); }
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;
    CommonDialogs *previous;

    QList<QStringList> openAnswers;
    QStringList saveAnswers;
    QList<QColor> colorAnswers;
    QList<QColor> askedColors;  // the colour each colour dialog opened at
    QList<QFont> fontAnswers;
    QStringList folderAnswers;

    QList<int> openFilterAnswers;  // the filter entry (from 0) left selected by each finished Open

    QStringList askedTitles, askedFolders, askedFilters;
    QList<int> askedFilterIndexes;  // the entry each open or save dialog was told to preselect

    QStringList openFiles(const QString &title, const QString &folder, const QString &filter, bool,
                          int filterIndex) override {
        record(title, folder, filter);
        askedFilterIndexes << filterIndex;
        return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
    }
    QStringList openFilesKeepingFilter(const QString &title, const QString &folder, const QString &filter,
                                       bool multiple, int &filterIndex) override {
        // Goes through openFiles, so one call records once and takes one answer from openAnswers.
        // The filter answer is taken only when files came back: a cancelled Open leaves
        // filterIndex as passed and keeps that answer for the next Open.
        const QStringList files = openFiles(title, folder, filter, multiple, filterIndex);
        if (!files.isEmpty() && !openFilterAnswers.isEmpty())
            filterIndex = openFilterAnswers.takeFirst();
        return files;
    }
    QString saveFile(const QString &title, const QString &folder, const QString &, const QString &filter,
                     int filterIndex) override {
        record(title, folder, filter);
        askedFilterIndexes << filterIndex;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    bool color(QColor &c) override {
        // Recorded before the answer is looked at, so a cancelled colour dialog still tells where
        // it opened.
        askedColors << c;
        if (colorAnswers.isEmpty())
            return false;
        c = colorAnswers.takeFirst();
        return true;
    }
    bool font(QFont &f) override {
        if (fontAnswers.isEmpty())
            return false;
        f = fontAnswers.takeFirst();
        return true;
    }
    QString folder(const QString &title, const QString &start) override {
        // The start folder goes with askedFolders and an empty filter with askedFilters, so the
        // three asked lists stay the same length. askedFilterIndexes grows only for open and save.
        record(title, start, QString());
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }

private:
    void record(const QString &t, const QString &f, const QString &filter) {
        askedTitles << t;
        askedFolders << f;
        askedFilters << filter;
    }
};
