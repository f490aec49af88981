#include "document/BrowserPreview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "platform/FileText.h"
#include "platform/FileWriteCalls.h"
#include "platform/Launcher.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "platform/SettingKeys.h"
#include "platform/SettingsStore.h"
#include "services/ActiveDocument.h"
#include "services/CFile.h"
#include "services/ExternalPrograms.h"
#include "services/MainFrame.h"
#include "services/PageSave.h"

namespace {
const QString kScratchName = QStringLiteral("plrntemp.htm");

// The browser program kept under `browserKey`, found on the desktop or asked for when unset.
QString browserPath(const QString &browserKey) {
    QString path = SettingsStore::get(Section::Apps, browserKey, "");
    if (!path.isEmpty())
        return path;
    path = launcher().defaultWebBrowser();
    if (path.isEmpty()) {
        prompts().message("Browser statement not found in the settings.\r\n"
                          "Select the file/path of the browser you wish to use.");
        CFile picker;
        path = picker.BrowseForFile(CFile::Programs);
    }
    SettingsStore::save(Section::Apps, browserKey, path);
    return path;
}
}

QString previewTarget(const QString &pagePath, const QString &editorText, bool modified) {
    if (!modified)
        return pagePath;
    const QString scratch = QFileInfo(pagePath).absolutePath() + '/' + kScratchName;
    TextFileFormat format;
    QByteArray existing;
    // The scratch copy is written in the page's own encoding when the page is readable.
    QString ignored;
    if (!readTextFile(pagePath, ignored, format))
        format = TextFileFormat{};  // a page never saved is stored as a new page
    format.lineEnd = TextFileFormat::CrLf;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = writeTextFile(scratch, editorText + "\r\n", format);
    QApplication::restoreOverrideCursor();
    return ok ? scratch : QString();
}

void PreviewInBrowser(const QString &browserKey) {
    QWidget *window = activeDocumentWindow();
    RichTextBox *editor = activeEditor();
    if (!window || !editor || editor->textLength() == 0) {
        prompts().message("Open a document in order to link to browser.");
        return;
    }
    QString target;
    const QString caption = window->windowTitle();
    if (caption.left(8).compare("Untitled", Qt::CaseInsensitive) == 0) {
        prompts().message("Save the document in order to view it using a browser.");
        const QString path = ShowSaveAsDialog();
        if (path.isEmpty()) {
            editor->setFocus();
            return;
        }
        SaveActiveDocumentAs(path);
        // A failed save has said why; whatever the path holds then is not this page.
        if (window->windowTitle() != path) {
            editor->setFocus();
            return;
        }
        target = path;
    } else {
        const DocumentState *state = documentStateOf(window);
        const bool modified = state && state->Modified != 0;
        // The copy would be a file Pelorin refuses to open: the page is counted before it is
        // copied, and such a page is not previewed.
        TextFileFormat format = documentFileFormat(window);
        format.lineEnd = TextFileFormat::CrLf;
        if (modified && pagePassesReadLimit(textRunsOf(editor), editor->textLength(), u"\r\n", format)) {
            if (MainFrame *frame = mainFrame())
                frame->setStatusMessage(QStringLiteral("No preview of %1: larger than %2.")
                                            .arg(QFileInfo(caption).fileName(), QLatin1String(kLargestFileReadText)));
            return;
        }
        target = previewTarget(caption, editor->Text(), modified);
        if (target.isEmpty()) {
            // Showing the old scratch copy would show the page as it no longer is.
            prompts().message("Error# " + QString::number(FileErrorNumber::PermissionDenied) + "\r\n" +
                              QFileInfo(caption).absolutePath() + '/' + kScratchName);
            return;
        }
    }

    const QString path = browserPath(browserKey);
    if (browserKey.compare("Browser", Qt::CaseInsensitive) == 0 &&
        SettingsStore::get(Section::Apps, Key::Override, "0") == "0") {
        ShellOpenFile(window, target);
        return;
    }
    if (path.isEmpty()) {
        editor->setFocus();
        return;
    }
    QCoreApplication::processEvents();
    // A program that does not start (not a program, gone, no permission) would otherwise leave
    // the user waiting for a browser that never comes.
    StartConfiguredProgram(path, {target}, true);
}
