#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

// The colouring golden files: tests/data/colour/NAME.html beside NAME.styled (the page as the
// editor colours it in place) and NAME.rtf.styled (the page as ColorizeHtmlToRtf colours it for
// insertion). A styled file is the page itself with a marker such as {tag} or {quote} where each
// colour starts, so a reviewer reads it as a page and a diff shows the run that moved:
//     {tag}<TITLE>{text}Opening hours{tag}</TITLE>
// The files are stored with LF line ends; the pages are read with the editor's CR LF.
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

// The marker that opens a stretch in one colour.
inline QString marker(const QString &style) { return '{' + style + '}'; }

// Compares with NAME.EXT; on a mismatch writes NAME.EXT.new for a diff. `pass` says which
// colouring of the page differed.
inline void expectGolden(const QString &name, const QString &ext, const QString &actual, const char *pass = "") {
    const QString path = folder().filePath(name + "." + ext);
    QFile golden(path);
    const QString expected = golden.open(QIODevice::ReadOnly) ? QString::fromUtf8(golden.readAll()) : QString();
    const QString stored = QString(actual).replace("\r\n", "\n");
    if (stored == expected)
        return;
    QFile out(path + ".new");
    if (out.open(QIODevice::WriteOnly))
        out.write(stored.toUtf8());
    ADD_FAILURE() << path.toStdString() << " differs " << pass << "; see " << path.toStdString() << ".new";
}
}  // namespace colourgolden
