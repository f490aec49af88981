#pragma once
#include <QWidget>

class DirList;
class DriveList;
class FileList;
class QLabel;
class QSplitter;

// The side panel's File page: the drive list, the folder list and the file list. A double-click
// opens a page or puts an image's IMG tag into the active page; a click shows an image in the
// viewer once it is open; the right button pops up the active document window's file menus.
class FileBrowser : public QWidget {
    Q_OBJECT
public:
    explicit FileBrowser(QWidget *parent = nullptr);

    DriveList *Drive1 = nullptr;
    DirList *Dir1 = nullptr;
    FileList *File1 = nullptr;
    QSplitter *Hsplitter = nullptr;
    QLabel *Picture5 = nullptr;  // hidden size probe: the image last pressed

    // The current entry's full path ("" with no current entry).
    QString currentEntryPath() const;

    void Dir1_Change();
    void Drive1_Change();
    void File1_Click();
    void File1_DblClick();
    // Press on the list: the right button pops up the file menu, the left loads the size probe.
    void File1_MouseDown(Qt::MouseButton button);
    void File1_MouseMove();
    void Dir1_MouseDown(Qt::MouseButton button);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openEntry(const QString &path);
    void insertPictureTag(const QString &name, const QString &path, const QString &folder);
    void showInViewer(const QString &path);
    void loadProbe(const QString &path);
    bool splitRestored = false;
};

// The browser on the main window's File page, or nullptr before it is built.
FileBrowser *fileBrowser();
// Gives the active document's editor the focus, when a document is open.
void focusActiveDocumentEditor();
