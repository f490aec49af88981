#include "document/EditTag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "dialogs/text/frmHorizLine.h"
#include "dialogs/text/frmHyperlink.h"
#include "dialogs/text/TextDialogCommands2.h"
#include "media/Applet.h"
#include "media/Parametr.h"
#include "media/frmImage.h"
#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/ColorizeHtmlToRtf.h"
#include "services/Insertion.h"
#include "services/ModalDialog.h"
#include "services/ServiceState.h"
#include "services/TagText.h"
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

void editAnchor(const EditTagTarget &t) {
    const TagText tag = readTag(t.opening);
    frmHyperlink dialog(dialogParent());
    // The favourite URLs keep the address as typed, too.
    dialog.httpsite->setEditText(tag.value(QStringLiteral("href")));
    dialog.Combo1->setEditText(tag.value(QStringLiteral("target")));
    dialog.txtToolTip->setText(tag.value(QStringLiteral("title")));
    dialog.LText1->setText(t.linkText);
    dialog.editTag(t.opening, t.closing);
    dialog.exec();
}

}  // namespace

void editSelectedImageTag() {
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    const QString source = editor->SelText();
    const TagText tag = readTag(source);
    const auto value = [&tag](const char *name) { return tag.value(QLatin1String(name)); };
    frmImage dialog(dialogParent());
    dialog.Alt->setText(value("alt"));
    dialog.Text6->setText(value("dynsrc"));
    dialog.Combo2->setEditText(value("loop"));
    dialog.Combo3->setEditText(value("start"));
    // The dialog writes CONTROLLER; CONTROLS is the other spelling pages use.
    const QString controller = value("controller");
    dialog.Check1->setChecked((!controller.isEmpty() && controller.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0) ||
                              tag.has(QStringLiteral("controls")));
    const QString map = value("usemap");
    if (!map.isEmpty()) {
        dialog.Check2->click();
        dialog.Text7->setText(map.startsWith(QLatin1Char('#')) ? map.mid(1) : map);
    }
    dialog.Check3->setChecked(tag.has(QStringLiteral("ismap")));
    dialog.Text1->setText(value("width"));
    dialog.Text2->setText(value("height"));
    dialog.GraphText->setText(value("src"));
    dialog.Text3->setText(value("border"));
    dialog.Text8->setText(value("lowsrc"));
    dialog.chooseAlign(value("align"));
    dialog.Text4->setText(value("vspace"));
    dialog.Text5->setText(value("hspace"));
    // A mouse-over added now addresses the picture by the identifier it already has.
    dialog.keptIdentifier = value("name");
    if (dialog.keptIdentifier.isEmpty())
        dialog.keptIdentifier = value("id");
    dialog.editTag(source);
    dialog.exec();
}

namespace {

// The applet dialog over the selected opening tag: its OK writes the opening tag alone, and the
// parameter lines and the closing tag stay in the page.
void editApplet(const EditTagTarget &t) {
    const TagText tag = readTag(t.opening);
    const auto value = [&tag](const char *name) { return tag.value(QLatin1String(name)); };
    Applet dialog(dialogParent());
    dialog.Text4->setText(value("alt"));
    dialog.Text3->setText(value("width"));
    dialog.Text2->setText(value("height"));
    dialog.Text1->setText(value("code"));
    dialog.Text5->setText(value("codebase"));
    dialog.chooseAlign(value("align"));
    dialog.Text6->setText(value("vspace"));
    dialog.Text7->setText(value("hspace"));
    dialog.editTag(t.opening);
    dialog.exec();
}

// The parameter dialog over the selected PARAM tag: its Add writes the changed name or value
// into the tag.
void editParameter(const EditTagTarget &t) {
    const TagText tag = readTag(t.opening);
    Parametr dialog(nullptr, dialogParent());
    dialog.Text1->setText(tag.value(QStringLiteral("name")));
    dialog.Text2->setText(tag.value(QStringLiteral("value")));
    dialog.editTag(t.opening);
    dialog.exec();
}

// The line dialog leaves its result in the hand-over string; it takes the selected rule's place.
void editRule(const EditTagTarget &t) {
    const TagText tag = readTag(t.opening);
    frmHorizLine dialog(dialogParent());  // its load empties the hand-over strings
    dialog.Text2->setText(tag.value(QStringLiteral("width")));
    dialog.Text1->setText(tag.value(QStringLiteral("size")));
    if (tag.has(QStringLiteral("noshade")))
        dialog.Check1->setChecked(true);
    dialog.cmbAlign->setEditText(tag.value(QStringLiteral("align")));
    dialog.editTag(t.opening);
    dialog.exec();
    ServiceState &s = services();
    if (!s.PendingBodyHtml.isEmpty())
        ReplaceEditedTag(t.opening, s.PendingBodyHtml);
    s.PendingBodyHtml.clear();
    s.PendingHeadHtml.clear();
}

}  // namespace

EditTagKind editTagKind(const QString &tagText) {
    // ASCII letters only, as a browser names tags: a dotless i makes no IMG.
    const QString upper = asciiUpper(tagText);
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
    int close = TagText::endOf(text, open);
    if (close < 0)
        close = text.indexOf(QLatin1Char('>'), open);
    if (close < 0)
        return false;
    t.start = open;
    t.length = close - open + 1;
    t.tagText = text.mid(open + 1, close - open);
    t.opening = text.mid(open, close - open + 1);
    t.kind = editTagKind(t.tagText);
    if (t.kind == EditTagKind::Anchor) {
        // The element runs through its end tag; without one the opening tag stands alone.
        const int end = text.indexOf(QLatin1String("</A>"), close, Qt::CaseInsensitive);
        if (end >= 0) {
            t.linkText = text.mid(close + 1, end - close - 1);
            t.closing = text.mid(end, 4);
            t.length = end + 4 - open;
            t.tagText = text.mid(open + 1, t.length - 1);
        }
    }
    return true;
}

bool findEditTag(const TextPieces &pieces, int length, int caret, EditTagTarget &t) {
    caret = qMin(caret, length);
    if (caret <= 0) {
        t = EditTagTarget{};
        return false;
    }
    // The stretch grows back until it holds the tag's "<", and on until nothing after it could
    // change what is found: the tag's ">" (a quote may run on), an anchor's end tag.
    for (int back = 1 << 12, ahead = 1 << 12;;) {
        const int from = qMax(0, caret - back);
        int at = from;
        const QString stretch = pieces(from, qMin(length, caret + ahead) - from, &at);
        const int end = at + int(stretch.size());
        const qsizetype open = QStringView(stretch).left(caret - at).lastIndexOf(QLatin1Char('<'));
        if (open < 0 && at > 0) {
            back *= 2;
            continue;
        }
        const bool found = findEditTag(stretch, caret - at, t);
        if (end < length && open >= 0 &&
            (TagText::endOf(stretch, int(open)) < 0 || (found && t.kind == EditTagKind::Anchor && t.closing.isEmpty()))) {
            ahead *= 2;
            continue;
        }
        if (found)
            t.start += at;
        return found;
    }
}

void mnuEditTag_Click() {
    ServiceState &s = services();
    s.EditTagMode = 1;
    RichTextBox *editor = activeEditor();
    EditTagTarget t;
    if (!editor || !findEditTag(textPiecesOf(editor), editor->textLength(), editor->SelStart(), t)) {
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
    case EditTagKind::Font: showFormatTextForTag(t.opening); break;
    case EditTagKind::Rule: editRule(t); break;
    }
    // Every dialog has closed by now; a path that opened none must not leave the mode set.
    s.EditTagMode = 0;
}
