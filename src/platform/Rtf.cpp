/*
 * Converts between RTF source and a list of runs, each a stretch of text with one colour and one
 * bold flag. parseRtf walks the source once and keeps a stack of group states, so a closing brace
 * restores the colour, bold and hidden flags of the enclosing group. It builds the colour table
 * from \red, \green and \blue words ended by ";". runsToRtf writes the reverse: a one-font table,
 * then a colour table of the non-default colours in order of first use, then each run led by its
 * \cf and \b words, with its text escaped.
 */
#include <QHash>
#include <QStringList>

#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "platform/RichTextBox.h"
#include "platform/RtfEscape.h"

namespace {
// What a group can change; a copy is pushed on "{" and popped on "}".
struct GroupState {
    qint32 color = 0;
    bool bold = false;
    bool skip = false;  // inside a destination whose text is not shown (font table, \*...)
};
}

QList<RtfRun> parseRtf(const QString &rtf) {
    QList<RtfRun> runs;
    QList<qint32> colorTable;
    QList<GroupState> stack;
    GroupState st;
    bool inColorTable = false;
    int red = 0, green = 0, blue = 0;
    // A colour component is one byte; a table entry such as \red300 or \green-1 is held to it.
    const auto component = [](int v) { return qBound(0, v, 255); };

    auto emitText = [&](const QString &t) {
        if (st.skip || t.isEmpty())
            return;
        // A new run starts only where colour or bold differ from the last run, so adjacent text of
        // the same look merges into one run.
        if (runs.isEmpty() || runs.last().color != st.color || runs.last().bold != st.bold)
            runs.append(RtfRun{QString(), st.color, st.bold});
        runs.last().text += t;
    };

    const int n = rtf.size();
    for (int i = 0; i < n;) {
        const QChar c = rtf[i];
        if (c == '{') {
            stack.append(st);
            ++i;
            continue;
        }
        if (c == '}') {
            // The colour table's entries lie in one group, so any "}" while it is open ends it.
            if (inColorTable && !stack.isEmpty())
                inColorTable = false;
            if (!stack.isEmpty())
                st = stack.takeLast();
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {  // raw line breaks in RTF source are not text
            ++i;
            continue;
        }
        if (c != '\\') {
            if (inColorTable) {
                if (c == ';') {
                    // Red goes in the low byte, green in the next and blue in the third:
                    // \red255\green0\blue0; gives 0xFF.
                    colorTable.append(component(red) | (component(green) << 8) | (component(blue) << 16));
                    red = green = blue = 0;
                }
                ++i;
                continue;
            }
            int j = i;
            while (j < n && rtf[j] != '\\' && rtf[j] != '{' && rtf[j] != '}' && rtf[j] != '\r' && rtf[j] != '\n')
                ++j;
            emitText(rtf.mid(i, j - i));
            i = j;
            continue;
        }
        // A control symbol or word.
        if (i + 1 >= n)
            break;
        const QChar s = rtf[i + 1];
        if (s == '\\' || s == '{' || s == '}') {
            emitText(QString(s));
            i += 2;
            continue;
        }
        if (s == '~') {
            emitText(QString(QChar(0xA0)));
            i += 2;
            continue;
        }
        if (s == '*') {
            st.skip = true;
            i += 2;
            continue;
        }
        if (s == '\'') {
            // The two hex digits after \' give one byte: \'41 reads as byte 0x41. Digits that fail
            // to parse give byte 0.
            const int byte = rtf.mid(i + 2, 2).toInt(nullptr, 16);
            emitText(decodeWindows1252(QByteArray(1, static_cast<char>(byte))));
            i += 4;
            continue;
        }
        if (s == '\r' || s == '\n') {  // "\" before a line break is a paragraph
            emitText(QStringLiteral("\r\n"));
            i += 2;
            continue;
        }
        if (!s.isLetter()) {
            i += 2;
            continue;
        }
        int j = i + 1;
        while (j < n && rtf[j].isLetter())
            ++j;
        const QString word = rtf.mid(i + 1, j - i - 1);
        int k = j;
        // A parameter is an optional "-" followed by digits: "\cf12" gives the word "cf" and the
        // parameter 12.
        if (k < n && (rtf[k] == '-' || rtf[k].isDigit())) {
            ++k;
            while (k < n && rtf[k].isDigit())
                ++k;
        }
        const bool hasParam = k > j;
        // hasParam is kept so that a bare "\b" turns bold on, while "\b0" turns it off.
        const int param = hasParam ? rtf.mid(j, k - j).toInt() : 0;
        if (k < n && rtf[k] == ' ')
            ++k;  // the delimiting blank belongs to the control word
        i = k;

        if (word == "fonttbl" || word == "stylesheet" || word == "info" || word == "pict")
            st.skip = true;
        else if (word == "colortbl") {
            inColorTable = true;
            st.skip = true;
        } else if (inColorTable && word == "red")
            red = param;
        else if (inColorTable && word == "green")
            green = param;
        else if (inColorTable && word == "blue")
            blue = param;
        else if (word == "cf")
            // Entry 0 is the empty "auto" entry before the first ";", so \cfN is entry N.
            st.color = param >= 0 && param < colorTable.size() ? colorTable[param] : kDefaultTextColor;
        else if (word == "b")
            st.bold = !hasParam || param != 0;
        else if (word == "plain") {
            st.bold = false;
            st.color = kDefaultTextColor;
        } else if (word == "par" || word == "line")
            emitText(QStringLiteral("\r\n"));
        else if (word == "tab")
            emitText(QStringLiteral("\t"));
        else if (word == "u") {
            emitText(QString(QChar(static_cast<char16_t>(param))));
            if (i < n && rtf[i] == '?')
                ++i;  // the substitute character for readers without Unicode
        }
    }
    return runs;
}

QString runsToRtf(const QList<RtfRun> &runs, const QString &fontName, int fontSizeHalfPoints) {
    // Each colour's entry in the table, looked up by hash: a page of many colours is written in
    // time that grows with its length.
    QList<qint32> colors;
    // Maps each colour to its 1-based table index, since index 0 is the empty auto entry written
    // first.
    QHash<qint32, int> entry;
    for (const RtfRun &r : runs)
        if (r.color != kDefaultTextColor && !entry.contains(r.color)) {
            colors.append(r.color);
            entry.insert(r.color, int(colors.size()));
        }
    // The font size is in half points, so \fs24 is 12 pt.
    QString out = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil ") + rtfFontName(fontName) + ";}}";
    out += QStringLiteral("{\\colortbl ;");
    for (qint32 c : colors)
        out += QString("\\red%1\\green%2\\blue%3;").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
    out += QString("}\\f0\\fs%1 ").arg(fontSizeHalfPoints);
    for (const RtfRun &r : runs) {
        // Runs in the default colour get \cf0, the auto entry.
        const int idx = entry.value(r.color, 0);
        // Bold is written for every run, including \b0, because one run's words stay in force for
        // the next.
        out += QString("\\cf%1%2 ").arg(idx).arg(r.bold ? "\\b" : "\\b0");
        QString t;
        for (int i = 0; i < r.text.size(); ++i) {
            const QChar ch = r.text[i];
            // Each CRLF pair becomes \par. A lone \r or \n is written as it stands.
            if (ch == '\r' && i + 1 < r.text.size() && r.text[i + 1] == '\n') {
                t += "\\par\n";
                ++i;
            } else if (ch == '\\' || ch == '{' || ch == '}') {
                t += '\\';
                t += ch;
            } else if (ch == '\t') {
                t += "\\tab ";
            } else if (ch.unicode() > 0x7F) {
                t += QString("\\u%1?").arg(static_cast<qint16>(ch.unicode()));
            } else {
                t += ch;
            }
        }
        out += t;
    }
    out += '}';
    return out;
}
