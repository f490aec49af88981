/*
 * Drives libtidy for the validator. A TidyRun owns one Tidy document and its message buffer, takes
 * the settings, parses and repairs a page's text as UTF-8, and hands back the output and the
 * messages. validateText runs diagnostics and copies the messages into the error file. cleanFile
 * reads a page in its own format, tidies it, puts the page's own META charset values back over the
 * ones Tidy wrote, and writes the result with CR LF line ends in the format read from the source.
 * applyCleanChoices turns the wizard's clean-up page into settings, reading number boxes through
 * boxNumber; each call makes a fresh TidyRun, so only the settings carry over between runs.
 */
#include "site/HtmlTidy.h"

#include <QList>
#include <algorithm>
#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include "platform/Conversions.h"
#include "platform/FileText.h"
#include "platform/ProgramFolder.h"
#include "services/HtmlWhitespace.h"

namespace {

// One Tidy document with its message buffer, released however the run ends.
class TidyRun {
public:
    // The error buffer is attached before any option is set or any text is parsed, so every
    // message of the run lands in m_errors.
    TidyRun() : m_doc(tidyCreate()) {
        tidyBufInit(&m_errors);
        tidySetErrorBuffer(m_doc, &m_errors);
    }
    // Runs on every return path of validateText and cleanFile, so neither the buffer nor the
    // document outlives the call.
    ~TidyRun() {
        tidyBufFree(&m_errors);
        tidyRelease(m_doc);
    }
    // Copies are forbidden because two objects would free the same document and buffer.
    TidyRun(const TidyRun &) = delete;
    TidyRun &operator=(const TidyRun &) = delete;

    // The fixed options are set on every run; a TidySettings member that is unset leaves Tidy's
    // default in place.
    void apply(const TidySettings &s) {
        // The text goes in and comes out as UTF-8; the page's own encoding is kept around it.
        tidySetCharEncoding(m_doc, "utf8");
        // Tidy writes single LF line ends; cleanFile turns them into CR LF itself before writing.
        tidyOptSetValue(m_doc, TidyNewline, "LF");
        // Forced output lets a page with errors still give a cleaned text, and with TidyMark off
        // Tidy adds no mark of its own to the page.
        tidyOptSetBool(m_doc, TidyForceOutput, yes);
        tidyOptSetBool(m_doc, TidyMark, no);
        if (s.altText)
            tidyOptSetValue(m_doc, TidyAltText, s.altText->toUtf8().constData());
        setBool(TidyMakeClean, s.makeClean);
        setBool(TidyUpperCaseTags, s.upperCaseTags);
        setBool(TidyBreakBeforeBR, s.breakBeforeBr);
        setBool(TidyDropEmptyParas, s.dropParagraphs);
        setBool(TidyXhtmlOut, s.xhtml);
        setBool(TidyWrapAttVals, s.wrapAttributes);
        if (s.indentMode)
            tidyOptSetInt(m_doc, TidyIndentContent, ulong(*s.indentMode));
        if (s.indentSpaces)
            tidyOptSetInt(m_doc, TidyIndentSpaces, ulong(*s.indentSpaces));
        if (s.wrapMargin)
            tidyOptSetInt(m_doc, TidyWrapLen, ulong(*s.wrapMargin));
    }
    // Parses and repairs the text; false when Tidy gave up on it.
    bool tidy(const QString &text, bool diagnose) {
        const QByteArray utf8 = text.toUtf8();
        // Each step runs only while the status so far is not negative. Tidy's positive statuses,
        // for warnings or errors found, still count as success, so a page with errors is still
        // repaired and, when validating, diagnosed.
        int status = tidyParseString(m_doc, utf8.constData());
        if (status >= 0)
            status = tidyCleanAndRepair(m_doc);
        if (status >= 0 && diagnose)
            status = tidyRunDiagnostics(m_doc);
        return status >= 0;
    }
    // Saves into a local buffer that is freed before returning. The result is empty when saving
    // fails or Tidy gave no bytes, and cleanFile treats that as a failure.
    QString output() {
        TidyBuffer out;
        tidyBufInit(&out);
        QString text;
        if (tidySaveBuffer(m_doc, &out) >= 0 && out.bp)
            text = QString::fromUtf8(reinterpret_cast<const char *>(out.bp), int(out.size));
        tidyBufFree(&out);
        return text;
    }
    // Everything Tidy wrote to the error buffer during this document's run, read as UTF-8.
    QString messages() const {
        return m_errors.bp ? QString::fromUtf8(reinterpret_cast<const char *>(m_errors.bp), int(m_errors.size)) : QString();
    }

private:
    // An unset value skips the call, so the option keeps Tidy's default.
    void setBool(TidyOptionId id, const std::optional<bool> &value) {
        if (value)
            tidyOptSetBool(m_doc, id, *value ? yes : no);
    }
    TidyDoc m_doc;
    TidyBuffer m_errors;
};

// The reason is optional: a null pointer just drops it.
void setReason(QString *error, const QString &reason) {
    if (error)
        *error = reason;
}

// An attribute value in a page's text: where it starts and how long it is.
struct ValueSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The character-set declarations of a page's META tags, in the page's order: the value of each
// charset attribute, and the content of each http-equiv Content-Type.
struct MetaCharsets {
    QList<ValueSpan> charset;
    QList<ValueSpan> contentType;
};


// Finds each "<meta" in any case and reads its attributes up to ">". For example, in `<meta
// charset="utf-8">` the name "charset" is read, the quote opens at 14, the closing quote is at 20,
// and the value span is {15, 5}.
MetaCharsets metaCharsets(const QString &text) {
    MetaCharsets found;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while ((i = text.indexOf(QLatin1String("<meta"), i, Qt::CaseInsensitive)) >= 0) {
        qsizetype p = i + 5;
        i = p;
        // A name that goes on with a letter, such as "<metadata", is no META tag; the search goes
        // on from just after "<meta".
        if (p < n && !isHtmlWhitespace(text.at(p)) && text.at(p) != QLatin1Char('/') && text.at(p) != QLatin1Char('>'))
            continue;
        std::optional<ValueSpan> charset, content;
        bool contentType = false;
        while (p < n) {
            while (p < n && (isHtmlWhitespace(text.at(p)) || text.at(p) == QLatin1Char('/')))
                ++p;
            if (p >= n || text.at(p) == QLatin1Char('>'))
                break;
            const qsizetype nameStart = p;
            while (p < n && !isHtmlWhitespace(text.at(p)) && text.at(p) != QLatin1Char('=') && text.at(p) != QLatin1Char('>'))
                ++p;
            const QStringView name = QStringView(text).mid(nameStart, p - nameStart);
            while (p < n && isHtmlWhitespace(text.at(p)))
                ++p;
            // An attribute without "=" gets an empty value placed where its name ended.
            ValueSpan value{p, 0};
            if (p < n && text.at(p) == QLatin1Char('=')) {
                ++p;
                while (p < n && isHtmlWhitespace(text.at(p)))
                    ++p;
                if (p < n && (text.at(p) == QLatin1Char('"') || text.at(p) == QLatin1Char('\''))) {
                    // A quoted value ends at the same quote character. An unclosed quote takes the
                    // rest of the text and ends the scan of the tag.
                    const qsizetype close = text.indexOf(text.at(p), p + 1);
                    const qsizetype end = close < 0 ? n : close;
                    value = {p + 1, end - p - 1};
                    p = close < 0 ? n : close + 1;
                } else {
                    value.start = p;
                    while (p < n && !isHtmlWhitespace(text.at(p)) && text.at(p) != QLatin1Char('>'))
                        ++p;
                    value.length = p - value.start;
                }
            }
            const QStringView said = QStringView(text).mid(value.start, value.length);
            // A repeated attribute in one tag keeps its last value. http-equiv counts only when
            // its trimmed value is content-type, in any case.
            if (name.compare(QLatin1String("charset"), Qt::CaseInsensitive) == 0)
                charset = value;
            else if (name.compare(QLatin1String("content"), Qt::CaseInsensitive) == 0)
                content = value;
            else if (name.compare(QLatin1String("http-equiv"), Qt::CaseInsensitive) == 0)
                contentType = trimHtmlWhitespace(said).compare(QLatin1String("content-type"), Qt::CaseInsensitive) == 0;
        }
        // A tag with both charset and an http-equiv content type is listed under charset alone.
        if (charset)
            found.charset.append(*charset);
        else if (contentType && content)
            found.contentType.append(*content);
        // The next search starts after this tag's attributes, so a value containing "<meta" is not
        // taken for a tag.
        i = p;
    }
    return found;
}

// Tidy writes its output as UTF-8 and makes the page's META tags say so, while the page is
// written back in its own encoding: the declarations get back what the page said, so the bytes
// and the charset they are read with agree.
QString withPageCharsets(const QString &cleaned, const QString &page) {
    // Declarations are paired by their order of each kind: the k-th charset of Tidy's output gets
    // the k-th charset value of the page. Any declarations beyond the shorter list are left as
    // Tidy wrote them.
    const MetaCharsets said = metaCharsets(page);
    const MetaCharsets now = metaCharsets(cleaned);
    struct Replacement {
        ValueSpan span;
        QString text;
    };
    QList<Replacement> replacements;
    auto restore = [&](const QList<ValueSpan> &was, const QList<ValueSpan> &is) {
        for (qsizetype k = 0; k < is.size() && k < was.size(); ++k)
            replacements.append({is[k], page.mid(was[k].start, was[k].length)});
    };
    restore(said.charset, now.charset);
    restore(said.contentType, now.contentType);
    // Replacements are made from the last span to the first, so that replacing a value does not
    // move the starts of those still to come.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement &a, const Replacement &b) { return a.span.start > b.span.start; });
    QString text = cleaned;
    for (Replacement &r : replacements) {
        // The value goes back inside the quotes Tidy chose.
        const QChar quote = r.span.start > 0 ? text.at(r.span.start - 1) : QChar();
        if (quote == QLatin1Char('"'))
            r.text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
        else if (quote == QLatin1Char('\''))
            r.text.replace(QLatin1Char('\''), QLatin1String("&#39;"));
        text.replace(r.span.start, r.span.length, r.text);
    }
    return text;
}

// A box's number as the wizard reads it; nothing when it does not fit a 32-bit integer.
std::optional<int> boxNumber(const QString &text) {
    // Half-way values go to the even neighbour: "12.5" gives 12 and "13.5" gives 14.
    const double value = roundHalfEven(leadingNumber(text));
    if (!fitsInt32(value))
        return std::nullopt;
    return int(value);
}

}  // namespace

// Indent mode 2 is auto. A failing indent box returns before the wrap margin is touched, so the
// margin keeps its earlier value, while the choices already applied stay.
bool applyCleanChoices(TidySettings &s, const CleanChoices &c) {
    if (c.altText)
        s.altText = c.altTextValue;
    if (c.fontToCss)
        s.makeClean = true;
    if (c.upperCase)
        s.upperCaseTags = true;
    if (c.breakBeforeBr)
        s.breakBeforeBr = true;
    s.dropParagraphs = c.dropParagraphs;
    if (c.xhtml)
        s.xhtml = true;
    if (c.indent) {
        s.indentMode = 2;
        if (c.indentSpaces.isEmpty()) {
            s.indentSpaces = 2;
        } else {
            // An indent box of "3.5" gives 4 spaces; an empty box gives 2.
            const std::optional<int> spaces = boxNumber(c.indentSpaces);
            if (!spaces)
                return false;
            s.indentSpaces = *spaces;
        }
    } else {
        s.indentMode = 0;
    }
    if (c.wrapAttributes)
        s.wrapAttributes = true;
    // The margin is reset first, so an unchecked wrap box, or a checked one with an empty number
    // box, means no wrapping.
    s.wrapMargin = 0;
    if (c.wrap && !c.wrapChars.isEmpty()) {
        const std::optional<int> margin = boxNumber(c.wrapChars);
        if (!margin)
            return false;
        s.wrapMargin = *margin;
    }
    return true;
}

bool HtmlTidy::validateText(const QString &pageText, QString &messages, QString *error) {
    // Both message outputs are cleared first, so a failure never leaves messages from an earlier
    // run behind.
    messages.clear();
    m_messages.clear();
    FileError fileError;
    // The file never shows the messages of an earlier run, whatever happens below.
    if (!settings.errorFile.isEmpty() && !writeFileBytes(settings.errorFile, QByteArray(), &fileError)) {
        setReason(error, fileError.message);
        return false;
    }
    TidyRun run;
    run.apply(settings);
    const bool ran = run.tidy(pageText, true);
    // The messages are kept even when Tidy gave up, so the caller can see why.
    m_messages = run.messages();
    messages = m_messages;
    if (!ran) {
        setReason(error, QStringLiteral("HTML Tidy could not read the page."));
        return false;
    }
    // The messages are written as UTF-8 bytes, replacing the emptied file.
    if (!settings.errorFile.isEmpty() && !writeFileBytes(settings.errorFile, messages.toUtf8(), &fileError)) {
        setReason(error, fileError.message);
        return false;
    }
    return true;
}

bool HtmlTidy::cleanFile(const QString &source, const QString &destination, QString *error) {
    m_messages.clear();
    QString text;
    TextFileFormat format;
    FileError fileError;
    if (!readTextFile(source, text, format, &fileError)) {
        // The reason names the path and, on a line of its own after CR LF, the file error.
        setReason(error, QStringLiteral("Can't open file: ") + source + QStringLiteral("\r\n") + fileError.message);
        return false;
    }
    TidyRun run;
    run.apply(settings);
    const bool ran = run.tidy(text, false);
    m_messages = run.messages();
    // Output is taken only from a successful run; an empty result is reported as a failure either
    // way.
    const QString output = ran ? run.output() : QString();
    if (output.isEmpty()) {
        setReason(error, QStringLiteral("HTML Tidy could not clean the page."));
        return false;
    }
    // The charset values are restored from the text as it was read, before any cleaning.
    const QString cleaned = withPageCharsets(output, text);
    // The output is given CR LF line ends and written with the encoding format read from the
    // source.
    if (!writeTextFile(destination, toCrLf(cleaned), format, &fileError)) {
        setReason(error, fileError.message);
        return false;
    }
    return true;
}

// A fixed file name inside the user's data folder.
QString tidyErrorFilePath() { return userDataFolder() + QStringLiteral("/tidyerrors.txt"); }
