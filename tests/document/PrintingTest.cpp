/*
 * Tests printing of the active page: the confirmation question, the page count PrintRichText
 * reports against the pages in the PDF it writes, the line width taken from paper and margins, and
 * how the editor and window are put back afterwards. Each test prints into a PdfPrinter in a
 * temporary folder, so the file's existence and its page objects stand for what a printer
 * received. The fixture shows the window, gives the editor a fixed monospaced font so line heights
 * are known, and adds a checkable "mnuWordWrap" action whose check state a test reads after
 * printing.
 */
#include <QAction>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

#include "document/Printing.h"
#include "platform/ProgramFolder.h"
#include "support/ScriptedPrompts.h"
#include "support/TestDocument.h"

namespace {
// Prints to a PDF file in place of the default printer, on Letter paper.
class PdfPrinter {
public:
    // High resolution makes resolution() the device's own dots per inch, which the page-count test
    // uses to turn inches of paper into device units.
    PdfPrinter() : printer(QPrinter::HighResolution) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path());
        printer.setPageSize(QPageSize(QPageSize::Letter));
    }
    // The file lies inside the temporary folder, so it is removed along with the PdfPrinter.
    QString path() const { return dir.filePath("page.pdf"); }
    bool printed() const { return QFile::exists(path()); }
    // The number of page objects in the file.
    int pages() const {
        QFile f(path());
        // -1 when nothing was written, a value no printed count can equal.
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        // The lookahead keeps "/Type /Pages", the page tree node, out of the count: an "s"
        // follows, so only single pages match.
        static const QRegularExpression page("/Type\\s*/Page(?![a-zA-Z])");
        return int(QString::fromLatin1(f.readAll()).count(page));
    }
    QTemporaryDir dir;
    QPrinter printer;
};

QString lines(int count) {
    QStringList text;
    for (int i = 1; i <= count; ++i)
        text << QStringLiteral("<p>line %1</p>").arg(i);
    return text.join("\r\n");
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        doc.window->show();
        // A fixed font makes the metrics the page-count test takes from the editor font match what
        // is printed.
        doc.editor->setFont(QFont("DejaVu Sans Mono", 10));
        wordWrap = new QAction(doc.window.get());
        wordWrap->setObjectName("mnuWordWrap");
        wordWrap->setCheckable(true);
    }
    TestDocument doc;
    QAction *wordWrap = nullptr;
    ScriptedPrompts prompts;
    PdfPrinter pdf;
};

TEST_F(Printing, AnsweringNoPrintsNothingAndChangesNothing) {
    doc.editor->setText("<html></html>");
    const QSize window = doc.window->size(), editor = doc.editor->size();
    prompts.answers = {Prompts::No};
    EXPECT_FALSE(PrintActiveDocument(pdf.printer));
    EXPECT_EQ(prompts.shown, QStringList{"Do you want to print this entire HTML document?"});
    EXPECT_FALSE(pdf.printed());
    EXPECT_EQ(doc.window->size(), window);
    EXPECT_EQ(doc.editor->size(), editor);
}

TEST_F(Printing, CountsPagesByTheLinesThatFitBetweenOneInchMargins) {
    const QFontMetricsF metrics(doc.editor->font(), &pdf.printer);
    // Letter is 11 inches tall and the 1440-twip margins take one inch at the top and one at the
    // bottom.
    const double bodyHeight = (11.0 - 2.0) * pdf.printer.resolution();  // Letter less two inches
    // A line takes at least its ascent and descent and at most its full line spacing.
    const int mostLines = int(bodyHeight / (metrics.ascent() + metrics.descent()));
    const int fewestLines = int(bodyHeight / metrics.lineSpacing());
    // Cases: empty text, one line, exactly as many lines as fit at the widest spacing (so one page
    // at most), and 300 lines spanning several pages.
    struct Case { int lines; } cases[] = {{0}, {1}, {fewestLines}, {300}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines);
        PdfPrinter out;
        doc.editor->setText(c.lines ? lines(c.lines) : QString());
        const int printed = PrintRichText(doc.editor, out.printer, 1440, 1440, 1440, 1440);
        EXPECT_EQ(out.pages(), printed);
        // An empty page text still prints one blank page.
        EXPECT_GE(printed, qMax(1, int(std::ceil(double(c.lines) / mostLines))));
        // For example, were fewestLines 50, 300 lines could take at most 6 pages.
        EXPECT_LE(printed, qMax(1, int(std::ceil(double(c.lines) / fewestLines))));
    }
    // Calling PrintRichText directly asks nothing; the question comes only through
    // PrintActiveDocument.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(Printing, WrapsALongLineAtThePrintedWidth) {
    // One line of 20,000 characters: only wrapping can spread it over several pages.
    doc.editor->setText(QString(20000, 'x'));
    EXPECT_TRUE(PrintActiveDocument(pdf.printer));
    EXPECT_GT(pdf.pages(), 1);
}

TEST_F(Printing, TheLineWidthIsThePaperLessTheMarginsAndTheWindowTakesIt) {
    // Letter is 12240 twips wide (8.5 inches of 1440), less two inch margins, 9360; A4's 11906
    // less 1440 and 720 leaves 9746.
    EXPECT_EQ(SetRichTextPrinterWidth(doc.editor, pdf.printer, 1440, 1440), 12240 - 2880);
    pdf.printer.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_EQ(SetRichTextPrinterWidth(doc.editor, pdf.printer, 1440, 720), 11906 - 2160);
    EXPECT_EQ(doc.editor->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(doc.editor->viewport()->width(), twipsToPixelsX(11906 - 2160));

    pdf.printer.setPageSize(QPageSize(QPageSize::Letter));
    doc.editor->setText("short");
    ASSERT_TRUE(PrintActiveDocument(pdf.printer));
    // The window is widened to the line width plus 200 twips, 9560 twips on Letter.
    EXPECT_EQ(doc.window->width(), twipsToPixelsX(12240 - 2880 + 200));
    EXPECT_EQ(pdf.pages(), 1);
}

TEST_F(Printing, RestoresTheEditorsOwnWrappingAfterwards) {
    doc.editor->setText(lines(3));
    // Both word-wrap settings: after each print the wrap mode, the menu check and the editor
    // filling the window all follow the setting.
    for (qint16 wrap : {1, 0}) {
        SCOPED_TRACE(wrap);
        settings().WordWrapOn = wrap;
        PdfPrinter out;
        ASSERT_TRUE(PrintActiveDocument(out.printer));
        EXPECT_EQ(doc.editor->lineWrapMode(), wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        EXPECT_EQ(wordWrap->isChecked(), wrap == 1);
        EXPECT_EQ(doc.editor->geometry(), doc.window->rect());
    }
}

TEST_F(Printing, AMaximisedWindowKeepsItsSizeAndStillPrints) {
    doc.editor->setText(lines(3));
    doc.window->setWindowState(Qt::WindowMaximized);
    const int width = doc.window->width();
    EXPECT_TRUE(PrintActiveDocument(pdf.printer));
    EXPECT_EQ(doc.window->width(), width);
    EXPECT_EQ(pdf.pages(), 1);
}

TEST_F(Printing, PrintsTheTagColoursAndBoldInTheEditorFont) {
    doc.editor->setText("<b>x</b>\r\ny");
    // 0x0000FF is expected to print red: the value's low byte is the red one.
    doc.editor->colorRange(0, 3, 0x0000FF);
    doc.editor->setBoldRange(3, 1, true);
    doc.editor->select(1, 2);
    const auto copy = printedCopy(doc.editor);
    // The CR LF becomes a single paragraph break in the copy.
    EXPECT_EQ(copy->toPlainText(), "<b>x</b>\ny");
    EXPECT_EQ(copy->defaultFont(), doc.editor->font());
    const auto formatOf = [&](int pos) {
        QTextCursor c(copy.get());
        c.setPosition(pos + 1);  // a cursor reports the character before it
        return c.charFormat();
    };
    // Positions 0 to 2 are "<b>" in colour, 3 is the bold "x", and 4, the "<" of "</b>", is plain
    // black.
    EXPECT_EQ(formatOf(0).foreground().color(), QColor(Qt::red));
    EXPECT_EQ(formatOf(3).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(4).foreground().color(), QColor(Qt::black));
    EXPECT_EQ(formatOf(4).fontWeight(), QFont::Normal);
    // The user's selection is left as it was.
    EXPECT_EQ(doc.editor->SelStart(), 1);
    EXPECT_EQ(doc.editor->SelLength(), 2);
}

TEST_F(Printing, AFailingPrinterIsReported) {
    // A file named "file" makes the output folder "file/" impossible to create, so the print
    // fails.
    QFile blocker(pdf.dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    pdf.printer.setOutputFileName(pdf.dir.filePath("file/page.pdf"));  // its folder is a file
    doc.editor->setText(lines(3));
    EXPECT_FALSE(PrintActiveDocument(pdf.printer));
    EXPECT_EQ(prompts.shown, (QStringList{"Do you want to print this entire HTML document?",
                                          QString::fromLatin1(kPrinterErrorMessage)}));
    // The editor is restored all the same.
    EXPECT_EQ(doc.editor->geometry(), doc.window->rect());
}
}  // namespace
