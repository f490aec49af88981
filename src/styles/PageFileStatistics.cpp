/*
 * Gathers the File Properties facts for a page from its window caption. pageFileFacts picks a case
 * from the caption's ending and, for a web page, reads the saved file. eraseHtmlComments strips
 * its comments into a PageScan, and scanPageTitleAndImages drives scanStep over the title, then
 * BACKGROUND and IMG SRC values, adding up the sizes of the files they name. The file's size plus
 * those image bytes give the total and the download time.
 */
#include "styles/PageFileStatistics.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringMatcher>

#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "services/FileUtilities.h"
#include "services/HtmlWhitespace.h"
#include "services/TagText.h"

namespace {
// A 28.8 modem moves 3600 bytes a second, so bytes divided by 1800 counts half-seconds: 36000
// bytes gives 20.
const qint64 kBytesPerHalfSecond = 1800;  // 28.8 kbit/s moves 3600 bytes a second

QString downloadTimeText(qint64 bytes) {
    const DownloadTime t = SplitDownloadTime(bytes / kBytesPerHalfSecond);
    return QStringLiteral("Time to download using a 28.8 modem:   ") + signedNumberText(t.minutes) +
           QLatin1Char('m') + signedNumberText(t.seconds) + QLatin1Char('s');
}

QString sizeText(const QString &label, qint64 bytes) {
    return label + signedNumberText(bytes) + QStringLiteral(" bytes");
}
}  // namespace

QString eraseHtmlComments(const QString &text) {
    static const QStringMatcher commentStart(QStringLiteral("<!--"));
    QString result;
    result.reserve(text.size());
    // Each turn copies the text up to the next "<!--", then jumps to where commentEndOf says that
    // comment ends.
    for (qsizetype position = 0; position < text.size();) {
        const qsizetype open = commentStart.indexIn(text, position);
        if (open < 0) {
            result += QStringView(text).mid(position);
            break;
        }
        result += QStringView(text).mid(position, open - position);
        position = commentEndOf(text, open);
    }
    return result;
}

PageScan pageScanOf(const QString &text, const QString &folder) {
    PageScan scan;
    scan.buffer = eraseHtmlComments(text);
    scan.selectedFolder = folder;
    return scan;
}

void scanStep(PageScan &scan, const QString &start, const QString &end, bool countImages) {
    scan.searchFinished = 0;
    // Every step ends with lastSearchPosition equal to position and isNewSearch at 0, so only a
    // scan's first step searches from position itself; later steps start one further on.
    const int from = scan.position == scan.lastSearchPosition && scan.isNewSearch == 0 ? scan.position + 1 : scan.position;
    // Searched in place, letter case ignored: no upper-cased copy of a large page is made.
    const QStringMatcher startMatcher(start, Qt::CaseInsensitive);
    const QStringMatcher endMatcher(end, Qt::CaseInsensitive);
    // A start point past the buffer's end counts as no match.
    const int found = from > scan.buffer.size() ? -1 : int(startMatcher.indexIn(scan.buffer, from));
    // Without a start match, the end search still runs from start.size() - 1, so matchEndPosition
    // and position are still set.
    const int valueStart = found < 0 ? int(start.size()) - 1 : found + int(start.size());
    const int endAt = int(endMatcher.indexIn(scan.buffer, qMax(valueStart, 0)));
    scan.matchEndPosition = endAt < 0 ? 0 : endAt + 1;
    if (found < 0 || endAt < 0) {
        // No start, or a start whose end never comes: searching again would find it again.
        scan.searchFinished = 1;
    } else {
        scan.parsedLink = trimHtmlWhitespace(QStringView(scan.buffer).mid(valueStart, endAt - valueStart)).toString();
        // Only the TITLE pass stores its value as the title.
        if (end.compare(QLatin1String("</TITLE>"), Qt::CaseInsensitive) == 0)
            scan.parsedPageTitle = scan.parsedLink;
        // Addresses from the site's root or another site name no file beside the page.
        if (countImages && !scan.parsedLink.startsWith(QLatin1Char('/'))) {
            // A size of -1 adds nothing to the image total.
            const qint64 size = GetFileSize(scan.selectedFolder + scan.parsedLink);
            if (size != -1)
                scan.imageBytesTotal += size;
        }
    }
    // The next step resumes after this match's end, or near the start when nothing matched.
    scan.position = scan.matchEndPosition + 1;
    scan.lastSearchPosition = scan.position;
    scan.isNewSearch = 0;
}

void scanPageTitleAndImages(PageScan &scan) {
    const QString quote = QStringLiteral("\"");
    scan.position = 0;
    scan.parsedPageTitle.clear();
    scanStep(scan, QStringLiteral("<TITLE>"), QStringLiteral("</TITLE>"), false);
    // The background pass goes on from where the title left off.
    scan.searchFinished = 0;
    while (scan.searchFinished != 1)
        scanStep(scan, QStringLiteral("BACKGROUND=\""), quote, true);
    // The IMG SRC pass starts again at 0, so images before the title or the last BACKGROUND value
    // are counted too.
    scan.position = 0;
    scan.searchFinished = 0;
    while (scan.searchFinished != 1)
        scanStep(scan, QStringLiteral("IMG SRC=\""), quote, true);
}

PageFileFacts pageFileDesignTexts() {
    PageFileFacts f;
    f.type = QStringLiteral("File Type:");
    f.name = QStringLiteral("File Name:");
    f.title = QStringLiteral("Web page Title:");
    f.modified = QStringLiteral("Last Modified:");
    f.size = QStringLiteral("File Size:");
    f.total = QStringLiteral("File size including all images contained within it:");
    f.downloadTime = QStringLiteral("Time to download using a 28.8 modem:");
    return f;
}

PageFileFacts pageFileFacts(const QString &caption) {
    PageFileFacts f = pageFileDesignTexts();
    // The last four characters, in lower case, decide the case: "index.HTML" gives "html" and
    // counts as a web page.
    const QString ending = caption.right(4).toLower();
    const bool webPage = ending == QLatin1String(".htm") || ending == QLatin1String("html") || ending == QLatin1String(".asp");
    // A caption such as "Untitled:3" has no file behind it, so it only gets fixed texts and a zero
    // download time.
    if (!webPage && caption.left(8).toLower() == QLatin1String("untitled")) {
        // A page never saved has no file to measure.
        f.iconVisible = true;
        f.type = QStringLiteral("File Type:     HTML Document");
        f.name = QStringLiteral("File name:     Untitled");
        f.downloadTime = downloadTimeText(0);
        return f;
    }
    const qint64 size = GetFileSize(caption);
    f.size = sizeText(QStringLiteral("File Size:    "), size);
    const QFileInfo info(caption);
    if (info.exists())
        f.modified = QStringLiteral("Last Modified:     ") +
                     QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    f.name = QStringLiteral("File name:     ") + caption;
    // Other files show no title and no total, and their download time comes from their own size.
    if (!webPage) {
        f.type = QStringLiteral("File Type:     Unknown");
        f.title.clear();
        f.total.clear();
        f.downloadTime = downloadTimeText(size);
        return f;
    }
    f.iconVisible = true;
    f.type = ending == QLatin1String(".asp") ? QStringLiteral("File Type:     ASP Document")
                                             : QStringLiteral("File Type:     HTML Document");
    QString text;
    TextFileFormat format;
    // An unreadable page is recorded for reporting and scanned as empty text, so its title is
    // blank and its total equals its own size.
    if (!readTextFile(caption, text, format)) {
        f.unreadablePath = caption;
        text.clear();
    }
    // The folder is everything through the last "/": "site/a.htm" gives "site/", and a caption
    // with no "/" gives an empty folder.
    PageScan scan = pageScanOf(text, caption.left(caption.lastIndexOf(QLatin1Char('/')) + 1));
    scanPageTitleAndImages(scan);
    f.title = QStringLiteral("Web Page Title:     ") + scan.parsedPageTitle;
    f.total = sizeText(QStringLiteral("File size including all images contained within it:    "),
                       size + scan.imageBytesTotal);
    f.downloadTime = downloadTimeText(size + scan.imageBytesTotal);
    return f;
}
