#include "document/HunspellChecker.h"

#include <QFileInfo>
#include <algorithm>
#include <hunspell/hunspell.hxx>

#include "document/SpellCorrectionDialog.h"
#include "platform/FileText.h"
#include "services/TagText.h"

namespace {
bool isWordChar(const QString &text, int i) {
    const QChar c = text.at(i);
    if (c.isLetterOrNumber())
        return true;
    // An apostrophe inside a word ("don't") belongs to it.
    return (c == QLatin1Char('\'') || c == QChar(0x2019)) && i > 0 && i + 1 < text.size() &&
           text.at(i - 1).isLetter() && text.at(i + 1).isLetter();
}

// A blank, "/" or ">": what ends a tag's name for a browser.
bool endsTagName(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\f') || c == QLatin1Char('/') || c == QLatin1Char('>');
}

bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Where what starts at `from` ends: after the first `close` at or past it, or at the text's end.
int endAfter(const QString &text, int from, QLatin1String close) {
    const int at = text.indexOf(close, from);
    return at < 0 ? int(text.size()) : at + int(close.size());
}

// The end of the markup that starts with the "<" at `i`, read as a browser reads a page: a tag
// ends at its ">" outside quoted values (TagText's reading), so a value holding "<" or ">" is
// still inside it; a script or style element runs through its end tag. Server blocks run to
// their "%>" or "?>". A tag the text ends in hides the rest, as in a browser. `i` when the "<" is
// prose ("a < b", "x<5").
int tagMarkupEnd(const QString &text, int i) {
    const int n = int(text.size());
    if (i + 1 >= n)
        return i;
    const QStringView rest = QStringView(text).mid(i);
    const QChar next = text.at(i + 1);
    if (rest.startsWith(QLatin1String("<!--")))
        return int(commentEndOf(text, i));
    if (next == QLatin1Char('%'))
        return endAfter(text, i + 2, QLatin1String("%>"));
    if (next == QLatin1Char('?'))
        return endAfter(text, i + 2, QLatin1String("?>"));
    const bool endTag = next == QLatin1Char('/');
    if (endTag) {
        if (i + 2 >= n)
            return i;
        if (!isAsciiLetter(text.at(i + 2)))  // "</>", "</ x>": dropped through the ">"
            return endAfter(text, i + 2, QLatin1String(">"));
    } else if (next == QLatin1Char('!')) {  // a declaration: DOCTYPE and the like
        return endAfter(text, i + 2, QLatin1String(">"));
    } else if (!isAsciiLetter(next)) {
        return i;
    }
    const int close = TagText::endOf(text, i);
    if (close < 0)
        return n;
    if (endTag)
        return close + 1;
    // Scripts and style blocks are code, not prose.
    int nameEnd = i + 1;
    while (nameEnd < close && !endsTagName(text.at(nameEnd)))
        ++nameEnd;
    const QString name = asciiLower(QStringView(text).mid(i + 1, nameEnd - i - 1));
    if (name != QLatin1String("script") && name != QLatin1String("style"))
        return close + 1;
    const QString endTagStart = QStringLiteral("</") + name;
    for (int at = text.indexOf(endTagStart, close + 1, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(endTagStart, at + 1, Qt::CaseInsensitive)) {
        const int after = at + int(endTagStart.size());
        if (after < n && !endsTagName(text.at(after)))
            continue;  // "</scripts" ends nothing
        const int endClose = TagText::endOf(text, at);
        return endClose < 0 ? n : endClose + 1;
    }
    return n;
}

// The end of the markup that starts at `i` ("<" or "&"), or `i` when it is none.
int markupEnd(const QString &text, int i) {
    if (text.at(i) == QLatin1Char('<'))
        return tagMarkupEnd(text, i);
    int j = i + 1;
    if (j < text.size() && text.at(j) == QLatin1Char('#'))
        ++j;
    while (j < text.size() && text.at(j).isLetterOrNumber())
        ++j;
    return j > i + 1 && j < text.size() && text.at(j) == QLatin1Char(';') ? j + 1 : i;
}

// How far into `text` the markup that `before` leaves open runs, reading the page from its start.
int openMarkupReach(const QString &before, const QString &text) {
    if (before.isEmpty())
        return 0;
    const QString page = before + text;
    const int from = int(before.size());
    for (int i = 0; i < from;) {
        const QChar c = page.at(i);
        const int end = c == QLatin1Char('<') || c == QLatin1Char('&') ? markupEnd(page, i) : i;
        if (end > from)
            return end - from;
        i = std::max(end, i + 1);
    }
    return 0;
}

// The custom dictionary's bytes with `word` added as a line of its own, in the file's encoding and
// line ends; the lines already there keep every byte. A new dictionary, or one of plain ASCII,
// takes UTF-8, and one without line breaks LF. Empty when the file's encoding cannot hold the word.
QByteArray withWordAppended(const QByteArray &bytes, const QString &word) {
    TextFileFormat format;
    const QString raw = decodeText(bytes, format);
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; })) {
        format = TextFileFormat{};
        format.encoding = TextFileFormat::Utf8;
    }
    const bool hasBreaks = raw.contains(QLatin1Char('\n')) || raw.contains(QLatin1Char('\r'));
    format.lineEnd = hasBreaks ? lineEndStyleOf(raw) : TextFileFormat::Lf;
    QString line = word + QStringLiteral("\r\n");
    if (!raw.isEmpty() && !raw.endsWith(QLatin1Char('\n')) && !raw.endsWith(QLatin1Char('\r')))
        line.prepend(QStringLiteral("\r\n"));
    WrittenReferences references;
    QByteArray added = encodeText(line, format, &references);
    if (references.count > 0)
        return {};
    // The byte-order mark, which the file has already.
    added.remove(0, encodeText(QString(), format).size());
    return bytes + added;
}
}  // namespace

HunspellChecker::HunspellChecker(const QString &affixPath, const QString &dictionaryPath, SpellCorrectionAsker asker)
    : engine(std::make_unique<Hunspell>(QFile::encodeName(affixPath).constData(),
                                        QFile::encodeName(dictionaryPath).constData())),
      asker(std::move(asker)) {
    utf8 = QString::fromStdString(engine->get_dict_encoding()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

HunspellChecker::~HunspellChecker() = default;

std::string HunspellChecker::encode(const QString &word) const {
    return utf8 ? word.toStdString() : word.toLatin1().toStdString();
}

QString HunspellChecker::decode(const std::string &word) const {
    return utf8 ? QString::fromStdString(word) : QString::fromLatin1(word.data(), qsizetype(word.size()));
}

void HunspellChecker::setCustomDictionary(const QString &path) {
    customPath = path;
    QString text;
    TextFileFormat format;
    if (QFileInfo::exists(path) && readTextFile(path, text, format)) {
        for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            engine->add(encode(line.trimmed()));
    }
}

void HunspellChecker::addToCustomDictionary(const QString &word) {
    // The file as it is now: another program may have changed it since the check began.
    QByteArray bytes;
    FileError error;
    if (QFileInfo::exists(customPath) && !readFileBytes(customPath, bytes, &error))
        throw SpellCheckFailure(error.message.toStdString());
    const QByteArray added = withWordAppended(bytes, word);
    if (added.isEmpty())
        throw SpellCheckFailure(QStringLiteral("The word \"%1\" cannot be written in the encoding of the custom "
                                               "dictionary %2.").arg(word, customPath).toStdString());
    if (!writeFileBytes(customPath, added, &error))
        throw SpellCheckFailure(error.message.toStdString());
}

bool HunspellChecker::isCorrect(const QString &word) const { return engine->spell(encode(word)); }

QStringList HunspellChecker::suggestions(const QString &word) const {
    QStringList list;
    for (const std::string &s : engine->suggest(encode(word)))
        list << decode(s);
    return list;
}

void HunspellChecker::setText(const QString &text) {
    source = text;
    done.clear();
    consumed = 0;
    changeFrom = -1;
    changeGrowth = 0;
    changed = false;
    wordStart = wordLength = wordOffsetInCopy = 0;
    currentWord.clear();
    checked = replaced = 0;
    ignored.clear();
    changeAll.clear();
    scan = openMarkupReach(textBefore, source);
    textBefore.clear();
    findNextQuestionableWord();
}

QString HunspellChecker::text() {
    changeFrom = -1;
    changeGrowth = 0;
    changed = false;
    return done + source.mid(consumed);
}

SpellTextChange HunspellChecker::takeChange() {
    SpellTextChange change;
    if (changeFrom >= 0) {
        // Everything after the last correction is still the source as given.
        change.start = changeFrom;
        change.replacement = done.mid(changeFrom);
        change.length = int(change.replacement.size()) - changeGrowth;
    }
    changeFrom = -1;
    changeGrowth = 0;
    changed = false;
    return change;
}

bool HunspellChecker::nextWord(int &start, int &length) {
    while (scan < source.size()) {
        const QChar c = source.at(scan);
        if (c == QLatin1Char('<') || c == QLatin1Char('&')) {
            const int end = markupEnd(source, scan);
            if (end > scan) {
                scan = end;
                continue;
            }
        }
        if (!isWordChar(source, scan)) {
            ++scan;
            continue;
        }
        start = scan;
        while (scan < source.size() && isWordChar(source, scan))
            ++scan;
        length = scan - start;
        return true;
    }
    return false;
}

void HunspellChecker::findNextQuestionableWord() {
    int start = 0, length = 0;
    while (nextWord(start, length)) {
        ++checked;
        const QString w = source.mid(start, length);
        // Numbers and words with digits ("h1", "2nd") are left alone.
        if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); }) || ignored.contains(w))
            continue;
        wordStart = start;
        wordLength = length;
        wordOffsetInCopy = start + int(done.size()) - consumed;
        currentWord = w;
        if (changeAll.contains(w)) {
            replaceCurrentWord(changeAll.value(w));
            continue;
        }
        if (isCorrect(w))
            continue;
        result = NeedsUser;
        return;
    }
    result = Complete;
}

void HunspellChecker::replaceCurrentWord(const QString &replacement) {
    // The copy is built as the check goes: the source up to the word, then the replacement. A
    // change costs its own word, whatever the length of the text after it.
    done += QStringView(source).mid(consumed, wordStart - consumed);
    if (changeFrom < 0)
        changeFrom = int(done.size());
    done += replacement;
    consumed = wordStart + wordLength;
    changeGrowth += int(replacement.size()) - wordLength;
    currentWord = replacement;
    changed = true;
    ++replaced;
}

void HunspellChecker::showCorrectionDialog() {
    const QString w = word();
    const SpellCorrection answer = asker(w, suggestions(w));
    result = NeedsUser;
    switch (answer.action) {
    case SpellCorrection::Cancel: result = Cancelled; break;
    case SpellCorrection::Ignore: break;
    case SpellCorrection::IgnoreAll: ignored.insert(w); break;
    case SpellCorrection::ChangeAll:
        // Changed to itself (a word without suggestions keeps its own spelling in the box), the
        // word is left alone wherever it stands, and no replacement is counted.
        if (answer.replacement == w) {
            ignored.insert(w);
        } else {
            changeAll.insert(w, answer.replacement);
            replaceCurrentWord(answer.replacement);
        }
        break;
    case SpellCorrection::Change:
        if (answer.replacement != w)
            replaceCurrentWord(answer.replacement);
        break;
    case SpellCorrection::Add:
        engine->add(encode(w));
        if (!customPath.isEmpty())
            addToCustomDictionary(w);
        break;
    }
}

int HunspellChecker::continueCheck() {
    if (result != Complete)
        findNextQuestionableWord();
    return result;
}

std::unique_ptr<SpellCheckControl> makeHunspellChecker(QString &problem) {
    for (const char *folder : {"/usr/share/hunspell", "/usr/share/myspell/dicts", "/usr/share/myspell"}) {
        const QString aff = QLatin1String(folder) + QStringLiteral("/en_US.aff");
        const QString dic = QLatin1String(folder) + QStringLiteral("/en_US.dic");
        if (QFileInfo::exists(aff) && QFileInfo::exists(dic))
            return std::make_unique<HunspellChecker>(aff, dic, SpellCorrectionDialog::ask);
    }
    problem = QStringLiteral("The US English spelling dictionary (en_US) is not installed, so the page cannot be "
                             "checked. Install the package hunspell-en-us and try again.");
    return nullptr;
}
