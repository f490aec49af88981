/*
 * Lists a folder's ancestors and subfolders. Each item keeps its full path under Qt::UserRole.
 * Activating an item hands that path to setPath, which checks it, stores it normalised in Path,
 * rebuilds the list with refresh and emits Change only when the folder differs.
 */
#include "mainwindow/DirList.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

DirList::DirList(QWidget *parent) : QListWidget(parent) {
    setPath(QDir::currentPath());
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        setPath(item->data(Qt::UserRole).toString());
    });
}

bool DirList::setPath(const QString &folder) {
    const QFileInfo info(folder);
    // A rejected folder leaves Path and the list untouched.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable() || !QDir(folder).isReadable())
        return false;
    const QString clean = QDir(info.absoluteFilePath()).absolutePath();
    const bool changed = clean != Path;
    Path = clean;
    // This runs even for the same folder, so setting it again re-reads the subfolders without
    // signalling.
    refresh();
    if (changed)
        emit Change();
    return true;
}

void DirList::refresh() {
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QStringList parts = Path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString built = QStringLiteral("/");
    auto add = [this](const QIcon &icon, const QString &text, const QString &path, int depth) {
        auto *item = new QListWidgetItem(icon, QString(depth * 3, QLatin1Char(' ')) + text, this);
        item->setData(Qt::UserRole, path);
        item->setToolTip(path);
        return item;
    };
    QListWidgetItem *current = add(open, QStringLiteral("/"), built, 0);
    for (int i = 0; i < parts.size(); ++i) {
        // The root already ends in '/'. For Path "/home/ann", built goes "/", "/home",
        // "/home/ann", indented 0, 3 and 6 spaces, and the subfolders get 9 spaces.
        built = built.endsWith(QLatin1Char('/')) ? built + parts[i] : built + QLatin1Char('/') + parts[i];
        current = add(open, parts[i], built, i + 1);
    }
    const QStringList subs = QDir(Path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &s : subs)
        add(closed, s, built.endsWith(QLatin1Char('/')) ? built + s : built + QLatin1Char('/') + s, int(parts.size()) + 1);
    setCurrentItem(current);
}
