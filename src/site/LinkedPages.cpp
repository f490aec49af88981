#include "site/LinkedPages.h"

#include "platform/FileText.h"
#include "site/PageCheck.h"

namespace {
bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':' || c == u'.';
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }

// The attribute name that ends right before the "=" at `equals`, when it is NAME or ID standing
// on its own (not the end of a longer name such as FILENAME or data-id).
bool anchorAttributeBefore(QStringView text, qsizetype equals) {
    for (const QLatin1String name : {QLatin1String("name"), QLatin1String("id")}) {
        const qsizetype start = equals - name.size();
        if (start < 0 || text.mid(start, name.size()).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (start == 0 || !isNameCharacter(text[start - 1]))
            return true;
    }
    return false;
}
}

QString anchorKey(const QString &anchor) { return anchor.toCaseFolded(); }

QSet<QString> anchorsOfText(QStringView text) {
    QSet<QString> anchors;
    // Where the next quote of each kind and the next end of an unquoted value stand, found once
    // and kept while the search has not passed them, so the whole search stays linear.
    qsizetype nextDouble = -2, nextSingle = -2, nextStop = -2;
    const auto nextFrom = [&](qsizetype &memo, qsizetype from, auto isEnd) {
        if (memo == -1 || (memo >= from))
            return memo;
        memo = -1;
        for (qsizetype i = from; i < text.size(); ++i)
            if (isEnd(text[i])) {
                memo = i;
                break;
            }
        return memo;
    };
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype equals = text.indexOf(u'=', at);
        if (equals < 0)
            break;
        at = equals + 1;
        if (!anchorAttributeBefore(text, equals) || at >= text.size())
            continue;
        const QChar first = text[at];
        qsizetype valueStart = at, valueEnd;
        if (first == u'"' || first == u'\'') {
            valueStart = at + 1;
            valueEnd = first == u'"' ? nextFrom(nextDouble, valueStart, [](QChar c) { return c == u'"'; })
                                     : nextFrom(nextSingle, valueStart, [](QChar c) { return c == u'\''; });
            if (valueEnd < 0)
                continue;
            at = valueEnd + 1;
        } else {
            valueEnd = nextFrom(nextStop, valueStart, [](QChar c) { return isBlank(c) || c == u'>'; });
            if (valueEnd < 0)
                valueEnd = text.size();
            at = valueEnd;
        }
        if (valueEnd > valueStart)
            anchors.insert(text.mid(valueStart, valueEnd - valueStart).toString().toCaseFolded());
    }
    return anchors;
}

bool textDefinesAnchor(const QString &text, const QString &anchor) {
    return anchor.isEmpty() || anchorsOfText(text).contains(anchorKey(anchor));
}

void LinkedPages::clear() {
    Pages.clear();
    setScannedPage(nullptr);
}

void LinkedPages::setScannedPage(const QString *text) {
    ScannedText = text;
    ScannedIndexed = false;
    ScannedAnchors.clear();
}

const LinkedPages::Page &LinkedPages::page(const QString &path) {
    const QString real = Files.realPath(path);
    auto it = Pages.constFind(real);
    if (it != Pages.constEnd())
        return *it;
    Page read;
    QString text;
    TextFileFormat format;
    if (readTextFile(path, text, format)) {
        read.readable = true;
        read.title = titleOfText(text);
        read.anchors = anchorsOfText(text);
    } else if (message) {
        message(QStringLiteral("Can't open file: ") + path);
    }
    return *Pages.insert(real, read);
}

AnchorLookup LinkedPages::lookUpAnchor(const QString &link, const QString &pageFolder) {
    const qsizetype hash = link.indexOf(QLatin1Char('#'));
    const QString anchor = link.mid(hash + 1);
    if (linkFile(link).isEmpty()) {
        if (anchor.isEmpty())
            return AnchorLookup::Found;
        if (!ScannedIndexed) {
            ScannedAnchors = ScannedText ? anchorsOfText(*ScannedText) : QSet<QString>();
            ScannedIndexed = true;
        }
        return ScannedAnchors.contains(anchorKey(anchor)) ? AnchorLookup::Found : AnchorLookup::Missing;
    }
    const QString path = Scope.resolve(link, pageFolder);
    if (!Files.exists(path))
        return AnchorLookup::Missing;
    if (!Scope.contains(Files.realPath(path)))
        return AnchorLookup::Found;
    const Page &target = page(path);
    if (!target.readable)
        return AnchorLookup::Unreadable;
    return anchor.isEmpty() || target.anchors.contains(anchorKey(anchor)) ? AnchorLookup::Found : AnchorLookup::Missing;
}

QString LinkedPages::title(const QString &path) {
    if (!Files.exists(path) || !Scope.contains(Files.realPath(path)))
        return QString();
    return page(path).title;
}
