/*
 * Turns the wizard's bar positions into FrameSplits, counts the cells, and writes the FRAME tags
 * and the whole FRAMESET. FrameMaker calls frameSplitFromBars and frameCellCount on Next,
 * frameCellTag once per cell, and framesetText at the end.
 */
#include "media/FramesetHtml.h"

#include "services/HtmlEscape.h"

namespace {
// Five spaces per nesting level.
const QString kIndent = QStringLiteral("     ");

// " NAME=\"value\"" or nothing for an empty box.
QString optional(const char *name, const QString &value) {
    return value.isEmpty() ? QString() : QLatin1Char(' ') + QLatin1String(name) + QLatin1Char('=') + quotedAttribute(value);
}
}  // namespace

// For example, (30, 70) and (70, 30) both give {30, 40}, (50, 50) gives {50, 0}, (0, 40) gives
// {40, 0}, and (0, 0) gives {0, 0}. size2 is the middle part's width, not the second bar's
// position.
FrameSplit frameSplitFromBars(int a, int b) {
    FrameSplit s;
    if (a < b)
        s = {a, b - a};
    else if (b < a)
        s = {b, a - b};
    else
        s = {a, 0};  // one boundary where both bars stand, or none at 0
    // Without this step, (0, 40) would leave {0, 40}, which breaks the rule that size1 is 0 only
    // when the direction is not split.
    if (a == 0)
        s = {b, 0};
    else if (b == 0)
        s = {a, 0};
    return s;
}

int frameCellCount(const FrameSplit &rows, const FrameSplit &cols) {
    const int count = rows.parts() * cols.parts();
    // Without any split the product is 1, so a single cell is reported as no frames at all.
    return count > 1 ? count : 0;
}

// {30, 0} gives "30%,*" and {20, 30} gives "20%,30%,*"; the last part always takes the rest
// through "*".
QString frameSplitText(const FrameSplit &split) {
    QString text = QString::number(split.size1);
    if (split.size2 != 0)
        text += QStringLiteral("%,") + QString::number(split.size2);
    return text + QStringLiteral("%,*");
}

QString frameCellTag(const FrameCellChoices &c) {
    // NORESIZE is written only when resizing is off; empty text boxes drop their attributes.
    return QStringLiteral("<FRAME") + optional("SRC", c.src) + optional("NAME", c.name) +
           optional("SCROLLING", c.scrolling) + (c.resizeable ? QString() : QStringLiteral(" NORESIZE")) +
           optional("MARGINHEIGHT", c.marginHeight) + optional("MARGINWIDTH", c.marginWidth) + QLatin1Char('>');
}

QString framesetText(const FramesetChoices &c) {
    // With rows split, the outer frameset goes by ROWS; otherwise it goes by COLS and uses the
    // column split.
    const bool byRows = c.rows.size1 != 0;
    QString opening = QStringLiteral("<FRAMESET ") + (byRows ? QStringLiteral("ROWS=") : QStringLiteral("COLS=")) +
                      QLatin1Char('"') + frameSplitText(byRows ? c.rows : c.cols) + QLatin1Char('"');
    opening += QStringLiteral(" FRAMEBORDER=\"") + (c.frameBorder ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('"');
    if (!c.spacing.isEmpty())
        opening += QStringLiteral(" FRAMESPACING=") + quotedAttribute(c.spacing) + QStringLiteral(" BORDER=") + quotedAttribute(c.spacing);
    opening += QLatin1Char('>');

    QStringList lines{opening};
    const int count = frameCellCount(c.rows, c.cols);
    // A missing tag yields an indented empty line, so the line count still follows the cell count.
    const auto cell = [&c](int index) { return index < c.cellTags.size() ? c.cellTags.at(index) : QString(); };
    // Both directions split: each row becomes a nested COLS frameset, and tags are taken row by
    // row. For example, rows {30, 0} and columns {50, 0} put tags 0 and 1 in the first row and 2
    // and 3 in the second.
    if (byRows && c.cols.size1 != 0) {
        const int columns = c.cols.parts();
        const QString rowOpening = kIndent + QStringLiteral("<FRAMESET COLS=\"") + frameSplitText(c.cols) + QStringLiteral("\">");
        for (int row = 0; row < c.rows.parts(); ++row) {
            lines << rowOpening;
            for (int column = 0; column < columns; ++column)
                lines << kIndent + kIndent + cell(row * columns + column);
            lines << kIndent + QStringLiteral("</FRAMESET>");
        }
    } else {
        // Only one direction is split, so the tags are written flat at one indent.
        for (int i = 0; i < count; ++i)
            lines << kIndent + cell(i);
    }
    // Unlike the custom-made layouts, a blank line also comes before the closing </FRAMESET>.
    lines << QString() << QStringLiteral("<NOFRAMES>") << QStringLiteral("<BODY>") << kIndent + kNoFramesSentence
          << QStringLiteral("</BODY>") << QStringLiteral("</NOFRAMES>") << QString() << QStringLiteral("</FRAMESET>");
    return lines.join(QStringLiteral("\r\n"));
}
