#pragma once
#include <QString>
#include <QStringList>

// The APPLET element of the Java applet dialog and the PARAM lines of its parameter dialog. No
// widgets here, so tests call it directly.

struct AppletChoices {
    QString code;            // the class file, required
    QString codebase;
    QString alt;
    QString alignAttribute;  // from alignAttributeFor, upper case; "" for none
    QString width, height;
    QString vspace, hspace;
    QStringList parameterLines;  // complete PARAM tags, in the order added
};

// The opening tag, CR LF, a TAB and each parameter line with CR LF, then the closing tag. With
// `openingTagOnly` (re-editing a tag already in the page) the opening tag without a line break
// after it, so the lines that follow it in the page stay as they were; parameter lines added
// meanwhile follow it, each on a line of its own.
QString appletHtml(const AppletChoices &c, bool upperCase, bool openingTagOnly);

// <PARAM NAME="speed" VALUE="5"> in the tag case given.
QString appletParameterLine(const QString &name, const QString &value, bool upperCase);
