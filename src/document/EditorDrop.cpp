/*
 * Lets document editors accept local files dropped from the desktop and turns each file into HTML
 * typed over the selection. A DropFilter on the editor's viewport claims drags that carry local
 * files, brings the page under the drop to the front, and hands the URLs to
 * dropFilesOnActiveEditor. That function sorts each file by its ending with dropKindOf, builds a
 * link, image or style-sheet tag with droppedFileHtml, and uses a path relative to the page's
 * caption. Images are measured from their file, with the dragged picture's size as the fallback.
 */
#include "document/EditorDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMimeData>
#include <QPixmap>

#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "platform/PictureFile.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/MainWindowHooks.h"
#include "services/RelativePaths.h"
#include "services/SaveWarning.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {

// Remote URLs are left out, so a drag that carries only those is not claimed.
QList<QUrl> localFiles(const QMimeData *data) {
    QList<QUrl> out;
    if (!data || !data->hasUrls())
        return out;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            out << url;
    return out;
}

// Each image is measured itself; one that cannot be read takes the size of the picture the
// file list last loaded for a drag. A named pipe or device is never read: it could hold the
// window for ever.
QSize imageSize(const QString &path) {
    const QSize size = pictureFileSize(path);
    if (size.isValid())
        return size;
    // When the hook is unset and the file cannot be measured, the tag gets width and height 0.
    if (mainWindowHooks().draggedPictureSize)
        return mainWindowHooks().draggedPictureSize();
    return QSize(0, 0);
}

class DropFilter : public QObject {
public:
    DropFilter(QWidget *target, QObject *parent) : QObject(parent), target(target) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *e = static_cast<QDropEvent *>(event);
            // Returning false leaves drags without local files, such as plain text, to the
            // editor's own handling.
            if (localFiles(e->mimeData()).isEmpty())
                return false;
            e->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(event);
            const QList<QUrl> urls = localFiles(e->mimeData());
            if (urls.isEmpty())
                return false;
            // Consuming the drop keeps the editor from also inserting the URLs as text.
            e->acceptProposedAction();
            // The drop goes into the page it landed on.
            if (Form2 *page = findPage())
                if (QMdiArea *area = page->mdiArea())
                    area->setActiveSubWindow(page);
            onActivePage(QString(), QStringLiteral("Drop"), [urls] { dropFilesOnActiveEditor(urls); });
            return true;
        }
        default: return false;
        }
    }

private:
    // Walks up the parent chain from the viewport's owner to the document window that holds it.
    Form2 *findPage() const {
        for (QWidget *w = target; w; w = w->parentWidget())
            if (auto *page = qobject_cast<Form2 *>(w))
                return page;
        return nullptr;
    }
    QWidget *target;
};

}  // namespace

DropKind dropKindOf(const QString &fileName) {
    // The test uses the last four characters, lower-cased: "index.HTML" gives "html" and is a
    // Page, while "photo.jpeg" gives "jpeg" and is None.
    const QString k = fileName.right(4).toLower();
    if (k == QLatin1String(".htm") || k == QLatin1String("html") || k == QLatin1String(".php"))
        return DropKind::Page;
    if (k == QLatin1String(".gif") || k == QLatin1String(".jpg"))
        return DropKind::Image;
    if (k == QLatin1String(".css"))
        return DropKind::StyleSheet;
    return DropKind::None;
}

QString droppedFileHtml(DropKind kind, const QString &prefix, const QString &fileName, QSize size,
                        const QString &selected, bool upper) {
    const QString target = prefix + fileName;
    // Only the literal tag text is upper-cased, never the path or the selection. With upper set,
    // an image becomes <IMG SRC="x.gif" WIDTH="10" HEIGHT="5" />. A page link with prefix "../",
    // name "a.htm" and selection "Home" becomes <a href="../a.htm">Home</a>.
    auto tag = [upper](const char *text) { return upper ? QString::fromLatin1(text).toUpper() : QString::fromLatin1(text); };
    switch (kind) {
    case DropKind::Page:
        return tag("<a href=\"") + target + QStringLiteral("\">") + selected + tag("</a>");
    case DropKind::Image:
        return tag("<img src=\"") + target + tag("\" width=\"") + QString::number(size.width()) + tag("\" height=\"") +
               QString::number(size.height()) + QStringLiteral("\" />");
    case DropKind::StyleSheet:
        // The style-sheet link is written the same way whatever the tag case.
        return QStringLiteral("<link rel=\"StyleSheet\" href=\"") + target + QStringLiteral("\">");
    case DropKind::None: break;
    }
    return QString();
}

// The editor is looked up again for each file, so any later file goes to whichever page is active
// after the previous one.
void dropFilesOnActiveEditor(const QList<QUrl> &urls) {
    for (const QUrl &url : urls) {
        const QFileInfo file(url.toLocalFile());
        const DropKind kind = dropKindOf(file.fileName());
        RichTextBox *editor = activeEditor();
        if (kind == DropKind::None || !editor)
            continue;
        if (saveWarningWanted(false))
            showSaveWarning();
        editor = activeEditor();  // Save As keeps the window, but ask again rather than assume
        QWidget *page = activeDocumentWindow();
        if (!editor || !page)
            continue;
        // The prefix is the file's folder, made relative to the page's caption.
        const QString prefix = GetRelativeFolderUrl(page->windowTitle(), file.absolutePath() + QLatin1Char('/'));
        const QString selected = editor->SelText();
        const QSize size = kind == DropKind::Image ? imageSize(file.filePath()) : QSize();
        editor->setSelText(droppedFileHtml(kind, prefix, file.fileName(), size, selected,
                                           settings().TagCaseUpper == 1));
        // An empty link leaves the caret between its tags, ready for the link text.
        if (kind == DropKind::Page && selected.isEmpty())
            editor->setSelStart(editor->SelStart() - 4);
    }
    if (RichTextBox *editor = activeEditor())
        editor->setFocus();
}

// Drops are enabled on both the editor and its viewport. The filter is owned by the editor, so it
// is deleted along with it.
void acceptFileDrops(RichTextBox *editor) {
    if (!editor)
        return;
    editor->setAcceptDrops(true);
    editor->viewport()->setAcceptDrops(true);
    editor->viewport()->installEventFilter(new DropFilter(editor, editor));
}
