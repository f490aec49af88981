/*
 * Gathers a links report and a broken-links report in memory as UTF-8 lines ending in CRLF, then
 * writes them to LinkReport.txt and BrokenLinks.txt. Page headings go to both reports; pass
 * headers and values go only to the links report.
 */
#include "site/SiteReports.h"

#include "site/ReportFile.h"

SiteReports::SiteReports(const QString &mainPage) {
    line(Links, mainPage);
    line(Broken, mainPage);
}

void SiteReports::line(QByteArray &report, const QString &text) {
    report += text.toUtf8();
    report += "\r\n";
}

void SiteReports::pageHeading(const QString &page) {
    // Two blank lines set each page's section apart from the one before.
    for (QByteArray *report : {&Links, &Broken}) {
        *report += "\r\n\r\n";
        line(*report, page);
    }
}

void SiteReports::passHeader(LinkPass pass) {
    switch (pass) {
    // Title links get no header line.
    case LinkPass::Title: return;
    case LinkPass::FrameSource: line(Links, QStringLiteral("   Frame Source Links:")); return;
    case LinkPass::Link: Links += "\r\n"; line(Links, QStringLiteral("   Links:")); return;
    case LinkPass::Background: Links += "\r\n"; line(Links, QStringLiteral("   Background Image:")); return;
    case LinkPass::Image: Links += "\r\n"; line(Links, QStringLiteral("   Images:")); return;
    }
}

void SiteReports::value(const QString &raw) { line(Links, QStringLiteral("          ") + raw); }
void SiteReports::broken(const QString &raw) { line(Broken, QStringLiteral("          ") + raw); }

bool SiteReports::write(const QString &folder) const {
    // Both files are written even when the first fails. `folder` is joined to the file name as it
    // is, so it needs its trailing separator.
    const bool links = replaceReportFile(folder + QLatin1String("LinkReport.txt"), Links);
    const bool broken = replaceReportFile(folder + QLatin1String("BrokenLinks.txt"), Broken);
    return links && broken;
}
