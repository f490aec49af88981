#pragma once
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "site/LinkRow.h"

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
