/*
 * Lists the files of one folder whose names match a wildcard pattern, as a multi-select list.
 * setPath re-lists at once but setPattern does not, so a caller must call Refresh after changing
 * the pattern. Refresh keeps the current entry by name across a re-list. A drag carries file URLs
 * for the selected names and starts only when the last press allowed it.
 */
#include "mainwindow/FileList.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

#include "mainwindow/FileBrowserRules.h"

FileList::FileList(QWidget *parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void FileList::setPath(const QString &folder) {
    Path = folder;
    Refresh();
}

void FileList::setPattern(const QString &pattern) {
    Pattern = pattern;
}

// Only files are listed, sorted by name ignoring case; an empty path leaves the list empty. The
// current entry is restored by name without selecting it, so after a refresh nothing is selected;
// a name that no longer appears leaves the current row at -1.
void FileList::Refresh() {
    const QString keep = FileName();
    clear();
    if (Path.isEmpty())
        return;
    const QStringList files = QDir(Path).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &f : files)
        if (fileNameMatches(f, Pattern))
            addItem(f);
    const auto again = findItems(keep, Qt::MatchExactly);
    if (!keep.isEmpty() && !again.isEmpty())
        setCurrentItem(again.first(), QItemSelectionModel::NoUpdate);
    else
        setCurrentRow(-1, QItemSelectionModel::NoUpdate);
}

QString FileList::FileName() const {
    const QListWidgetItem *item = currentItem();
    return item ? item->text() : QString();
}

QStringList FileList::names() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

QStringList FileList::selectedNames() const {
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            out << item(i)->text();
    return out;
}

QStringList FileList::mimeTypes() const { return {QStringLiteral("text/uri-list")}; }

// The items Qt passes are ignored: the URLs come from every selected name joined to Path.
QMimeData *FileList::mimeData(const QList<QListWidgetItem *> &) const {
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &name : selectedNames())
        urls << QUrl::fromLocalFile(fileListEntryPath(Path, name));
    data->setUrls(urls);
    return data;
}

// While DragAllowed is false a press goes on without starting a drag.
void FileList::startDrag(Qt::DropActions supportedActions) {
    if (DragAllowed)
        QListWidget::startDrag(supportedActions);
}
