#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// The colouring golden files: tests/data/colour/NAME.html beside the expected NAME.rtf and
// NAME.runs. The pages are stored with LF line ends and read with the editor's CR LF.
namespace colourgolden {

inline QDir folder() { return QDir(QStringLiteral(PELORIN_TEST_DATA "/colour")); }

// The names of the pages, without ".html".
inline QStringList pages() {
    QStringList names;
    for (const QString &file : folder().entryList({"*.html"}, QDir::Files, QDir::Name))
        names << file.chopped(5);
    return names;
}

inline QString page(const QString &name) {
    QFile in(folder().filePath(name + ".html"));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(in.readAll()).replace("\n", "\r\n");
}

// Compares with NAME.EXT; on a mismatch writes NAME.EXT.new for a diff.
inline void expectGolden(const QString &name, const QString &ext, const QString &actual) {
    const QString path = folder().filePath(name + "." + ext);
    QFile golden(path);
    const QString expected = golden.open(QIODevice::ReadOnly) ? QString::fromUtf8(golden.readAll()) : QString();
    if (actual == expected)
        return;
    QFile out(path + ".new");
    if (out.open(QIODevice::WriteOnly))
        out.write(actual.toUtf8());
    ADD_FAILURE() << path.toStdString() << " differs; see " << path.toStdString() << ".new";
}
}  // namespace colourgolden
