#pragma once
#include <QtGlobal>

#include <memory>

class QPrinter;
class QTextDocument;
class RichTextBox;

// Printing of a page's text as the editor shows it (tag colours, editor font), wrapped at the
// printed line width. Margins are in twips (1440 to the inch), measured from the paper's edges.

// Makes the editor wrap its lines at the printed line width and returns that width in twips:
// the paper's width less both margins. Prints nothing. With no room between the margins it says
// so and returns 0.
qint32 SetRichTextPrinterWidth(RichTextBox *editor, QPrinter &printer, qint32 leftMargin, qint32 rightMargin);

// The editor's text as it prints: its characters in their colours and bold, in its font.
std::unique_ptr<QTextDocument> printedCopy(RichTextBox *editor);

// Prints the editor's whole text page by page. Returns the number of pages printed, or 0 after
// telling the user what failed (the printer, or no room between the margins).
int PrintRichText(RichTextBox *editor, QPrinter &printer, qint32 leftMargin, qint32 topMargin,
                  qint32 rightMargin, qint32 bottomMargin);

// File > Print and the File toolbar's Print button: asks, then prints the active document with
// one-inch margins on the default printer (or on `printer`), and restores the editor's own
// wrapping afterwards. Returns true when the page was printed.
bool PrintActiveDocument();
bool PrintActiveDocument(QPrinter &printer);

inline const char *const kPrinterErrorMessage =
    "Printer Error: Printer driver is incorrect, Printer is offline or paper is jammed.";
