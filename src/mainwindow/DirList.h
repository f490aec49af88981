#pragma once
#include <QListWidget>

// The folder list: the open folder's ancestors from the root down, then its subfolders, each
// indented by its depth. Double-click or Enter on an entry opens that folder.
class DirList : public QListWidget {
    Q_OBJECT
public:
    explicit DirList(QWidget *parent = nullptr);
    QString path() const { return Path; }
    // Opens `folder`; false (keeping the folder) when it is not a readable folder.
    bool setPath(const QString &folder);
    // Re-reads the subfolders of the open folder.
    void refresh();

signals:
    // The open folder changed.
    void Change();

private:
    QString Path;
};
