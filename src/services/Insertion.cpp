/*
 * Puts generated markup into the active editor: tag and attribute names can be folded to one
 * letter case, line breaks are made CR LF, and the markup is coloured to RTF by colouredForCaret
 * before it replaces the selection. Colouring can run the event loop, so every path keeps the
 * editor in a QPointer and checks it again afterwards; an empty RTF means the colouring was
 * cancelled, and then nothing goes in. InsertHtmlAtCaret and InsertTagPair empty the undo buffer
 * first and set the shared ServiceState's EditTagMode back to 0 at the end. InsertHtmlInPage
 * places body and head markup by searching the page text for its BODY, HEAD and HTML tags.
 */
#include "services/Insertion.h"

#include <QPointer>
#include <QRegularExpression>

#include "platform/LongWork.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/ColorizeHtmlToRtf.h"
#include "services/ColorizeSession.h"
#include "services/HtmlWhitespace.h"
#include "services/ServiceState.h"
#include "services/Settings.h"
#include "services/TagCase.h"
#include "services/TagText.h"

namespace {
bool foldsCase(bool keepCase) { return !keepCase && settings().TagCaseUpper != 1; }

// The editor keeps every line break as CR LF; a lone CR or LF would vanish in the RTF.
QString withCrLf(const QString &html) {
    // Text with no CR or LF comes back as it was given.
    if (!html.contains('\r') && !html.contains('\n'))
        return html;
    QString t = html;
    // CR LF first becomes LF so it is not doubled, then a lone CR becomes LF, then every LF
    // becomes CR LF: "a\rb\r\nc\n" ends as "a\r\nb\r\nc\r\n".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace('\r', '\n');
    t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return t;
}

bool isAsciiLetter(QChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isNameChar(QChar c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_' || c == '.';
}

// Only ASCII letters change, by 32 code points; any other character, including a non-ASCII letter,
// stays.
QString foldAscii(QStringView s, bool upper) {
    QString out = s.toString();
    for (QChar &c : out)
        if (upper ? (c >= 'a' && c <= 'z') : (c >= 'A' && c <= 'Z'))
            c = QChar(c.unicode() + (upper ? -32 : 32));
    return out;
}

// Index just past the first occurrence of mark at or after from, or n when there is none.
int pastMark(const QString &html, QLatin1String mark, int from) {
    const int k = html.indexOf(mark, from, Qt::CaseInsensitive);
    return k < 0 ? html.size() : k + mark.size();
}
}

// One pass over the markup that copies the text between tags unchanged and rebuilds each tag with
// its element and attribute names folded; i is always the next character still to copy.
QString foldTagCase(const QString &html, bool upperCase) {
    const int n = html.size();
    QString out;
    out.reserve(n);
    int i = 0;
    while (i < n) {
        const int lt = html.indexOf('<', i);
        if (lt < 0) {
            out += QStringView(html).mid(i);
            break;
        }
        out += QStringView(html).mid(i, lt - i);
        i = lt;
        const QStringView rest = QStringView(html).mid(lt);
        // Comments, server blocks, declarations and processing instructions stay as written.
        int skipTo = -1;
        // Checked before the plain "<!" case, since "<!--" also starts with "<!".
        if (rest.startsWith(QLatin1String("<!--")))
            skipTo = int(commentEndOf(html, lt));
        else if (rest.startsWith(QLatin1String("<%")))
            skipTo = pastMark(html, QLatin1String("%>"), lt + 2);
        else if (rest.startsWith(QLatin1String("<!")) || rest.startsWith(QLatin1String("<?")))
            skipTo = pastMark(html, QLatin1String(">"), lt + 2);
        if (skipTo >= 0) {
            out += QStringView(html).mid(lt, skipTo - lt);
            i = skipTo;
            continue;
        }
        int p = lt + 1;
        const bool closing = p < n && html[p] == '/';
        if (closing)
            ++p;
        // "a < b" keeps its "<", and so does "</ ", whose "/" is then copied as text on the next
        // round.
        if (p >= n || !isAsciiLetter(html[p])) {  // a "<" that starts no tag is text
            out += '<';
            i = lt + 1;
            continue;
        }
        out += QStringView(html).mid(lt, p - lt);
        const int nameStart = p;
        while (p < n && isNameChar(html[p]))
            ++p;
        const QString name = foldAscii(QStringView(html).mid(nameStart, p - nameStart), upperCase);
        out += name;
        // Attributes: names fold, values (quoted or not) stay as written.
        while (p < n && html[p] != '>') {
            const QChar c = html[p];
            if (isHtmlWhitespace(c) || c == '/') {
                out += c;
                ++p;
            } else if (c == '"' || c == '\'') {
                // A quote with no partner runs to the end of the markup; a quoted value after "="
                // also arrives here, through the continue below.
                const int close = html.indexOf(c, p + 1);
                const int end = close < 0 ? n : close + 1;
                out += QStringView(html).mid(p, end - p);
                p = end;
            } else if (c == '=') {
                out += c;
                ++p;
                while (p < n && isHtmlWhitespace(html[p]))
                    out += html[p++];
                if (p < n && (html[p] == '"' || html[p] == '\''))
                    continue;  // the quoted value is copied above
                const int start = p;
                // An unquoted value ends at whitespace or ">": in <a href=x.htm> the value "x.htm"
                // is copied as written.
                while (p < n && !isHtmlWhitespace(html[p]) && html[p] != '>')
                    ++p;
                out += QStringView(html).mid(start, p - start);
            } else {
                const int start = p;
                // An attribute name stops at anything that could start a value, a quote or the
                // tag's end.
                while (p < n && !isHtmlWhitespace(html[p]) && html[p] != '=' && html[p] != '>' && html[p] != '/' &&
                       html[p] != '"' && html[p] != '\'')
                    ++p;
                out += foldAscii(QStringView(html).mid(start, p - start), upperCase);
            }
        }
        // A tag still open at the end of the markup has no ">" to copy.
        if (p < n)
            out += html[p++];  // ">"
        i = p;
        // Script and style content is code, not markup: it stays as written up to its end tag.
        const QString lower = name.toLower();
        if (!closing && (lower == QLatin1String("script") || lower == QLatin1String("style"))) {
            // The end tag is searched for in any case from just past the start tag, so a script's
            // content stays as written up to "</SCRIPT"; that end tag is then folded as an
            // ordinary tag on the next round.
            const int endTag = html.indexOf(QStringLiteral("</") + lower, i, Qt::CaseInsensitive);
            const int stop = endTag < 0 ? n : endTag;
            out += QStringView(html).mid(i, stop - i);
            i = stop;
        }
    }
    return out;
}

QString FormatAttribute(const QString &name, const QString &value) {
    return formatAttribute(name, value, settings().TagCaseUpper == 1);
}

QString FormatAttribute(const QString &name, const QString &value, bool upperCase) {
    return formatAttribute(name, value, upperCase);
}

namespace {
// The markup in colour, ready to go in at the editor's caret. A long colouring lets the event
// loop run: commands on that page wait meanwhile, so the caret and text stay as they were read.
QString colouredForCaret(RichTextBox *editor, const QString &html) {
    const LongWork work(editor, QLatin1String(kColorizeWaitingMessage));
    return ColorizeHtmlToRtf(html, &work);
}
}

void EmptyUndoBuffer() {
    if (RichTextBox *ed = activeEditor())
        ed->emptyUndoBuffer();
}

void InsertHtmlAtCaret(const QString &html, bool keepCase) {
    // The QPointer becomes null if the editor is destroyed while the colouring runs the event
    // loop, which the check after colouring relies on.
    QPointer<RichTextBox> ed = activeEditor();
    if (!ed)
        return;
    ed->emptyUndoBuffer();
    const QString rtf = colouredForCaret(ed, withCrLf(foldsCase(keepCase) ? foldTagCase(html) : html));
    // A cancelled colouring inserts nothing and keeps the selection; the window may be gone.
    if (rtf.isEmpty() || !ed)
        return;
    ed->setSelRTF(rtf);
    ed->setFocus();
    // Sets the colour at the caret back to the default, so the next characters typed are not in
    // the colour of the last inserted run.
    ed->setSelColor(kDefaultTextColor);
    services().EditTagMode = 0;
}

void ReplaceEditedTag(const QString &selected, const QString &written) {
    // An unchanged tag leaves the page as it is and only clears EditTagMode; a changed one goes in
    // with its letter case as written.
    if (written != selected)
        InsertHtmlAtCaret(written, true);
    else
        services().EditTagMode = 0;
}

void InsertTagPair(const QString &openTag, const QString &closeTag, bool keepCase) {
    QPointer<RichTextBox> ed = activeEditor();
    if (!ed)
        return;
    ed->emptyUndoBuffer();
    const bool fold = foldsCase(keepCase);
    const QString open = withCrLf(fold ? foldTagCase(openTag) : openTag);
    const QString close = withCrLf(fold ? foldTagCase(closeTag) : closeTag);
    ServiceState &state = services();
    const QString selected = ed->SelText();
    // With nothing selected both tags go in and the caret moves back between them: "<b></b>"
    // inserted at 10 leaves the caret at 17, which moves back 4 to 13.
    if (selected.isEmpty()) {
        const QString rtf = colouredForCaret(ed, open + close);
        if (rtf.isEmpty() || !ed)
            return;
        ed->setSelRTF(rtf);
        ed->setFocus();
        ed->setSelStart(ed->SelStart() - close.size());
    } else if (state.EditTagMode == 1) {
        const QString rtf = colouredForCaret(ed, open);
        if (rtf.isEmpty() || !ed)
            return;
        ed->setSelRTF(rtf);
    } else {
        const int n = selected.size();
        // The selection is wrapped and then selected again; it lies n + close.size() before the
        // caret: "hi" at 10 wrapped in "<b></b>" leaves the caret at 19, so the selection starts
        // at 19 - (2 + 4) = 13, length 2.
        const QString rtf = colouredForCaret(ed, open + selected + close);
        if (rtf.isEmpty() || !ed)
            return;
        ed->setSelRTF(rtf);
        ed->select(ed->SelStart() - (n + close.size()), n);
        ed->setFocus();
    }
    // The tags are remembered as the caller passed them, before case folding and CR LF.
    state.LastOpenTag = openTag;
    state.LastCloseTag = closeTag;
    ed->setSelColor(kDefaultTextColor);
    state.EditTagMode = 0;
}

void InsertHtmlInPage(QString &headHtml, QString &bodyHtml) {
    QPointer<RichTextBox> ed = activeEditor();
    if (!ed)
        return;
    const int s = ed->SelStart();
    const int length = ed->SelLength();
    if (!bodyHtml.isEmpty()) {
        // Searches run on an upper-cased copy so that tags in any letter case are found.
        const QString up = asciiUpper(ed->Text());
        // Positions counted from 1, so that 0 stands for a search that failed.
        const int b = up.indexOf(QLatin1String("<BODY")) + 1;
        const int e = b > 0 ? up.indexOf('>', b - 1) + 1 : 0;
        const int c = b > 0 ? up.indexOf(QLatin1String("</BODY"), b - 1) + 1 : 0;
        // A caret directly after the BODY tag's ">" counts as outside the body.
        const bool insideBody = s > e && s < c;
        // Outside the body the markup goes in just past the BODY tag's ">", after two line breaks,
        // or at the top of the page when there is no BODY tag, since e is then 0.
        const QString body = insideBody ? withCrLf(bodyHtml) : QStringLiteral("\r\n\r\n") + withCrLf(bodyHtml);
        const QString rtf = colouredForCaret(ed, body);
        if (rtf.isEmpty() || !ed)
            return;
        if (insideBody)
            ed->select(s, length);
        else
            ed->setSelStart(e);
        ed->setSelRTF(rtf);
        ed->setSelColor(kDefaultTextColor);
        // The markup is handed back as it went in, with its CR LFs and any added line breaks or
        // wrapping.
        bodyHtml = body;
    }
    if (!headHtml.isEmpty()) {
        // The text is read again here, so the positions found include the body markup inserted
        // above.
        const QString up = asciiUpper(ed->Text());
        // h counts from 1 as above; h <= 1 covers both a page with no "</HEAD>" and one that
        // starts with it.
        const int h = up.indexOf(QLatin1String("</HEAD>")) + 1;
        QString head = withCrLf(headHtml);
        // The head markup goes in just before "</HEAD>".
        int at = h - 1;
        if (h <= 1) {
            head = QStringLiteral("\r\n<HEAD>\r\n") + head + QStringLiteral("\r\n</HEAD>");
            // Without "</HEAD>" a whole HEAD element is built, which goes in just past "<HTML>" (6
            // characters long).
            at = up.indexOf(QLatin1String("<HTML>"));
            if (at >= 0) {
                at += 6;
            } else {
                // An HTML start tag with attributes: after its ">"; no HTML tag: the top of the page.
                const int tag = up.indexOf(QRegularExpression(QStringLiteral("<HTML[\\s>]")));
                const int gt = tag < 0 ? -1 : up.indexOf('>', tag);
                at = gt < 0 ? 0 : gt + 1;
            }
        }
        const QString rtf = colouredForCaret(ed, head);
        if (rtf.isEmpty() || !ed)
            return;
        ed->setSelStart(at);
        ed->setSelRTF(rtf);
        ed->setSelColor(kDefaultTextColor);
        headHtml = head;
    }
}
