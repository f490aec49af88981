#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

// One attribute of a start tag, as a browser reads it.
struct StartTagAttribute {
    QString name;  // ASCII letters in lower case
    QString raw;   // the value as written, without its quotes, references not decoded
    // The 1-based position of the character that ends it: the closing quote, the blank or ">"
    // after a bare value, the character after a name without "=".
    qsizetype end = 0;
};

// A start tag the reader met.
struct StartTag {
    QString name;         // ASCII letters in lower case
    qsizetype start = 0;  // its "<"
    qsizetype end = 0;    // just past its ">"; for a tag cut short, the "<" of the tag that cut it
    bool cut = false;     // see StartTagReader::OpenTags
    QList<StartTagAttribute> attributes;  // of an attribute written twice, the first
    // An element whose contents are no markup (SCRIPT, STYLE, TITLE, TEXTAREA, XMP, ...): its
    // contents run from `end` up to `contentsEnd`, the "<" of its end tag, or the text's end when
    // it has none. -1 for any other element.
    qsizetype contentsEnd = -1;
    bool hasRawContents() const { return contentsEnd >= 0; }
    // The attribute of that name (ASCII letters in lower case); null when the tag has none.
    const StartTagAttribute *attribute(QLatin1String attributeName) const {
        for (const StartTagAttribute &a : attributes)
            if (a.name == attributeName)
                return &a;
        return nullptr;
    }
    QString source(QStringView text) const { return text.mid(start, end - start).toString(); }
};

// Reads a page from start to end as a browser's tokenizer does, as far as its start tags go: text,
// comments, declarations and end tags are passed over, and so are the contents of the elements
// whose contents are no markup, so a tag written inside a comment, a script, a style, a title or
// a quoted value is none. Comments, scripts and end tags end where a browser ends them. A tag the
// text never closes is none.
//
//     StartTagReader reader(text);
//     for (StartTag tag; reader.next(tag);)
//         if (tag.name == u"meta") ...
class StartTagReader {
public:
    enum class OpenTags {
        // A "<" where an attribute's name would begin is part of that name, as a browser reads it.
        AsABrowser,
        // A tag left open before the next one ("<head <title>") ends where that one begins: a "<"
        // and an ASCII letter where an attribute's name would begin cut the tag short there, and
        // the reading goes on at that "<". This is how the author meant the page, so the dialogs
        // that rewrite a page's tags read it so; a cut tag's contents are markup.
        EndAtTheNextTag,
    };

    explicit StartTagReader(QStringView text, OpenTags open = OpenTags::AsABrowser) : Text(text), Open(open) {}
    ~StartTagReader();
    StartTagReader(const StartTagReader &) = delete;
    StartTagReader &operator=(const StartTagReader &) = delete;

    // The next start tag into `tag`; false once the text holds no more.
    bool next(StartTag &tag);

    // Only tags of these names (ASCII letters in lower case) get their attributes; every other
    // tag comes with its name and place alone, which saves building strings no one reads.
    void keepAttributesOnlyOf(QList<QLatin1String> names) {
        KeepOnly = std::move(names);
        KeepAll = false;
    }

    // The work the readers of this thread have done, each counted in once it is destroyed: each
    // character of a text looked at, copied or searched past counts one, and so does each
    // comparison of two attribute names. No machine's load changes it, so a test can hold the
    // reader to work that grows no faster than the text it reads, however the text is written.
    static qint64 workOnThisThread();

private:
    // The text as the reader sees it, every look at it counted.
    class CountedText {
    public:
        explicit CountedText(QStringView text) : Whole(text) {}
        qsizetype size() const { return Whole.size(); }
        QChar operator[](qsizetype i) const {
            ++Work;
            return Whole[i];
        }
        // The first position from `from` on whose character `goesOn` refuses; the text's size
        // when there is none.
        template <typename Test>
        qsizetype skip(qsizetype from, Test goesOn) const {
            qsizetype i = from;
            while (i < Whole.size() && goesOn(Whole[i]))
                ++i;
            Work += i - from + 1;
            return i;
        }
        qsizetype indexOf(QChar c, qsizetype from) const {
            if (from >= Whole.size())
                return searched(from, -1, 1);
            // Straight to the search, which Qt's indexOf reaches only through a general one.
            const char16_t *found = QtPrivate::qustrchr(Whole.mid(from), c.unicode());
            return searched(from, found == Whole.utf16() + Whole.size() ? -1 : found - Whole.utf16(), 1);
        }
        qsizetype indexOf(QLatin1String s, qsizetype from) const { return searched(from, Whole.indexOf(s, from), s.size()); }
        // The `n` characters from `from` on, which the text holds.
        QStringView mid(qsizetype from, qsizetype n) const {
            Work += n;
            return QStringView(Whole.data() + from, n);
        }
        // The text for a search made elsewhere (a comment's end), whose steps are then counted.
        QStringView whole() const { return Whole; }
        void count(qint64 steps) const { Work += steps; }
        qint64 work() const { return Work; }

    private:
        // A search from `from` (within the text) looked at each character up to the end of what
        // it found, or of the text.
        qsizetype searched(qsizetype from, qsizetype found, qsizetype length) const {
            Work += (found < 0 ? Whole.size() : found + length) - from;
            return found;
        }
        QStringView Whole;
        mutable qint64 Work = 0;
    };

    bool startsWith(qsizetype at, QLatin1String what) const;
    bool isEndTag(qsizetype at, QLatin1String name) const;
    qsizetype endTagOf(const QString &name, qsizetype from) const;
    qsizetype scriptEnd(qsizetype from) const;
    // Reads a tag's name and attributes from `at`, just past its "<" (or "</"); fills `tag` and
    // returns false when the text ends before the tag does. An end tag (`keepAttributes` false)
    // gets neither name nor attributes.
    bool tagAt(qsizetype at, StartTag &tag, bool keepAttributes);
    // Whether the tag has no attribute of this name yet: of an attribute written twice the first
    // counts, as a browser keeps it. A tag's few names are compared one by one; once it has more,
    // they go into `names`, so that each further name is one look there however long the tag.
    bool isNewName(const QList<StartTagAttribute> &kept, QSet<QString> &names, const QString &name) const {
        if (kept.size() >= kFewNames)
            return isNewAmongMany(kept, names, name);
        for (const StartTagAttribute &a : kept) {
            Text.count(1);
            if (a.name == name)
                return false;
        }
        return true;
    }
    static constexpr qsizetype kFewNames = 8;
    bool isNewAmongMany(const QList<StartTagAttribute> &kept, QSet<QString> &names, const QString &name) const;
    qsizetype contentsEnd(const QString &name, qsizetype from) const;

    bool keepsAttributesOf(const QString &name) const;
    QString nameOf(QStringView written);
    static constexpr qsizetype kSharedNames = 32;

    CountedText Text;
    OpenTags Open;
    bool KeepAll = true;
    QList<QLatin1String> KeepOnly;
    QList<QString> Names;  // the tag names met, each made once
    qsizetype At = 0;
};
