#pragma once
#include <QByteArray>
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
Q_DECLARE_TYPEINFO(StartTagAttribute, Q_RELOCATABLE_TYPE);

// A start tag the reader met.
struct StartTag {
    QString name;         // ASCII letters in lower case
    qsizetype start = 0;  // its "<"
    qsizetype end = 0;    // just past its ">"; for a tag cut short, the "<" of the tag that cut it
    bool cut = false;     // see StartTagReader::OpenTags
    bool endTag = false;  // an end tag asked for with reportEndTagsOf: name and place alone
    bool selfClosing = false;  // "/>" ends it
    // It stands in SVG or MathML content (see StartTagReader::readForeignContent): a TITLE or
    // STYLE there is no HTML element, and its contents are markup.
    bool foreign = false;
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

    // The next start tag into `tag`; false once the text holds no more.
    bool next(StartTag &tag);

    // Only tags of these names (ASCII letters in lower case) get their attributes; every other
    // tag comes with its name and place alone, which saves building strings no one reads. With
    // `attributeNames` (the same case), those tags get only the attributes of these names.
    void keepAttributesOnlyOf(QList<QLatin1String> names, const QList<QLatin1String> &attributeNames = {}) {
        KeepOnly = std::move(names);
        KeepAll = false;
        KeepAttributes.clear();
        for (const QLatin1String name : attributeNames)
            KeepAttributes.append(QString(name));
    }

    // End tags of these names (ASCII letters in lower case) come from next() too, marked endTag.
    void reportEndTagsOf(QList<QLatin1String> names) { EndTags = std::move(names); }
    // NOSCRIPT read as a browser with scripts on reads it: its contents are no markup.
    void readNoscriptAsText() { NoscriptIsText = true; }
    // Reads SVG and MathML content as a browser's tree builder hands it to the tokenizer: tags
    // there are foreign (StartTag::foreign), their contents markup, CDATA sections text, until
    // the root's end tag or a tag that breaks out of it (P, DIV, BODY, META, ...). Inside an
    // element where HTML goes on (SVG's FOREIGNOBJECT, DESC, TITLE; MathML's MI, MO, MN, MS,
    // MTEXT) tags are HTML again. `open` holds the open elements that tell this, and is kept
    // up to date, so that a page read a window at a time goes on where the last window left.
    void readForeignContent(QByteArray *open) { Foreign = open; }
    // Whether tags are HTML where `open` (as readForeignContent keeps it) holds those elements.
    static bool htmlWithin(const QByteArray &open);
    // Starts the reading at `at`, where the text's markup is known to begin anew.
    void startAt(qsizetype at) { At = at; }
    // Where the reading goes on: past the last markup read.
    qsizetype position() const { return At; }

    // Once next() returned false: the "<" of a start tag the text ended inside, else -1.
    qsizetype unclosedTagStart() const { return Unclosed; }
    // The "<" of the markup the text's end may have cut short: a start or end tag, comment or
    // declaration that ran to the end of the text, or an element whose contents did (that tag
    // comes back from next() all the same); -1 while there is none. What stands before it reads
    // the same whatever text would follow, so a text read a piece at a time may be read on from
    // there.
    qsizetype cutStart() const { return Cut; }
    // What the cut is: a comment or an element's raw contents may be looked through for their end
    // without holding them (see ContentsEndSearch); other markup is read again whole.
    enum class CutKind { Markup, Comment, Contents };
    CutKind cutKind() const { return CutIs; }

private:
    // The first position from `from` on whose character `goesOn` refuses; the text's size when
    // there is none.
    template <typename Test>
    qsizetype skip(qsizetype from, Test goesOn) const {
        qsizetype i = from;
        while (i < Text.size() && goesOn(Text[i]))
            ++i;
        return i;
    }
    qsizetype indexOf(QChar c, qsizetype from) const;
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
        for (const StartTagAttribute &a : kept)
            if (a.name == name)
                return false;
        return true;
    }
    static constexpr qsizetype kFewNames = 8;
    bool isNewAmongMany(const QList<StartTagAttribute> &kept, QSet<QString> &names, const QString &name) const;
    qsizetype contentsEnd(const QString &name, qsizetype from) const;
    // Whether tags from here are HTML rather than foreign.
    bool inHtml() const;
    // Follows a start or end tag's effect on the open foreign elements.
    void followStartTag(StartTag &tag);
    void followEndTag(qsizetype nameAt);
    void cutAt(qsizetype lt, CutKind kind);

    bool keepsAttributesOf(const QString &name) const;
    bool keepsAttribute(QStringView written) const;
    QString nameOf(QStringView written);
    static constexpr qsizetype kSharedNames = 32;

    QStringView Text;
    OpenTags Open;
    bool KeepAll = true;
    bool NoscriptIsText = false;
    QList<QLatin1String> EndTags;
    QList<QLatin1String> KeepOnly;
    QList<QString> KeepAttributes;  // none: all
    QList<QString> Names;  // the tag names met, each made once
    qsizetype At = 0;
    qsizetype Unclosed = -1;
    qsizetype Cut = -1;
    CutKind CutIs = CutKind::Markup;
    QByteArray *Foreign = nullptr;
};

// The end of a comment or of an element's raw contents, looked for in a text that comes a window
// at a time, holding none of what it passed: each window may begin where the last one's search
// left off.
class ContentsEndSearch {
public:
    // A comment whose "<!--" and whatever closes it at once ("<!-->") have been read.
    static ContentsEndSearch comment();
    // A declaration, a processing instruction or a bogus end tag, which ends at its first ">";
    // and a CDATA section of foreign content, which ends at "]]>". Both from past their opening.
    static ContentsEndSearch declaration();
    static ContentsEndSearch cdata();
    // The contents of the raw-text element of that name (ASCII letters in lower case), SCRIPT's
    // read with its escapes as a browser reads them.
    static ContentsEndSearch contentsOf(const QString &name);
    // Looks through `text` from `from` on: returns the "<" of the element's end tag, or for a
    // comment, a declaration or a CDATA section the place just past its close. When `text` ends first it returns text.size() if
    // `atEnd` (nothing follows), else -1, and resumeAt() is where in `text` to look on once more
    // of the page follows it.
    qsizetype find(QStringView text, qsizetype from, bool atEnd);
    qsizetype resumeAt() const { return Resume; }

private:
    enum class Kind { Comment, Contents, Script, Declaration, Cdata };
    ContentsEndSearch(Kind kind, const QString &name) : What(kind), Name(name.toLatin1()) {}
    qsizetype findComment(QStringView text, qsizetype from, bool atEnd);
    qsizetype findContents(QStringView text, qsizetype from, bool atEnd);
    qsizetype findScript(QStringView text, qsizetype from, bool atEnd);
    qsizetype findClose(QStringView text, qsizetype from, bool atEnd);

    Kind What;
    QByteArray Name;
    enum { Data, Escaped, DoubleEscaped } ScriptState = Data;
    qsizetype Resume = 0;
};

// The end of a start or end tag as StartTagReader reads it with OpenTags::EndAtTheNextTag, looked
// for in a text that comes a window at a time, holding none of what it passed: a quoted value may
// run over any number of windows.
class TagEndSearch {
public:
    // From just past the tag's name; `inName` from inside it.
    explicit TagEndSearch(bool inName = false) : Now(inName ? State::TagName : State::Between) {}
    // Looks through `text` from `from` on: returns the place just past the tag's ">", or the "<"
    // of the tag that cuts it short (cut() is then true). When `text` ends first it returns -1,
    // and resumeAt() is where in `text` to look on once more of the page follows it; where
    // nothing follows (`atEnd`), the tag never closes.
    qsizetype find(QStringView text, qsizetype from, bool atEnd);
    bool cut() const { return Cut; }
    qsizetype resumeAt() const { return Resume; }

private:
    enum class State { TagName, Between, Name, AfterName, BeforeValue, Quoted, Bare };
    State Now;
    char16_t Quote = 0;
    bool Cut = false;
    qsizetype Resume = 0;
};

// The "<" of the start tag a browser reads `at` to lie in: inside the tag (a quoted ">" ends
// none, and a tag the text never closes runs to its end) or in the contents of an element whose
// contents are no markup (SCRIPT, TITLE, ...). -1 where markup written at `at` would be read as
// written.
qsizetype browserTagAround(QStringView text, qsizetype at);
