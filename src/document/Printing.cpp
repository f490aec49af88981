#include "document/Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/Conversions.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompts.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Settings.h"

namespace {
QSizeF paperTwips(const QPrinter &printer) {
    // Millimetres keep the paper sizes exact (inches are rounded to two decimals).
    const QRectF mm = printer.pageLayout().fullRect(QPageLayout::Millimeter);
    return QSizeF(qRound(mm.width() * 1440 / 25.4), qRound(mm.height() * 1440 / 25.4));
}

// The error numbers of printing: the printer failed (it cannot start the job or a page), the
// margins leave no room on the paper.
constexpr int kPrinterError = 482;
constexpr int kNoRoom = 380;

// A printer failure has its own text; any other names the step that met it (b: the line width,
// c: the printing) and the error number.
int printFailed(char step, int number) {
    prompts().message(number == kPrinterError ? QString::fromLatin1(kPrinterErrorMessage)
                                              : QStringLiteral("Error: ") + QLatin1Char(step) + signedNumberText(number));
    return 0;
}
int printerFailed() { return printFailed('c', kPrinterError); }
}

std::unique_ptr<QTextDocument> printedCopy(RichTextBox *editor) {
    // The editor keeps its colours beside its document: its runs give the text in them, without
    // touching the selection or the scroll position.
    const QList<RtfRun> runs = editor->textRuns(0, editor->textLength());
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);  // a copy that is printed and thrown away
    doc->setDefaultFont(editor->font());
    QTextCursor c(doc.get());
    c.beginEditBlock();
    for (const RtfRun &r : runs) {
        QTextCharFormat format;
        format.setForeground(colorFromValue(r.color));
        format.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
        QString text = r.text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        c.insertText(text, format);
    }
    c.endEditBlock();
    return doc;
}

qint32 SetRichTextPrinterWidth(RichTextBox *editor, QPrinter &printer, qint32 leftMargin, qint32 rightMargin) {
    const qint32 width = qint32(paperTwips(printer).width()) - leftMargin - rightMargin;
    if (width <= 0)
        return printFailed('b', kNoRoom);
    // The editor's lines wrap at its viewport's width, so that width becomes the printed line's.
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const int chrome = qMax(0, editor->width() - editor->viewport()->width());
    editor->resize(qMax(1, twipsToPixelsX(width) + chrome), editor->height());
    return width;
}

int PrintRichText(RichTextBox *editor, QPrinter &printer, qint32 leftMargin, qint32 topMargin,
                  qint32 rightMargin, qint32 bottomMargin) {
    // Margins count from the paper's edges, so the painter starts at the paper's corner.
    printer.setFullPage(true);
    const double dpi = printer.resolution();
    const auto px = [dpi](qint32 twips) { return twips * dpi / 1440.0; };
    const QSizeF paper = paperTwips(printer);
    const QRectF body(px(leftMargin), px(topMargin), px(qint32(paper.width()) - leftMargin - rightMargin),
                      px(qint32(paper.height()) - topMargin - bottomMargin));
    if (body.width() <= 0 || body.height() <= 0)
        return printFailed('c', kNoRoom);

    // A copy of the page laid out for the printer: same characters and colours, the editor's
    // font at the printer's resolution, lines wrapped at the body's width, cut into pages.
    const std::unique_ptr<QTextDocument> doc = printedCopy(editor);
    QTextOption option = doc->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(editor->tabStopDistance() * dpi / qMax(1, editor->logicalDpiX()));
    doc->setDefaultTextOption(option);
    doc->setDocumentMargin(0);
    doc->documentLayout()->setPaintDevice(&printer);
    doc->setPageSize(body.size());

    QPainter painter;
    if (!painter.begin(&printer))
        return printerFailed();
    // Layout never makes a page without text, and an empty page text still gives one blank page.
    const int pages = qMax(1, doc->pageCount());
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return printerFailed();
        }
        painter.save();
        painter.translate(body.left(), body.top() - page * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * body.height(), body.width(), body.height());
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(context.clip);
        doc->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return printerFailed();
    return pages;
}

bool PrintActiveDocument() {
    QPrinter printer(QPrinter::HighResolution);  // the default printer
    return PrintActiveDocument(printer);
}

bool PrintActiveDocument(QPrinter &printer) {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return false;
    if (prompts().ask(QStringLiteral("Do you want to print this entire HTML document?"), Prompts::YesNo,
                      Prompts::Question) != Prompts::Yes)
        return false;

    const qint32 width = SetRichTextPrinterWidth(editor, printer, 1440, 1440);
    QWidget *window = activeDocumentWindow();
    // A maximised or minimised window cannot take the width, nor can any window a width that
    // could not be had; printing goes on regardless.
    if (window && width > 0 && !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
        window->resize(twipsToPixelsX(width + 200), window->height());
    const int pages = PrintRichText(editor, printer, 1440, 1440, 1440, 1440);

    // The editor fills its window again and wraps as the Word Wrap setting says.
    if (QWidget *inner = editor->parentWidget())
        editor->setGeometry(inner->rect());
    const bool wrap = settings().WordWrapOn != 0;
    editor->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    if (window) {
        if (auto *item = window->findChild<QAction *>(QStringLiteral("mnuWordWrap")))
            item->setChecked(wrap);
    }
    return pages > 0;
}
