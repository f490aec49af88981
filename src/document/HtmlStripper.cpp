/*
 * Writes the active page's text, with its markup stripped by StrippedText, to a file the user
 * names, then offers to open that file. The steps run in order: explain the tool, ask for a path,
 * choose the file's format from the page's format, write the file, then either report the failure
 * or ask about viewing the file. Every way out that opens nothing puts focus back in the page's
 * editor.
 */
#include "document/HtmlStripper.h"

#include "document/DocumentFiles.h"
#include "document/DocumentTable.h"
#include "document/Form2.h"
#include "document/StrippedText.h"
#include "platform/FileText.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/Settings.h"

namespace {
// Label and pattern pairs, separated by "|".
const QString kStripFilter =
    QStringLiteral("All Files (*.*)|*.*|Text Files (*.txt)|*.txt|HTML Files (*.htm, *.html)|*.htm;*.html");
}

void HTMLStrip_Click() {
    Form2 *window = activeForm2();
    if (!window)
        return;
    prompts().message(QStringLiteral("This tool will strip the HTML code from your Web page and save your Web page "
                                     "text in a separate file."));
    // The file may be the page being edited itself: replacing any file that exists is asked first.
    const QString path = askPathToWrite(QStringLiteral("Save Stripped File As..."), settings().WorkingDirectory,
                                        kStripFilter, 2);
    if (path.isEmpty()) {
        window->RichTextBox1->setFocus();
        return;
    }
    TextFileFormat format = documentFileFormat(window);
    // The stripped file always gets CRLF line ends, whatever the page uses. The "\r\n" added when
    // writing ends its last line.
    format.lineEnd = TextFileFormat::CrLf;
    // The text keeps no META to name a legacy charset by: in UTF-8 it reads back as it is.
    if (format.encoding == TextFileFormat::Charset) {
        // Resetting the format first drops whatever else the page's format carried.
        format = TextFileFormat{};
        format.encoding = TextFileFormat::Utf8;
    }
    FileError error;
    if (!writeTextFile(path, StrippedText(window->RichTextBox1->Text()) + QStringLiteral("\r\n"), format, &error)) {
        // When the write fails, the user is told why and nothing is offered for viewing.
        tellCopyNotWritten(path, error);
        window->RichTextBox1->setFocus();
        return;
    }
    const Prompts::Answer answer =
        prompts().ask(QStringLiteral("Current Active Document has been stripped of its HTML code.  Would you like to "
                                     "view the stripped file?"),
                      Prompts::YesNo, Prompts::Question, QStringLiteral("HTML Stripper"));
    if (answer == Prompts::Yes)
        OpenDocumentFile(path);
    else
        window->RichTextBox1->setFocus();
}
