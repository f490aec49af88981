#include "mainwindow/DriveList.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QStorageInfo>

#include "mainwindow/DirList.h"
#include "platform/Prompts.h"

DriveList::DriveList(QWidget *parent) : QComboBox(parent) {
    // The list takes the width its page gives it, which the user sets by sizing the side panel:
    // a volume mounted at a long path must not widen the panel. The drop-down still shows whole
    // paths.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(1);
    refreshDrives();
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { emit Change(); });
}

void DriveList::refreshDrives() {
    const QSignalBlocker block(this);
    const QString shown = drive();
    clear();
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (v.isValid() && !roots.contains(root) && !root.startsWith(QLatin1String("/proc")) &&
            !root.startsWith(QLatin1String("/sys")) && !root.startsWith(QLatin1String("/dev")) &&
            !root.startsWith(QLatin1String("/run")))
            roots << root;
    }
    std::sort(roots.begin() + 1, roots.end());
    for (const QString &r : roots)
        addItem(r, r);
    if (!shown.isEmpty())
        showDriveOf(shown);
}

QString DriveList::drive() const { return currentData().toString(); }

void DriveList::showDriveOf(const QString &path) {
    const QString clean = QDir::cleanPath(path);
    int best = -1, bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        const bool holds = root == QLatin1String("/") || clean == root || clean.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = int(root.size());
        }
    }
    const QSignalBlocker block(this);
    setCurrentIndex(best);
}

bool enterDrive(DirList *dir, const QString &driveRoot) {
    const QFileInfo root(driveRoot);
    if (dir->setPath(driveRoot))
        return true;
    QApplication::beep();
    // A volume that exists but cannot be read is a permission failure (70); anything else is
    // an unready drive.
    prompts().message(root.isDir() ? QStringLiteral("Permission denied.") : QStringLiteral("Drive not ready."));
    return false;
}
