/*
 * Builds the jump menu: a JumpTo script for the HEAD that sends the selected option's URL to a
 * frame or a new window, and a form whose list holds the entries.
 */
#include "effects/JumpMenuCode.h"

#include "effects/EffectEscapes.h"
#include "services/HtmlEscape.h"

bool opensNewWindow(const QString &target) {
    // " blank" gives "blan" and is false; "blanket" gives "blank" and is true; "_blank" gives
    // "_blan".
    return target.left(5).trimmed() == QLatin1String("blank");
}

EffectCode jumpMenuCode(const JumpMenuChoices &c) {
    // An empty or blank target names the frame "self"; the new-window test below reads the target
    // as typed.
    const QString target = c.target.trimmed().isEmpty() ? QStringLiteral("self") : c.target;

    EffectCode code;
    code.head = QStringLiteral("<SCRIPT LANGUAGE=\"JavaScript\">") + kCrLf + QStringLiteral("<!--") + kCrLf + kCrLf +
                QStringLiteral("function JumpTo(form)") + kCrLf + QStringLiteral("{") + kCrLf +
                QStringLiteral("   i = form.elements[0].selectedIndex;") + kCrLf;
    if (opensNewWindow(c.target))
        code.head += QStringLiteral("    window.open(form.elements[0].options[i].value, 'newWin', '')");
    else
        code.head += QStringLiteral("    window.parent.frames['") + scriptStringInPage(target) +
                     QStringLiteral("'].location = form.elements[0].options[i].value;") + kCrLf;
    code.head += QStringLiteral("}") + kCrLf + QStringLiteral("//-->") + kCrLf + QStringLiteral("</SCRIPT>");

    code.body = QStringLiteral("<FORM METHOD=POST ACTION=\"#\" onSubmit=\"return false\">") + kCrLf +
                QStringLiteral("    <SELECT");
    // SIZE equal to the entry count, say 5 for five entries, shows every entry without a
    // drop-down.
    if (c.showAllItems)
        code.body += QStringLiteral(" SIZE=\"%1\"").arg(c.items.size());
    code.body += QStringLiteral(">") + kCrLf;
    for (int i = 0; i < c.items.size(); ++i) {
        const bool separator = c.items[i] == kMenuSeparator;
        // Separators jump nowhere ("#"); value() gives an empty URL when there are fewer URLs than
        // entries.
        const QString url = separator ? QStringLiteral("#") : escapeAttribute(c.urls.value(i));
        code.body += QStringLiteral("          <OPTION VALUE=\"") + url + QStringLiteral("\">") + pageText(c.items[i]) + kCrLf;
    }
    code.body += kCrLf + QStringLiteral("    </SELECT>") + kCrLf +
                 QStringLiteral("  <INPUT TYPE=Submit NAME=\"Submit\" VALUE=\"Go to\" onClick=\"JumpTo(this.form)\">") + kCrLf +
                 QStringLiteral("</FORM>");
    return code;
}
