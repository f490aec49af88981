/*
 * Hit-testing and drawing data for the three special-character pictures. Each page is a static
 * list of rows, built on first use. Every row has a y band, x edges and one html and glyph string
 * per cell, where an empty string marks a blank cell. specialCharacterAt finds the first row
 * holding y and then the cell holding x, and returns its html. specialCharacterCells lists every
 * non-blank cell as a rectangle for drawing; on the Math page it adds seven glyph-only cells that
 * insert nothing.
 */
#include "dialogs/text/CharacterGridTable.h"

#include <QStringList>
#include <vector>

namespace {
struct Row {
    int top = 0;
    int bottom = 0;
    // N cells need N + 1 edges. The first edge need not be 0: the Math row starting at 202 has no
    // cells left of x = 202.
    std::vector<int> edges;     // cell i covers edges[i] .. edges[i + 1]
    QStringList html;           // one per cell; empty for a blank cell
    QStringList glyphs;         // one per cell; empty for a blank cell
};

// Cells given as "html glyph" pairs separated by '|'; "-" stands for a blank cell.
Row row(int top, int bottom, std::vector<int> edges, const char *cells) {
    // Each cell splits at its last space, so "&Agrave; À" gives the html "&Agrave;" and the glyph
    // "À". Cells like "&lt; <" and "&quot; \"" split the same way.
    Row r{top, bottom, std::move(edges), {}, {}};
    for (const QString &cell : QString::fromUtf8(cells).split(QLatin1Char('|'))) {
        const QString c = cell.trimmed();
        const int space = c.lastIndexOf(QLatin1Char(' '));
        const bool blank = c == QLatin1String("-");
        r.html << (blank ? QString() : c.left(space));
        r.glyphs << (blank ? QString() : c.mid(space + 1));
    }
    return r;
}

// A Math row whose cells set Latin letters in the Symbol font; the picture shows the Greek
// letter that font draws for each of them.
Row symbolRow(int top, int bottom, std::vector<int> edges, const char *latin, const char *greek) {
    Row r{top, bottom, std::move(edges), {}, {}};
    const QString g = QString::fromUtf8(greek);
    // The i-th Latin letter is paired with the i-th character of `greek`. Each row has 13 letters
    // and 14 edges.
    for (int i = 0; latin[i]; ++i) {
        r.html << QStringLiteral("<FONT FACE=\"Symbol\">") + QLatin1Char(latin[i]) + QStringLiteral("</FONT>");
        r.glyphs << QString(g[i]);
    }
    return r;
}

const std::vector<Row> &pageRows(int page) {
    static const std::vector<int> vowelEdges{0, 37, 77, 115, 153, 192, 230, 267, 306, 345, 380, 415};
    // firstEdges(count) returns the first count + 1 vowel edges, giving count cells; firstEdges(7)
    // ends at 267.
    auto firstEdges = [](int count) { return std::vector<int>(vowelEdges.begin(), vowelEdges.begin() + count + 1); };
    // Rows 3 and 4 end at 300, short of the edge the longer rows have there.
    std::vector<int> eightEdges = firstEdges(7);
    eightEdges.push_back(300);
    static const std::vector<Row> vowels{
        row(0, 28, firstEdges(7), "&Agrave; À|&Aacute; Á|&Acirc; Â|&Atilde; Ã|&Auml; Ä|&Aring; Å|&AElig; Æ"),
        row(28, 51, firstEdges(7), "&agrave; à|&aacute; á|&acirc; â|&atilde; ã|&auml; ä|&aring; å|&aelig; æ"),
        row(51, 75, eightEdges,
            "&Egrave; È|&Eacute; É|&Ecirc; Ê|&Euml; Ë|&Igrave; Ì|&Iacute; Í|&Icirc; Î|&Iuml; Ï"),
        row(75, 98, eightEdges,
            "&egrave; è|&eacute; é|&ecirc; ê|&euml; ë|&igrave; ì|&iacute; í|&icirc; î|&iuml; ï"),
        row(98, 124, firstEdges(10),
            "&Ograve; Ò|&Oacute; Ó|&Ocirc; Ô|&Otilde; Õ|&Ouml; Ö|&Ugrave; Ù|&Uacute; Ú|&Ucirc; Û|&Uuml; Ü|"
            "&Yacute; Ý"),
        row(124, 150, firstEdges(11),
            "&ograve; ò|&oacute; ó|&ocirc; ô|&otilde; õ|&ouml; ö|&ugrave; ù|&uacute; ú|&ucirc; û|&uuml; ü|"
            "&yacute; ý|&yuml; ÿ"),
    };
    static const std::vector<int> variousEdges{0, 22, 50, 76, 100, 127, 153, 179, 203, 230, 255, 281};
    static const std::vector<Row> various{
        row(0, 23, variousEdges,
            "&#185; ¹|&#178; ²|&#179; ³|&#176; °|&#188; ¼|&#189; ½|&#190; ¾|&#177; ±|&copy; ©|&reg; ®|&#153; ™"),
        row(23, 50, variousEdges, "&#191; ¿|&#161; ¡|&lt; <|&gt; >|&#171; «|&#187; »|-|&#166; ¦|&#182; ¶|&#167; §|-"),
        row(50, 73, variousEdges,
            "&#163; £|&#162; ¢|&#165; ¥|&#164; ¤|&#168; ¨|&quot; \"|&#180; ´|&#184; ¸|&#181; µ|&amp; &|-"),
        row(73, 98, variousEdges, "&Ccedil; Ç|&Ntilde; Ñ|&Oslash; Ø|&THORN; Þ|&ETH; Ð|&szlig; ß|-|-|-|-|-"),
        row(98, 127, variousEdges, "&ccedil; ç|&ntilde; ñ|&oslash; ø|&thorn; þ|&eth; ð|-|-|-|-|-|-"),
    };
    static const std::vector<Row> math{
        symbolRow(0, 30, {0, 28, 56, 84, 112, 140, 168, 192, 221, 241, 267, 296, 324, 360}, "ABCDEFGHIJKLM",
                  "ΑΒΧΔΕΦΓΗΙϑΚΛΜ"),
        symbolRow(30, 56, {0, 28, 57, 88, 117, 142, 167, 193, 220, 243, 272, 299, 328, 360}, "NOPQRSTUVWXYZ",
                  "ΝΟΠΘΡΣΤΥςΩΞΨΖ"),
        symbolRow(56, 84, {0, 28, 53, 77, 101, 122, 146, 167, 193, 213, 239, 264, 288, 313}, "abcdefghijklm",
                  "αβχδεφγηιϕκλμ"),
        symbolRow(84, 108, {0, 28, 52, 76, 100, 124, 150, 171, 197, 225, 252, 275, 304, 330}, "nopqrstuvwxyz",
                  "νοπθρστυϖωξψζ"),
        row(108, 136, {202, 229, 257}, "&equiv; ≡|&nequiv; ≢"),
        row(136, 160, {0, 28, 51, 76, 101, 130, 160}, "&lt; <|&gt; >|&le; ≤|&ge; ≥|&empty; ∅|&infin; ∞"),
    };
    // Any page number other than the three pages gets no rows, so it hits nothing and draws
    // nothing.
    static const std::vector<Row> none;
    switch (page) {
    case VowelsPage: return vowels;
    case VariousPage: return various;
    case MathPage: return math;
    default: return none;
    }
}

// An edge at 0 is excluded; every other lower edge is included.
bool from(double v, int edge) { return edge == 0 ? v > 0 : v >= edge; }
}

QString specialCharacterAt(int page, double x, double y) {
    for (const Row &r : pageRows(page)) {
        // Example: on VowelsPage, y = 10 falls in the first row (0 to 28), and x = 40 lies between
        // the edges 37 and 77. That is cell 1, which inserts "&Aacute;".
        if (!(from(y, r.top) && y < r.bottom))
            continue;
        for (size_t i = 0; i + 1 < r.edges.size(); ++i)
            if (from(x, r.edges[i]) && x < r.edges[i + 1])
                return r.html[int(i)];
        // Once a row holds y, an x outside its cells returns empty without trying other rows. For
        // example, x = 100 in the Math row from 108 to 136 hits nothing.
        return QString();
    }
    return QString();
}

QList<SpecialCharacterCell> specialCharacterCells(int page) {
    QList<SpecialCharacterCell> cells;
    for (const Row &r : pageRows(page))
        for (size_t i = 0; i + 1 < r.edges.size(); ++i)
            if (!r.glyphs[int(i)].isEmpty())
                cells.append({QRectF(QPointF(r.edges[i], r.top), QPointF(r.edges[i + 1], r.bottom)), r.html[int(i)],
                              r.glyphs[int(i)]});
    if (page == MathPage) {
        // Left of the two element signs the picture shows seven set symbols that insert nothing.
        const QString sets = QStringLiteral("∩∪⊃⊇⊂⊆⊄");
        // The 202 pixels left of the first element sign are shared equally among the seven
        // symbols, about 28.86 pixels each. They lie in the same 108 to 136 band as the element
        // signs.
        const double w = 202.0 / sets.size();
        for (int i = 0; i < sets.size(); ++i)
            cells.append({QRectF(i * w, 108, w, 28), QString(), QString(sets[i])});
    }
    return cells;
}

QSize specialCharacterPictureSize(int page) {
    switch (page) {
    // These sizes are wider and taller than the furthest cell edges, for example 424 against 415
    // on VowelsPage.
    case VowelsPage: return {424, 160};
    case VariousPage: return {283, 128};
    case MathPage: return {361, 166};
    default: return {};
    }
}
