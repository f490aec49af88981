/*
 * Finds each pass's values by plain text search: a letter-case-blind search for the pass's start
 * pattern, then for its end delimiter. From keeps the place between calls to next(), so successive
 * calls walk the text forward, and -1 marks a pass that has ended.
 */
#include "site/PassScanner.h"

QString passStartPattern(LinkPass pass) {
    switch (pass) {
    case LinkPass::Title: return QStringLiteral("<TITLE>");
    case LinkPass::FrameSource: return QStringLiteral("FRAME SRC=\"");
    case LinkPass::Link: return QStringLiteral("HREF=\"");
    case LinkPass::Background: return QStringLiteral("BACKGROUND=\"");
    case LinkPass::Image: return QStringLiteral("IMG SRC=\"");
    }
    return QString();
}

QString passEndDelimiter(LinkPass pass) {
    return pass == LinkPass::Title ? QStringLiteral("</TITLE>") : QStringLiteral("\"");
}

PassScanner::PassScanner(QStringView text, LinkPass pass)
    : Text(text), Start(passStartPattern(pass)), End(passEndDelimiter(pass)) {}

bool PassScanner::next() {
    if (From < 0 || From >= Text.size())
        return false;
    const qsizetype found = Text.indexOf(Start, From, Qt::CaseInsensitive);
    if (found < 0) {
        From = -1;
        return false;
    }
    const qsizetype valueStart = found + Start.size();
    const qsizetype end = Text.indexOf(End, valueStart, Qt::CaseInsensitive);
    if (end < 0) {
        From = -1;
        return false;
    }
    Value = Text.mid(valueStart, end - valueStart).toString();
    // For the text HREF="a": found is 0, valueStart is 6, the quote is at index 7, so the value is
    // "a", endPosition is 8 and the search resumes at 10.
    EndPosition = end + 1;
    From = end + 3;
    return true;
}
