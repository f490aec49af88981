// The site manager's page loader and link passes on any page and any page it links to, each
// against a plain scan: the text without comments, the values of each pass, the title, and the
// anchors a page defines; a check of the page gives one row per value, and each anchor link's row
// says found exactly when the plain scan of its page holds the anchor.
#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "site/LinkedPages.h"
#include "site/PageCheck.h"
#include "site/PassScanner.h"
#include "site/SiteCrawl.h"
#include "site/SiteFiles.h"
#include "site/SitePage.h"

namespace {
QString plainEraseComments(const QString &text) {
    QString kept;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.mid(i, 4) == QLatin1String("<!--")) {
            qsizetype close = -1;
            for (qsizetype k = i + 1; k + 3 <= text.size(); ++k)
                if (text.mid(k, 3) == QLatin1String("-->")) {
                    close = k;
                    break;
                }
            if (close < 0)
                return kept;
            i = close + 3;
            continue;
        }
        kept += text[i++];
    }
    return kept;
}

bool sameLetters(QStringView text, qsizetype at, QStringView pattern) {
    if (at < 0 || at + pattern.size() > text.size())
        return false;
    for (qsizetype k = 0; k < pattern.size(); ++k)
        if (text[at + k].toCaseFolded() != pattern[k].toCaseFolded())
            return false;
    return true;
}

QStringList plainPassValues(const QString &text, LinkPass pass) {
    const QString start = passStartPattern(pass), end = passEndDelimiter(pass);
    QStringList values;
    qsizetype from = 0;
    for (;;) {
        qsizetype found = -1;
        for (qsizetype k = from; k < text.size() && found < 0; ++k)
            if (sameLetters(text, k, start))
                found = k;
        if (found < 0)
            return values;
        qsizetype close = -1;
        for (qsizetype k = found + start.size(); k < text.size() && close < 0; ++k)
            if (sameLetters(text, k, end))
                close = k;
        if (close < 0)
            return values;
        values << text.mid(found + start.size(), close - found - start.size());
        // The two characters after the delimiter's first one are skipped, as the passes always have.
        from = close + 3;
    }
}

QSet<QString> plainAnchors(const QString &text) {
    const auto nameCharacter = [](QChar c) { return c.isLetterOrNumber() || QStringLiteral("-_:.").contains(c); };
    const auto blank = [](QChar c) { return QStringLiteral(" \t\n\r\f").contains(c); };
    QSet<QString> anchors;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype at = i++;
        if (text[at] != u'=')
            continue;
        const bool named = (sameLetters(text, at - 4, u"name") && (at == 4 || !nameCharacter(text[at - 5]))) ||
                           (sameLetters(text, at - 2, u"id") && (at == 2 || !nameCharacter(text[at - 3])));
        if (!named || i >= text.size())
            continue;
        qsizetype end = i;
        if (text[i] == u'"' || text[i] == u'\'') {
            end = text.indexOf(text[i], i + 1);
            if (end < 0)
                continue;
            if (end > i + 1)
                anchors.insert(text.mid(i + 1, end - i - 1).toCaseFolded());
            i = end + 1;
        } else {
            while (end < text.size() && !blank(text[end]) && text[end] != u'>')
                ++end;
            if (end > i)
                anchors.insert(text.mid(i, end - i).toCaseFolded());
            i = end;
        }
    }
    return anchors;
}

QString plainTitle(const QString &text) {
    const QStringList titles = plainPassValues(text, LinkPass::Title);
    return titles.isEmpty() ? QString() : trimSpaces(titles.first());
}

QString readBack(const QString &path) {
    QString text;
    TextFileFormat format;
    readTextFile(path, text, format);
    return text;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    const auto [page, other] = splitAtNul(fuzzText(data, size));

    FUZZ_REQUIRE(eraseComments(page) == plainEraseComments(page));
    FUZZ_REQUIRE(anchorsOfText(page) == plainAnchors(page));
    FUZZ_REQUIRE(titleOfText(page) == plainTitle(page));
    for (LinkPass pass : kLinkPasses) {
        PassScanner scanner(page, pass);
        QStringList values;
        while (scanner.next())
            values << scanner.value();
        FUZZ_REQUIRE(values == plainPassValues(page, pass));
    }

    // The page and the page it links to as files of a site; nothing else is in the site.
    const QString site = dir.path() + QStringLiteral("/site/");
    QDir().mkpath(site);
    for (const auto &[name, text] : {std::pair{QStringLiteral("index.html"), page}, std::pair{QStringLiteral("other.html"), other}}) {
        QFile f(site + name);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(text.toUtf8());
    }
    QString loaded;
    FUZZ_REQUIRE(loadSitePage(site + QStringLiteral("index.html"), loaded));
    const QSet<QString> ownAnchors = plainAnchors(loaded);
    const QString otherText = readBack(site + QStringLiteral("other.html"));
    const QSet<QString> otherAnchors = plainAnchors(otherText);

    PageCheck check(site);
    const PageCheckResult result = check.check(site + QStringLiteral("index.html"));
    FUZZ_REQUIRE(result.loaded);
    QList<LinkRow> rows = result.rows;
    const QStringList titles = plainPassValues(loaded, LinkPass::Title);
    if (!titles.isEmpty() && isMissingTitle(trimSpaces(titles.first()))) {
        FUZZ_REQUIRE(!rows.isEmpty() && rows.first().text == QLatin1String("Missing Title"));
        rows.removeFirst();
    }
    QStringList values;
    for (LinkPass pass : {LinkPass::FrameSource, LinkPass::Link, LinkPass::Background, LinkPass::Image})
        values << plainPassValues(loaded, pass);
    FUZZ_REQUIRE(rows.size() == values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString value = trimSpaces(values[i]);
        const qsizetype hash = value.indexOf(QLatin1Char('#'));
        if (hash < 0 || namesNoFile(value))
            continue;
        const QString file = linkFile(value), anchor = value.mid(hash + 1);
        const QSet<QString> *anchors = file.isEmpty() ? &ownAnchors : file == QLatin1String("other.html") ? &otherAnchors : nullptr;
        if (!anchors)
            continue;
        const bool found = anchor.isEmpty() || anchors->contains(anchor.toCaseFolded());
        FUZZ_REQUIRE(rows[i].text == value);
        FUZZ_REQUIRE(rows[i].status == (found ? QLatin1String("OK") : QLatin1String("Broken Anchor")));
    }

    // Check Site over the same two pages ends and finds each page once. It writes its reports
    // safely to disk, which is slow, so only one input in eight runs it.
    if (size == 0 || (data[size - 1] & 7) != 7)
        return 0;
    SiteCrawl crawl;
    const CrawlResult crawled = crawl.run(site + QStringLiteral("index.html"));
    FUZZ_REQUIRE(crawled.loaded && crawled.pages.size() <= 2);
    return 0;
}
