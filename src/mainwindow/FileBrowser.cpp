#include "mainwindow/FileBrowser.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/MenuLevels.h"
#include "document/Form2.h"
#include "document/RecentListsMenus.h"
#include "mainwindow/DirList.h"
#include "mainwindow/DriveList.h"
#include "mainwindow/FileBrowserRules.h"
#include "mainwindow/FileList.h"
#include "mainwindow/frmPicViewer.h"
#include "mainwindow/MDIForm1.h"
#include "platform/Conversions.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ActiveDocument.h"
#include "services/DocumentFilesHooks.h"
#include "services/RelativePaths.h"
#include "services/SaveWarning.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
QPointer<FileBrowser> theBrowser;

bool viewerHintPending() {
    return leadingNumber(SettingsStore::get(Section::Miscellaneous, Key::PicViewerFirstTime, QStringLiteral("1"))) == 1;
}
}

FileBrowser *fileBrowser() { return theBrowser; }

void focusActiveDocumentEditor() {
    if (Form2 *f = activeForm2())
        f->RichTextBox1->setFocus();
}

FileBrowser::FileBrowser(QWidget *parent) : QWidget(parent) {
    setObjectName("FileBrowser");
    theBrowser = this;
    Drive1 = new DriveList(this);
    Drive1->setObjectName("Drive1");
    Dir1 = new DirList(this);
    Dir1->setObjectName("Dir1");
    File1 = new FileList(this);
    File1->setObjectName("File1");
    File1->setMouseTracking(true);
    Hsplitter = new QSplitter(Qt::Vertical, this);
    Hsplitter->setObjectName("Hsplitter");
    Hsplitter->setChildrenCollapsible(false);
    Hsplitter->addWidget(Dir1);
    Hsplitter->addWidget(File1);
    Hsplitter->setStretchFactor(0, 2);
    Hsplitter->setStretchFactor(1, 3);
    Picture5 = new QLabel(this);
    Picture5->setObjectName("Picture5");
    Picture5->hide();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(Drive1);
    column->addWidget(Hsplitter, 1);

    Drive1->showDriveOf(Dir1->path());
    File1->setPath(Dir1->path());
    connect(Dir1, &DirList::Change, this, &FileBrowser::Dir1_Change);
    connect(Drive1, &DriveList::Change, this, &FileBrowser::Drive1_Change);
    connect(File1, &QListWidget::itemClicked, this, &FileBrowser::File1_Click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &FileBrowser::File1_DblClick);
    // Other buttons than the right one: the list has made the pressed entry current by now.
    connect(File1, &QListWidget::itemPressed, this, [this] { File1_MouseDown(Qt::LeftButton); });
    File1->viewport()->installEventFilter(this);
    Dir1->viewport()->installEventFilter(this);
}

QString FileBrowser::currentEntryPath() const {
    return File1->ListIndex() < 0 ? QString() : fileListEntryPath(Dir1->path(), File1->FileName());
}

void FileBrowser::Dir1_Change() {
    const QString pattern = fileListPatternFor(SettingsStore::get(Section::Miscellaneous, Key::FileList, QStringLiteral("both")));
    if (!pattern.isEmpty())
        File1->setPattern(pattern);
    Drive1->showDriveOf(Dir1->path());
    File1->setPath(Dir1->path());
}

void FileBrowser::Drive1_Change() {
    if (!enterDrive(Dir1, Drive1->drive()))
        return;
}

void FileBrowser::File1_Click() {
    const QString name = File1->FileName();
    if (File1->ListIndex() >= 0 && isViewerImage(name)) {
        if (viewerHintPending()) {
            prompts().message(QStringLiteral("Pelorin lets you preview your images with the Image viewer.\r\n\r\n"
                                             "To use the Image viewer, right-click on an image filename in the File List "
                                             "and select 'View with Image Viewer'."));
            SettingsStore::save(Section::Miscellaneous, Key::PicViewerFirstTime, QStringLiteral("0"));
            showInViewer(currentEntryPath());
        } else if (openPicViewer()) {
            showInViewer(currentEntryPath());
        } else {
            return;
        }
    }
    File1->setFocus();
}

void FileBrowser::showInViewer(const QString &path) {
    frmPicViewer *viewer = showPicViewer();
    viewer->picImage->hide();
    viewer->loadPicture(path);
    viewer->picImage->show();
}

void FileBrowser::loadProbe(const QString &path) {
    // A named pipe or device listed under a picture's name would hold the window for ever.
    const QImage image = readPictureFile(path);
    if (image.isNull())
        return;
    Picture5->setPixmap(QPixmap::fromImage(image));
    Picture5->resize(image.size());
}

void FileBrowser::File1_DblClick() {
    if (File1->ListIndex() < 0)
        return;
    // The entry double-clicked, taken now: the action may wait for the page in front to be whole,
    // and the list may show another entry by then.
    const QString name = File1->FileName();
    const QString path = currentEntryPath();
    const QString folder = Dir1->path();
    const QPointer<FileBrowser> self = this;
    if (opensOnDoubleClick(name)) {
        // Opening a file changes no page: it comes in its turn whichever page is in front by then.
        afterActivePageWork(QStringLiteral("File1_DblClick ") + path, QStringLiteral("Open ") + name, [self, path] {
            if (self)
                self->openEntry(path);
        });
        return;
    }
    if (isTagImage(name)) {
        // A picture's tag goes into the page in front: once that page is whole.
        onActivePage(QStringLiteral("File1_DblClick ") + path, QStringLiteral("File list"), [self, name, path, folder] {
            if (self)
                self->insertPictureTag(name, path, folder);
        });
        return;
    }
    focusActiveDocumentEditor();
}

void FileBrowser::openEntry(const QString &path) {
    services().TargetFilePath = path;
    closeUntouchedFirstPage();
    if (OpenDocumentFile(services().TargetFilePath))
        AddToRecentFiles(services().TargetFilePath);
    ApplyMenuLevel(settings().MenuLevel);
    // Save is left to the page in front, as after Open from the menu.
    focusActiveDocumentEditor();
    Form2 *active = activeForm2();
    if (active && active->Caption().endsWith(QLatin1String(".css"), Qt::CaseInsensitive))
        openStyleSheetManager(active, 1);
}

void FileBrowser::insertPictureTag(const QString &name, const QString &path, const QString &folder) {
    Form2 *active = activeForm2();
    if (active) {
        showSaveWarningIfWanted(true);
        active = activeForm2();
    }
    if (active) {
        services().RelativePrefix = GetRelativeFolderUrl(active->Caption(), folder);
        // The tag takes this picture's own size; a probe left from another press would
        // give it the wrong one.
        loadProbe(path);
        active->RichTextBox1->setSelText(imageTagHtml(services().RelativePrefix, name, Picture5->width(),
                                                      Picture5->height(), settings().TagCaseUpper == 1));
    }
    focusActiveDocumentEditor();
}

void FileBrowser::File1_MouseDown(Qt::MouseButton button) {
    const QString name = File1->FileName();
    if (button == Qt::RightButton) {
        Form2 *active = activeForm2();
        if (File1->ListIndex() < 0 || !active)
            return;
        if (auto *view = active->findChild<QAction *>(QStringLiteral("mnuRightFileView")))
            view->setVisible(isViewerImage(name));
        if (auto *menu = active->findChild<QMenu *>(QStringLiteral("mnuRightFileMenu")))
            menu->popup(QCursor::pos());
        return;
    }
    File1->setDragAllowed(true);
    if (File1->ListIndex() >= 0 && isProbeImage(name)) {
        // Until the first image click has explained the viewer: no probe and no drag.
        if (viewerHintPending()) {
            File1->setDragAllowed(false);
            return;
        }
        loadProbe(currentEntryPath());
    }
}

void FileBrowser::File1_MouseMove() {
    // A colouring of the page in front says so itself, standing: one behind it is no concern here.
    if (MDIForm1 *frame = mainForm()) {
        frame->setPointerMessage(QStringLiteral("Drag and drop files into document, doubleclick to open, or right-click for more."));
        frame->unsetCursor();
    }
}

void FileBrowser::Dir1_MouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton)
        return;
    if (Form2 *active = activeForm2())
        if (auto *menu = active->findChild<QMenu *>(QStringLiteral("mnuRightFileMenu2")))
            menu->popup(QCursor::pos());
}

void FileBrowser::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    MDIForm1 *frame = mainForm();
    if (splitRestored || !frame)
        return;
    // The split between the folder and file lists follows the stored top of the file list, and
    // a drag of the splitter updates it for shutdown to store.
    splitRestored = true;
    // Once the page has its size, so the splitter can share out its real height.
    QMetaObject::invokeMethod(this, [this, frame] {
        const int dirHeight = twipsToPixelsY(frame->File1Top) - Hsplitter->mapTo(parentWidget(), QPoint(0, 0)).y() -
                              Hsplitter->handleWidth();
        if (frame->File1Top > 0 && dirHeight > twipsToPixelsY(200) && dirHeight < Hsplitter->height())
            Hsplitter->setSizes({dirHeight, Hsplitter->height() - Hsplitter->handleWidth() - dirHeight});
    }, Qt::QueuedConnection);
    connect(Hsplitter, &QSplitter::splitterMoved, this, [this, frame] {
        frame->File1Top = pixelsToTwipsY(File1->mapTo(parentWidget(), QPoint(0, 0)).y());
    });
}

bool FileBrowser::eventFilter(QObject *watched, QEvent *event) {
    const bool onFiles = watched == File1->viewport();
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (onFiles) {
            // The right button acts on the current entry and does not move it.
            if (mouse->button() == Qt::RightButton) {
                File1_MouseDown(Qt::RightButton);
                return true;
            }
        } else if (mouse->button() == Qt::RightButton) {
            Dir1_MouseDown(Qt::RightButton);
            return true;
        }
    } else if (event->type() == QEvent::MouseMove && onFiles) {
        File1_MouseMove();
    } else if (event->type() == QEvent::MouseMove) {
        if (MDIForm1 *frame = mainForm())
            frame->unsetCursor();
    }
    return QWidget::eventFilter(watched, event);
}
