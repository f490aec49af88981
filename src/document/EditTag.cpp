#include "document/EditTag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "dialogs/text/frmHorizLine.h"
#include "dialogs/text/frmHyperlink.h"
#include "dialogs/text/TextDialogCommands.h"
#include "dialogs/text/TextDialogCommands2.h"
#include "media/Applet.h"
#include "media/Parametr.h"
#include "media/frmImage.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/HtmlEscape.h"
#include "services/ModalDialog.h"
#include "services/ServiceState.h"
#include "styles/StyleDialogs.h"

namespace {

struct Leading {
    const char *name;
    EditTagKind kind;
};
// The first match wins, so the order matters.
const Leading kLeading[] = {
    {"IMG", EditTagKind::Image},    {"APPLET", EditTagKind::Applet}, {"PARAM", EditTagKind::Parameter},
    {"A HREF", EditTagKind::Anchor}, {"BODY", EditTagKind::Body},    {"FONT", EditTagKind::Font},
    {"HR", EditTagKind::Rule},
};

bool containsAnyCase(const QString &text, const char *word) {
    return text.contains(QLatin1String(word), Qt::CaseInsensitive);
}

// A value as the user would type it: the dialogs escape it again when they write the tag, so
// OK without a change gives the same page.
QString typedValue(const QString &tagText, const char *attribute) {
    return unescapeAttribute(parseTagValue(tagText, QLatin1String(attribute)));
}

void editAnchor(const EditTagTarget &t) {
    // The values come from the opening tag alone: an unquoted last value must not run on into
    // the link text.
    const QString opening = t.tagText.left(t.tagText.indexOf(QLatin1Char('>')) + 1);
    frmHyperlink dialog(dialogParent());
    // The favourite URLs keep the address as typed, too.
    dialog.httpsite->setEditText(typedValue(opening, "HREF="));
    dialog.Combo1->setEditText(typedValue(opening, "TARGET="));
    dialog.LText1->setText(t.linkText);
    dialog.exec();
}

}  // namespace

void editSelectedImageTag() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    EditTagTarget t;
    t.tagText = editor->SelText().mid(1);
    const auto value = [&t](const char *name) { return typedValue(t.tagText, name); };
    frmImage dialog(dialogParent());
    dialog.Alt->setText(value("ALT="));
    dialog.Text6->setText(value("DYNSRC="));
    dialog.Combo2->setEditText(value("LOOP="));
    dialog.Combo3->setEditText(value("START="));
    // The dialog writes CONTROLLER; CONTROLS is the other spelling pages use.
    const QString controller = value("CONTROLLER=");
    dialog.Check1->setChecked((!controller.isEmpty() && controller.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0) ||
                              !value("CONTROLS=").isEmpty());
    const QString map = value("USEMAP=");
    if (!map.isEmpty()) {
        dialog.Check2->click();
        dialog.Text7->setText(map.mid(1));
    }
    dialog.Check3->setChecked(containsAnyCase(t.tagText, "ISMAP"));
    dialog.Text1->setText(value("WIDTH="));
    dialog.Text2->setText(value("HEIGHT="));
    dialog.GraphText->setText(value("SRC="));
    dialog.Text3->setText(value("BORDER="));
    dialog.Text8->setText(value("LOWSRC="));
    dialog.chooseAlign(value("ALIGN="));
    dialog.Text4->setText(value("VSPACE="));
    dialog.Text5->setText(value("HSPACE="));
    // The tag keeps its identifier, so scripts that address the picture by it still work.
    dialog.keptIdentifier = value("NAME=");
    if (dialog.keptIdentifier.isEmpty())
        dialog.keptIdentifier = value("ID=");
    dialog.exec();
}

namespace {

// The applet dialog over the selected opening tag: its OK writes the opening tag alone, and the
// parameter lines and the closing tag stay in the page.
void editApplet(const EditTagTarget &t) {
    const auto value = [&t](const char *name) { return typedValue(t.tagText, name); };
    Applet dialog(dialogParent());
    dialog.Text4->setText(value("ALT="));
    dialog.Text3->setText(value("WIDTH="));
    dialog.Text2->setText(value("HEIGHT="));
    dialog.Text1->setText(value("CODE="));
    dialog.Text5->setText(value("CODEBASE="));
    dialog.chooseAlign(value("ALIGN="));
    dialog.Text6->setText(value("VSPACE="));
    dialog.Text7->setText(value("HSPACE="));
    dialog.exec();
}

// The parameter dialog over the selected PARAM tag: its Add puts the new line in the tag's place.
void editParameter(const EditTagTarget &t) {
    Parametr dialog(nullptr, dialogParent());
    dialog.Text1->setText(typedValue(t.tagText, "NAME="));
    dialog.Text2->setText(typedValue(t.tagText, "VALUE="));
    dialog.exec();
}

void editRule(const EditTagTarget &t) {
    frmHorizLine dialog(dialogParent());  // its load empties the hand-over strings
    dialog.Text2->setText(typedValue(t.tagText, "WIDTH="));
    dialog.Text1->setText(typedValue(t.tagText, "SIZE="));
    if (containsAnyCase(t.tagText, "NOSHADE"))
        dialog.Check1->setChecked(true);
    dialog.cmbAlign->setEditText(typedValue(t.tagText, "ALIGN="));
    dialog.exec();
    insertPendingHtml();
}

}  // namespace

EditTagKind editTagKind(const QString &tagText) {
    const QString upper = tagText.toUpper();
    for (const Leading &l : kLeading)
        if (upper.startsWith(QLatin1String(l.name)))
            return l.kind;
    return EditTagKind::None;
}

bool findEditTag(const QString &text, int caret, EditTagTarget &t) {
    t = EditTagTarget{};
    if (text.isEmpty() || caret <= 0)
        return false;
    // Only the characters before the caret are searched.
    const int open = text.lastIndexOf(QLatin1Char('<'), qMin(caret, int(text.size())) - 1);
    if (open < 0)
        return false;
    const int close = text.indexOf(QLatin1Char('>'), open);
    if (close < 0)
        return false;
    t.start = open;
    t.length = close - open + 1;
    t.tagText = text.mid(open + 1, close - open);
    t.kind = editTagKind(t.tagText);
    if (t.kind == EditTagKind::Anchor) {
        // The element runs through its end tag; without one the opening tag stands alone.
        const int end = text.indexOf(QLatin1String("</A>"), close, Qt::CaseInsensitive);
        if (end >= 0) {
            t.linkText = text.mid(close + 1, end - close - 1);
            t.length = end + 4 - open;
            t.tagText = text.mid(open + 1, t.length - 1);
        }
    }
    return true;
}

QString parseTagValue(const QString &tagText, const QString &attribute) {
    const int at = tagText.indexOf(attribute, 0, Qt::CaseInsensitive);
    if (at < 0 || attribute.isEmpty())
        return QString();
    int from = at + attribute.size();
    QChar stop = QLatin1Char(' ');
    if (from < tagText.size() && tagText.at(from) == QLatin1Char('"')) {
        ++from;
        stop = QLatin1Char('"');
    }
    int end = tagText.indexOf(stop, from);
    if (end < 0)
        end = tagText.size() - 1;  // before the tag's last character, normally its ">"
    return end > from ? tagText.mid(from, end - from) : QString();
}

void mnuEditTag_Click() {
    ServiceState &s = services();
    s.EditTagMode = 1;
    RichTextBox *editor = activeEditor();
    EditTagTarget t;
    if (!editor || !findEditTag(editor->Text(), editor->SelStart(), t)) {
        s.EditTagMode = 0;
        return;
    }
    editor->setSelStart(t.start);
    editor->setSelLength(t.length);

    switch (t.kind) {
    case EditTagKind::None: break;
    case EditTagKind::Image: editSelectedImageTag(); break;
    case EditTagKind::Applet: editApplet(t); break;
    case EditTagKind::Parameter: editParameter(t); break;
    // The page properties dialog finds, selects and reads the page's BODY tag itself.
    case EditTagKind::Body: showPageProperties(false); break;
    case EditTagKind::Anchor: editAnchor(t); break;
    case EditTagKind::Font:
        showFormatTextForTag(typedValue(t.tagText, "FACE="), typedValue(t.tagText, "SIZE="),
                             typedValue(t.tagText, "COLOR="));
        break;
    case EditTagKind::Rule: editRule(t); break;
    }
    // Every dialog has closed by now; a path that opened none must not leave the mode set.
    s.EditTagMode = 0;
}
