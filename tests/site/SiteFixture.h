#pragma once
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/SettingsStore.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "site/LinkRow.h"
#include "site/SiteManagerHooks.h"
#include "site/SiteManagerState.h"

// The settings and program-wide state the site window reads, as at start, with `workingFolder`
// as the folder its pane opens on.
inline void resetSiteWindowState(const QString &workingFolder) {
    SettingsStore::clearAll();
    resetSettingsForTest();
    resetServiceStateForTest();
    resetSiteManagerStateForTest();
    siteManagerHooks() = SiteManagerHooks();
    settings().WorkingDirectory = workingFolder;
}

// A copy of the fixture site tests/data/site in a fresh folder: the site itself lies in
// fixture/, and outside.html beside it lies outside the site.
class SiteFixture {
public:
    SiteFixture() {
        const QString source = QStringLiteral(PELORIN_TEST_DATA "/site");
        QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = dir.path() + from.mid(source.size());
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(from, to);
        }
    }
    // The site folder, ending in "/".
    QString site() const { return dir.path() + QStringLiteral("/fixture/"); }
    QString page(const QString &name) const { return site() + name; }
    QString outside() const { return dir.path() + QStringLiteral("/"); }

    QTemporaryDir dir;
};

inline void writeFile(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A small site written as modern sites are, in `folder` (ending in "/"): anchors marked with ID
// (and one NAME that only begins like a linked anchor), style sheets and pictures with a version
// query, script, data and telephone links, and "file:" URLs. Its pages are index.html, guide.html
// and style.css.
inline void writeModernSite(const QString &folder) {
    const QByteArray site = folder.toUtf8();
    writeFile(folder + QStringLiteral("index.html"),
              "<HTML><HEAD><TITLE>Home</TITLE>\r\n"
              "<LINK REL=\"stylesheet\" HREF=\"style.css?2022.1\">\r\n"
              "<LINK REL=\"stylesheet\" HREF=\"gone.css?2022.1\">\r\n"
              "</HEAD><BODY>\r\n"
              "<h1 id=\"top\">Top</h1><A NAME=TOPIC></A>\r\n"
              "<A HREF=\"#top\">1</A><A HREF=\"#TOP\">2</A><A HREF=\"#to\">3</A><A HREF=\"#topic\">4</A><A HREF=\"#\">5</A>\r\n"
              "<A HREF=\"guide.html#intro\">6</A><A HREF=\"guide.html?lang=en#intro\">7</A><A HREF=\"guide.html#intr\">8</A>\r\n"
              "<A HREF=\"guide.html?lang=en\">9</A><A HREF=\"gone.html?x=1\">10</A>\r\n"
              "<A HREF=\"javascript:void(0)\">11</A><A HREF=\"javascript:show('#x')\">12</A>\r\n"
              "<A HREF=\"JavaScript:history.back()\">13</A><A HREF=\"tel:+15550100\">14</A><A HREF=\"data:text/plain,hi\">15</A>\r\n"
              "<A HREF=\"file://" + site + "guide.html\">16</A><A HREF=\"file://" + site + "nowhere.html\">17</A>\r\n"
              "<A HREF=\"file://" + site + "guide.html#intro\">18</A><A HREF=\"search.cgi?q=1\">19</A>\r\n"
              "<IMG SRC=\"logo.gif?v=2\"><IMG SRC=\"lost.gif?v=2\">\r\n"
              "</BODY></HTML>\r\n");
    writeFile(folder + QStringLiteral("guide.html"),
              "<HTML><HEAD><TITLE>Guide</TITLE></HEAD><BODY>\r\n"
              "<h2 id='intro'>Intro</h2>\r\n<A HREF=\"index.html#top\">Home</A><A HREF=\"index.html#topi\">Home</A>\r\n"
              "</BODY></HTML>\r\n");
    writeFile(folder + QStringLiteral("style.css"), "body { color: black }\r\n");
    writeFile(folder + QStringLiteral("logo.gif"), QByteArray(43, 'g'));
    writeFile(folder + QStringLiteral("search.cgi"), "#!/bin/sh\n");
}

inline QByteArray fileBytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QStringList describeRows(const QList<LinkRow> &rows) {
    QStringList out;
    for (const LinkRow &row : rows)
        out << describeRow(row);
    return out;
}

// A generated site of `pages` pages in `folder` (ending in "/"), its main page index.html linking
// every page. Pages lie in the folder and in pages/; each has a title (every seventh a blank one),
// a comment hiding a link, links to other pages (through "../" and "/" too), to anchors in other
// pages and its own, to pictures, and one link in ten names something missing. When `largePage`
// is set, page 5 is several megabytes long.
inline void writeGeneratedSite(const QString &folder, int pages, bool largePage = false) {
    auto name = [](int n) { return n % 2 ? QStringLiteral("pages/p%1.htm").arg(n) : QStringLiteral("p%1.htm").arg(n); };
    writeFile(folder + QStringLiteral("images/a.gif"), QByteArray(100, 'g'));
    QByteArray main = "<HTML><HEAD><TITLE>Main</TITLE></HEAD><BODY>\r\n";
    for (int i = 0; i < pages; ++i)
        main += "<A HREF=\"" + name(i).toUtf8() + "\">" + QByteArray::number(i) + "</A>\r\n";
    writeFile(folder + QStringLiteral("index.html"), main + "</BODY></HTML>\r\n");
    for (int i = 0; i < pages; ++i) {
        const QByteArray up = i % 2 ? "../" : "";
        QByteArray page = "<HTML><HEAD><TITLE>" + (i % 7 ? "Page " + QByteArray::number(i) : QByteArray(" ")) +
                          "</TITLE></HEAD><BODY BACKGROUND=\"" + up + "images/a.gif\">\r\n"
                          "<!-- <A HREF=\"hidden" + QByteArray::number(i) + ".htm\"> --><A NAME=\"n" +
                          QByteArray::number(i) + "\"></A><H2 ID=\"top\">Top</H2>\r\n";
        for (int k = 0; k < 12; ++k) {
            const int other = (i * 13 + k * 37 + 1) % pages;
            QByteArray target;
            if ((i + k) % 10 == 9)
                target = up + "missing" + QByteArray::number(i) + "-" + QByteArray::number(k) + (k % 3 ? ".htm" : ".gif");
            else if (k == 0)
                target = "#top";
            else if (k == 1)
                target = "#n" + QByteArray::number(i + 1);
            else if (k % 5 == 0)
                target = up + name(other).toUtf8() + "#n" + QByteArray::number(other + k % 2);
            else if (k % 4 == 0)
                target = "/" + name(other).toUtf8();
            else if (k % 3 == 0)
                target = up + "images/a.gif";
            else
                target = up + name(other).toUtf8();
            page += "<P><A HREF=\"" + target + "\">Link</A></P>\r\n";
        }
        if (largePage && i == 5)
            page += QByteArray(6 * 1024 * 1024, 'x') + "<A HREF=\"" + up + "late-missing.htm\">Late</A>\r\n";
        writeFile(folder + name(i), page + "</BODY></HTML>\r\n");
    }
}
