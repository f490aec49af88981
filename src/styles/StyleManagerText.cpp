/*
 * Turns a style sheet's text into rules for the manager, and the manager's collection back into
 * text or preview HTML. readSheetRules splits the sheet at braces, loadStyleRules hands each rule
 * to ParseStyleDefinition and lists its selector, and styleWriteBackEdits writes changed or
 * removed rules through styleRuleEdits. appliedStyleHtml builds one entry's SPAN or DIV markup,
 * and styleManagerPreviewPage builds a page showing the whole collection.
 */
#include "styles/StyleManagerText.h"

#include "services/CrLf.h"
#include "services/HtmlEscape.h"
#include "styles/StyleState.h"
#include "styles/StyleWizardText.h"

namespace {

bool isClassOrId(const QString &selector) {
    return selector.startsWith(QLatin1Char('.')) || selector.startsWith(QLatin1Char('#'));
}
}  // namespace

QList<SheetRule> readSheetRules(const QString &sheet) {
    QList<SheetRule> rules;
    // A selector is the text between the previous rule's "}" and this "{": in "p{a}\r\nh1{b}" the
    // second one is "\r\nh1", which the cleanup below turns into "h1".
    int previousEnd = 0;  // where the next selector starts
    int search = 0;
    for (;;) {
        const int open = int(sheet.indexOf(QLatin1Char('{'), search));
        if (open < 0)
            break;
        const int close = int(sheet.indexOf(QLatin1Char('}'), open));
        if (close < 0)
            break;  // an unfinished rule: nothing after it can be told apart
        SheetRule r;
        r.selector = sheet.mid(previousEnd, qMax(0, open - previousEnd));
        // Line breaks and TABs go from anywhere in the selector, not only its ends, so "h1,\r\nh2"
        // becomes "h1,h2".
        r.selector.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
        r.selector = r.selector.trimmed();
        QString body = sheet.mid(open + 1, close - open - 1);
        r.body = FormatStyleDefinition(body, 0);
        rules << r;
        previousEnd = close + 1;
        // The character right after a "}" never opens a rule.
        search = close + 2;
    }
    return rules;
}

QStringList loadStyleRules(const QString &sheet) {
    QStringList entries;
    for (const SheetRule &r : readSheetRules(sheet)) {
        ParseStyleDefinition(r.selector, r.body);
        entries << r.selector;
    }
    return entries;
}

QList<StyleTextEdit> styleWriteBackEdits(const QString &text, const CSSStyleCollection &styles, bool page) {
    QList<StyleTextEdit> all;
    // t is the text as earlier rules' edits leave it, so each rule's edits are placed against that
    // text; the returned list keeps that order and is applied in it.
    QString t = text;
    for (const CSSStyleCollection::Rule &rule : styles) {
        // Rules with any other Status are left as they stand.
        if (rule->Status != 1 && rule->Status != 2)
            continue;
        QString body = rule->Definition;
        const QList<StyleTextEdit> edits =
            styleRuleEdits(t, rule->StyleName, FormatStyleDefinition(body, 2), page, rule->Status == 2);
        t = applyStyleTextEdits(t, edits);
        all += edits;
    }
    return all;
}

QString appliedStyleHtml(const QString &name, bool div, const QString &text, int caret, const QString &selected) {
    QString attribute = QStringLiteral(" class=");
    QString value = name;
    // "#main" gives " id=" and "main"; ".note" and "note" both give " class=" and "note".
    if (name.startsWith(QLatin1Char('#'))) {
        attribute = QStringLiteral(" id=");
        value.remove(0, 1);
    } else if (name.startsWith(QLatin1Char('.'))) {
        value.remove(0, 1);
    }
    const QString element = div ? QStringLiteral("div") : QStringLiteral("span");
    const QString pair = attribute + QLatin1Char('"') + escapeAttribute(value) + QLatin1Char('"');
    switch (inlineStylePlace(text, caret, selected)) {
    case InlinePlace::AroundSelection:
        return QLatin1Char('<') + element + pair + QLatin1Char('>') + selected + QStringLiteral("</") + element + QLatin1Char('>');
    // Inside a tag only the attribute and a trailing blank are written, e.g. ` class="note" `.
    case InlinePlace::InsideTag: return pair + QLatin1Char(' ');
    case InlinePlace::EmptySpan: break;
    }
    // With no selection and no tag around the caret the element is empty, e.g. <span
    // class="note"></span>.
    return QLatin1Char('<') + element + pair + QStringLiteral("></") + element + QLatin1Char('>');
}

QString styleManagerPreviewPage(const CSSStyleCollection &styles) {
    QString head = QStringLiteral("<html><head><style>") + kCrLf;
    QString samples;
    for (const CSSStyleCollection::Rule &rule : styles) {
        // A rule removed in the manager is no longer part of the sheet being previewed.
        if (rule->Status == 2)
            continue;
        const QString &name = rule->StyleName;
        // Element and other selectors go into the STYLE block as they stand and get no sample
        // line.
        if (!isClassOrId(name)) {
            head += name + QLatin1Char('{') + rule->Definition + QLatin1Char('}') + kCrLf;
            continue;
        }
        // Class and ID rules alike are written as a class rule, so "#main{...}" becomes
        // ".main{...}", which the sample SPAN with class="main" then shows.
        head += QLatin1Char('.') + name.mid(1) + QLatin1Char('{') + rule->Definition + QLatin1Char('}') + kCrLf;
        samples += QStringLiteral("<span class=\"") + escapeAttribute(name.mid(1)) +
                   QStringLiteral("\">This is a preview of ") + name.toHtmlEscaped() + QStringLiteral("</span><br><br>") + kCrLf;
    }
    return head + QStringLiteral("</style></head><body>") + samples +
           QStringLiteral("<hr>Body text<br><br><p>Paragraph text<p><a href=#>Hyperlink text</a><br><br>"
                          "<ul><li>Bulleted List item 1<li>Bulleted List item 2</ul><br> <ol><li>Numbered List item 1"
                          "<li>Numbered List item 2</ol><br><table border=1><tr><th>Table header</th></tr><tr>"
                          "<td>Table data</td></tr></table></body></html>") +
           kCrLf;
}
