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

// Edit Tag's result for the APPLET start tag `source` as written: only what changed between
// `was` (the boxes as the tag filled them) and `now` is written into it, each other attribute
// kept as it stands; parameter lines added meanwhile follow it, each on a line of its own.
QString editedAppletHtml(const QString &source, const AppletChoices &was, const AppletChoices &now, bool upperCase);
// The same for a PARAM tag whose name and value boxes went from `wasName`/`wasValue` to `name`/`value`.
QString editedParameterLine(const QString &source, const QString &wasName, const QString &wasValue,
                            const QString &name, const QString &value, bool upperCase);

// <PARAM NAME="speed" VALUE="5"> in the tag case given.
QString appletParameterLine(const QString &name, const QString &value, bool upperCase);
