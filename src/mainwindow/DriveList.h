#pragma once
#include <QComboBox>

// The drive list: the mounted volumes by their root folders, "/" first.
class DriveList : public QComboBox {
    Q_OBJECT
public:
    explicit DriveList(QWidget *parent = nullptr);
    // The chosen volume's root folder.
    QString drive() const;
    // Shows the volume that holds `path`, without reporting a change.
    void showDriveOf(const QString &path);
    // Re-reads the mounted volumes.
    void refreshDrives();

signals:
    // The user picked another volume.
    void Change();
};

// Moves a folder list to a drive's root. When the drive cannot be entered, beeps and reports
// by error number ("Drive I/O error.", "Permission denied.", "Drive not ready.") and returns
// false; the folder list keeps its folder.
class DirList;
bool enterDrive(DirList *dir, const QString &driveRoot);
