// The site manager's page reader and link checks on any page and any page it links to: each
// value a pass reads stands in the page just before the character that ends it, in text order;
// text added after a page takes none of its anchors away; references never decode to more text
// than they take; a check of the page gives one row
// per value, and each anchor link's row says found exactly when the page it names defines the
// anchor as textDefinesAnchor reads it.
#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "services/CharacterReferences.h"
#include "site/LinkedPages.h"
#include "site/PageCheck.h"
#include "site/PageReferences.h"
#include "site/SiteCrawl.h"
#include "site/SiteFiles.h"
#include "site/SitePage.h"

namespace {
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

    const PageReferences references = readPageReferences(page);
    for (LinkPass pass : kLinkPasses) {
        qsizetype last = 0;
        for (const PageReference &r : references.of(pass)) {
            FUZZ_REQUIRE(r.end > last && r.end <= page.size() + 1);
            FUZZ_REQUIRE(page.mid(r.end - 1 - r.raw.size(), r.raw.size()) == r.raw);
            last = r.end;
        }
    }
    // Text after a page changes nothing of what its tags defined before.
    const PageReferences longer = readPageReferences(page + QStringLiteral("<!-- <a id=\"x\"> --><p id=y>"));
    for (const QString &anchor : references.anchors)
        FUZZ_REQUIRE(longer.anchors.contains(anchor));
    FUZZ_REQUIRE(decodeCharacterReferences(page, true).size() <= page.size());
    FUZZ_REQUIRE(decodeCharacterReferences(page, false).size() <= page.size());

    // The page and the page it links to as files of a site; nothing else is in the site.
    const QString site = dir.path() + QStringLiteral("/site/");
    QDir().mkpath(site);
    for (const auto &[name, text] : {std::pair{QStringLiteral("index.html"), page}, std::pair{QStringLiteral("other.html"), other}}) {
        QFile f(site + name);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(text.toUtf8());
    }
    // The check reads the files back, in their encoding and line ends.
    const QString loaded = readBack(site + QStringLiteral("index.html"));
    const QString otherText = readBack(site + QStringLiteral("other.html"));
    const PageReferences read = readPageReferences(loaded);

    PageCheck check(site);
    const PageCheckResult result = check.check(site + QStringLiteral("index.html"));
    FUZZ_REQUIRE(result.loaded);
    QList<LinkRow> rows = result.rows;
    const QList<PageReference> &titles = read.of(LinkPass::Title);
    if (!titles.isEmpty() && isMissingTitle(shownTitle(titles.first().raw))) {
        FUZZ_REQUIRE(!rows.isEmpty() && rows.first().text == QLatin1String("Missing Title"));
        rows.removeFirst();
    }
    QList<PageReference> values;
    for (LinkPass pass : {LinkPass::FrameSource, LinkPass::Link, LinkPass::Background, LinkPass::Image})
        values << read.of(pass);
    FUZZ_REQUIRE(rows.size() == values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString value = trimSpaces(decodeCharacterReferences(values[i].raw, true));
        const qsizetype hash = value.indexOf(QLatin1Char('#'));
        if (hash < 0 || namesNoFile(value))
            continue;
        const QString file = linkFile(value), anchor = value.mid(hash + 1);
        const QString *text = file.isEmpty() ? &loaded : file == QLatin1String("other.html") ? &otherText : nullptr;
        if (!text)
            continue;
        FUZZ_REQUIRE(rows[i].text == trimSpaces(values[i].raw));
        FUZZ_REQUIRE(rows[i].status == (textDefinesAnchor(*text, anchor) ? QLatin1String("OK") : QLatin1String("Broken Anchor")));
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
