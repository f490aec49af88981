/*
 * Imports Mac, UNIX and plain-text files as new document windows, and exports the active page with
 * Mac or UNIX line ends. Each import asks for a path, reads and decodes the bytes through
 * readPageBytes with their line ends untouched, then converts the text and shows it in a new
 * window. A cancelled dialog goes through cancelled() and changes nothing. A chosen path is stored
 * in services().TargetFilePath, and its folder becomes the working directory once the path gets
 * past the checks. Export takes the editor's text, checks its size against the read limit,
 * converts it and writes it.
 */
#include "document/LineEndsImport.h"

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/LineEnds.h"
#include "document/MenuLevels.h"
#include "document/RecentListsMenus.h"
#include "platform/CommonDialogs.h"
#include "platform/FileText.h"
#include "platform/RegularFile.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/DocumentFilesHooks.h"
#include "services/FileUtilities.h"
#include "services/PageSave.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
// The platform word goes in front of the HTML entry, so "UNIX" gives "UNIX HTML Files (...)"; the
// string is passed through dialogFilter before the dialog sees it.
QString importFilter(const QString &platform) {
    return QStringLiteral("All Files (*.*)|*.*|") + platform +
           QStringLiteral(" HTML Files (*.htm, *.html, *.shtml)|*.htm;*.html;*.shtml|CGI Files (*.cgi, *.pl)|*.cgi;*.pl|"
                          "Cascading Style Sheets (*.css)|*.css|JavaScript Files (*.js)|*.js|XML Files (*.xml, *.xsl, "
                          "*.xsd, *.dtd)|*.xml;*.xsl;*.xsd;*.dtd|Text Files (*.txt)|*.txt");
}
const QString kTextImportFilter = QStringLiteral("All Files (*.*)|*.*|Text Files (*.txt)|*.txt");
const QString kExportFilter = QStringLiteral(
    "All Files (*.*)|*.*|HTML Files (*.htm, *.html, *.shtml)|*.htm;*.html;*.shtml|CGI Files (*.cgi, *.pl)|*.cgi;*.pl|"
    "Cascading Style Sheets (*.css)|*.css|JavaScript Files (*.js)|*.js|XML Files (*.xml, *.xsl, *.xsd, "
    "*.dtd)|*.xml;*.xsl;*.xsd;*.dtd|Text Files (*.txt)|*.txt");

void focusActiveEditor() {
    if (Form2 *active = activeForm2())
        active->RichTextBox1->setFocus();
}

// A cancelled open or import dialog: back to the page, whose menus follow the menu level.
void cancelled() {
    focusActiveEditor();
    ApplyMenuLevel(settings().MenuLevel);
}

// On failure the notice from unreadablePageNotice is shown, or "Can't open file: " and the path
// when that notice is empty; callers then just return, since the report is already made.
bool readPageBytes(const QString &path, QString &text, TextFileFormat &format, FileStamp *stamp = nullptr) {
    QByteArray bytes;
    FileError error;
    if (!readFileBytes(path, bytes, &error, stamp)) {
        const QString notice = unreadablePageNotice(path, error);
        reportOfWork(notice.isEmpty() ? QStringLiteral("Can't open file: ") + path : notice);
        return false;
    }
    text = decodeText(bytes, format);  // the line ends stay for the command to convert
    return true;
}
}

void OpenMacOrUnixFile(const QString &platform) {
    const QString path = commonDialogs().openFile(QStringLiteral("Import"), settings().WorkingDirectory,
                                                  dialogFilter(importFilter(platform)), 1);
    if (path.isEmpty()) {
        cancelled();
        return;
    }
    services().TargetFilePath = path;
    // An already open path only gets a message; TargetFilePath already holds it, but the working
    // directory is left as it was.
    if (IsDocumentOpen(path, false)) {
        prompts().message(QStringLiteral("Document is already open."));
        return;
    }
    bool opened = false;
    // Mac breaks lines with CR and UNIX with LF, so a UNIX "a\nb" opens as "a\r\nb". Any other
    // word opens nothing and adds no recent file, but the folder is still remembered.
    if (platform == QLatin1String("Mac"))
        opened = OpenFileConvertingLineEnds(path, QLatin1Char('\r'));
    else if (platform == QLatin1String("UNIX"))
        opened = OpenFileConvertingLineEnds(path, QLatin1Char('\n'));
    if (opened)
        AddToRecentFiles(path);
    settings().WorkingDirectory = folderOfPath(path);
}

bool OpenFileConvertingLineEnds(const QString &path, QChar lineEnd) {
    QString text;
    TextFileFormat format;
    FileStamp stamp;
    if (!readPageBytes(path, text, format, &stamp))
        return false;
    // A null window means no page was shown, so no format or stamp is recorded.
    Form2 *window = showPageInNewWindow(path, lineEndsToCrLf(text, lineEnd), 0, true);
    if (!window)
        return false;
    // Saved again, the page keeps its encoding and gets CR LF line ends, even unchanged.
    if (!window->Caption().startsWith(QLatin1String("Untitled:"))) {
        // Only a window with a real title gets the file's encoding and stamp; a caption starting
        // "Untitled:" gets neither.
        setDocumentFileFormat(window, format);
        stamp.notTextBytes.clear();
        setDocumentFileStamp(window, stamp);
    }
    return true;
}

void ImportTextFileCommand() {
    const QString path = commonDialogs().openFile(QStringLiteral("Open"), settings().WorkingDirectory,
                                                  dialogFilter(kTextImportFilter), 1);
    if (path.isEmpty()) {
        cancelled();
        return;
    }
    services().TargetFilePath = path;
    ImportTextFileAsHtml(path);
    settings().WorkingDirectory = folderOfPath(path);
}

// Example: "a<b\r\nc" becomes the page text "a&lt;b<BR>\r\nc"; breaks that are a lone LF or CR get
// no "<BR>".
bool ImportTextFileAsHtml(const QString &path) {
    QString text;
    TextFileFormat format;
    if (!readPageBytes(path, text, format))
        return false;
    // The new page has never been saved, so it starts modified.
    showPageInNewWindow(QString(), plainTextAsHtml(text), -1, true);
    return true;
}

void ExportFile(const QString &platform) {
    Form2 *window = activeForm2();
    if (!window)
        return;
    // Any word but "Mac" gets the UNIX title here and is counted with LF below.
    const QString title = platform == QLatin1String("Mac") ? QStringLiteral("Save Mac File As...")
                                                           : QStringLiteral("Save UNIX File As...");
    const QString path = askPathToWrite(title, settings().WorkingDirectory, kExportFilter, 2);
    if (path.isEmpty()) {
        window->RichTextBox1->setFocus();
        return;
    }
    // The text carries its line ends already; only the encoding comes from the page.
    TextFileFormat format = documentFileFormat(window);
    format.lineEnd = TextFileFormat::CrLf;
    WrittenReferences references;
    FileError error;
    // A page whose copy would be more than Pelorin reads is told so before it is copied.
    TextFileFormat counted = format;
    // The size check measures the copy as it will be written, each CR LF of the page counted as
    // the platform's one-character line end; a true result means too large, so nothing is written
    // and the user is warned.
    counted.lineEnd = platform == QLatin1String("Mac") ? TextFileFormat::Cr : TextFileFormat::Lf;
    RichTextBox *editor = window->RichTextBox1;
    if (pagePassesReadLimit(textRunsOf(editor), editor->textLength(), u"\r\n", counted)) {
        reportOfWork(beyondReadLimitNotice(path), Prompts::Warning);
        editor->setFocus();
        return;
    }
    // For UNIX, "a\r\nb" becomes "a\nb\n"; for Mac it becomes "a\rb\r": every other break
    // character is removed, then one more line end is appended.
    const QString text = textForPlatform(window->RichTextBox1->Text(), platform);
    // The references collected by writeTextFile are reported to the window only after a successful
    // write; a failed write reports the path and error instead.
    if (writeTextFile(path, text, format, &error, &references))
        tellOfCharacterReferences(window, references);
    else
        tellCopyNotWritten(path, error);
    window->RichTextBox1->setFocus();
}
