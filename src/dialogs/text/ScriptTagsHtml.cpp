/*
 * Supplies the script dialog's language list and the rules for which languages allow RUNAT and
 * SRC, and builds the SCRIPT open and close tags. The script body is wrapped in an HTML comment
 * and blank lines: the comment opens after the start tag and closes before </SCRIPT>.
 */
#include "dialogs/text/ScriptTagsHtml.h"

#include "services/TagCase.h"

const QStringList &scriptLanguages() {
    static const QStringList languages = {QStringLiteral("JavaScript"), QStringLiteral("JavaScript1.1"), QStringLiteral("JavaScript1.2"),
                                          QStringLiteral("JScript"), QStringLiteral("VBScript")};
    return languages;
}

bool scriptCanRunAtServer(const QString &language) {
    return language == QLatin1String("JScript") || language == QLatin1String("VBScript");
}

bool scriptCanHaveSource(const QString &language) { return language != QLatin1String("VBScript"); }

TagPair scriptTags(const QString &language, const QString &source, bool runAtServer, bool upperCase) {
    QString type;
    // Every language starting with "Java" shares one TYPE, so "JavaScript1.2" writes
    // "text/JavaScript"; any other name that is not JScript gets VBScript's type.
    if (language.startsWith(QLatin1String("Java")))
        type = QStringLiteral("text/JavaScript");
    else if (language == QLatin1String("JScript"))
        type = QStringLiteral("text/JScript");
    else
        type = QStringLiteral("text/VBScript");
    // The program's own words follow the tag case; the file name below is the user's.
    const auto word = [upperCase](const QString &w) { return keywordInTagCase(w, upperCase); };
    QString open = QStringLiteral("\r\n\r\n<SCRIPT TYPE=\"") + word(type) + QStringLiteral("\" LANGUAGE=\"") + word(language) +
                   QLatin1Char('"');
    // RUNAT is written only for JScript or VBScript, even when runAtServer is set for another
    // language.
    if (runAtServer && scriptCanRunAtServer(language))
        open += formatAttribute(QStringLiteral(" RUNAT="), word(QStringLiteral("Server")), upperCase);
    if (!source.isEmpty())
        open += formatAttribute(QStringLiteral(" SRC="), source.trimmed(), upperCase);
    open += QStringLiteral(">\r\n<!--\r\n");
    return {open, QStringLiteral("\r\n\r\n//-->\r\n</SCRIPT>\r\n\r\n")};
}
