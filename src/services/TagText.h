#pragma once
#include <optional>

#include <QList>
#include <QString>
#include <QStringView>

// A start tag as someone wrote it, read the way a browser reads it: names in any ASCII letter case,
// values in double quotes, single quotes or bare, blanks around "=". Every attribute keeps its
// exact source text, and a change rewrites only the attribute it names, so text() gives back the
// tag exactly as written wherever nothing was changed:
//
//     TagText tag = readTag(original);
//     tag.set("src", box->text());        // the same value: the source text stays
//     const QString written = tag.text(); // == original when nothing changed
class TagText {
public:
    TagText() = default;
    // `source` runs from "<" through the tag's ">".
    explicit TagText(const QString &source);

    // The tag name as written ("img", "A").
    QString name() const { return m_open.mid(1); }
    bool has(const QString &attribute) const { return find(attribute) >= 0; }
    // The value a browser reads (character references decoded); "" when absent or a bare flag.
    QString value(const QString &attribute) const;
    // The value as written, without its quotes, references not decoded; "" when absent.
    QString rawValue(const QString &attribute) const;
    // True when the tag has no attribute left.
    bool isBare() const { return m_attributes.isEmpty(); }

    // Gives `attribute` the value `value`, as typed. An attribute that already has it stays as
    // written. A changed one keeps its name, its "=" and its kind of quotes (a bare value that
    // would need quotes gets double ones). A new one goes after the last attribute as
    // ` name="value"`, the name as passed.
    void set(const QString &attribute, const QString &value);
    // A flag without a value (NOSHADE, ISMAP): added as the bare name when missing, removed when off.
    void setFlag(const QString &attribute, bool on);
    // Takes the attribute out with the blanks before it.
    void remove(const QString &attribute);
    // A dialog box's value written back: nothing when the box still shows what it was filled
    // with (`was`), else set, or removed when the box was emptied.
    void change(const QString &attribute, const QString &was, const QString &now);
    // New attributes get their names in upper or lower case (the program's tag case) instead
    // of as passed.
    void setNewNameCase(bool upperCase) {
        m_foldNewNames = true;
        m_upperNewNames = upperCase;
    }

    QString text() const;

    // The values a browser reads of the attributes `names` (lower case), each as value() gives
    // it, none for an absent one; one pass over `source` that keeps no attribute, for a tag
    // read once however many attributes it holds.
    static QList<std::optional<QString>> valuesOf(QStringView source, const QList<QStringView> &names);

    // Where the tag that starts with the "<" at `lt` ends: the ">" outside any quoted value, as a
    // browser ends it; -1 when the text ends first.
    static int endOf(const QString &text, int lt);

    // One attribute as written (public only for Qt's type information below).
    struct Attribute {
        QString lead;    // the blanks, line breaks and stray slashes before the name
        QString name;    // as written
        bool hasValue = false;
        QString assign;  // "=" with any blanks around it
        QChar quote;     // '"', '\'' or none for a bare value
        QString raw;     // the value as written, without its quotes
        bool closed = true;  // the closing quote is there
        QString text() const;
    };

private:
    int find(const QString &attribute) const;
    QString newName(const QString &attribute) const;

    QString m_open;   // "<" and the tag name
    QList<Attribute> m_attributes;
    QString m_close;  // what follows the last attribute: blanks, "/" and ">"
    bool m_foldNewNames = false;
    bool m_upperNewNames = false;
};

Q_DECLARE_TYPEINFO(TagText::Attribute, Q_RELOCATABLE_TYPE);

inline TagText readTag(const QString &source) { return TagText(source); }

// A tag or attribute name as a browser compares it: ASCII letters in lower case, every other
// character as it is, so a long s or a Kelvin sign in a name is no "s" or "k".
QString asciiLower(QStringView name);
// Whether `name` is `lowerName` (ASCII letters in lower case) as a browser compares names.
bool isAsciiName(QStringView name, QStringView lowerName);

// The end of a comment whose "<!--" stands at `lt`, where a browser ends it: after "-->" or
// "--!>", at once for "<!-->" and "<!--->"; the text's end for one that never closes.
qsizetype commentEndOf(QStringView text, qsizetype lt);
