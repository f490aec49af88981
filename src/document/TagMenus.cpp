/*
 * Tag menu items are matched to fixed insertions by their objectName, using the kCommands table.
 * runTagMenuCommand finds the entry and dispatches on its Kind, either to the shared insertion
 * procedures or to the helpers below. Settings are read fresh on every call, so a changed option
 * applies to the next command. The helpers that need the editor fetch it through activeEditor(),
 * and their editor steps do nothing when no page is active. Only the "&nbsp;" entry sets keepCase,
 * so its entity is written exactly as given.
 */
#include "document/TagMenus.h"

#include "platform/RichTextBox.h"
#include "services/ActiveDocument.h"
#include "services/Insertion.h"
#include "services/ServiceState.h"
#include "services/Settings.h"

namespace {
using K = TagMenuCommand;

// Tags are written in upper case; the insertion procedures lower them unless TagCaseUpper is 1.
const QList<TagMenuCommand> kCommands = {
    // Format > Other HTML tags > Physical Styles
    {"mnuPhysicalStyles(0)", K::Pair, "<B>", "</B>", false},
    {"mnuPhysicalStyles(1)", K::Pair, "<I>", "</I>", false},
    {"mnuPhysicalStyles(2)", K::Pair, "<S>", "</S>", false},
    {"mnuPhysicalStyles(3)", K::Pair, "<SUB>", "</SUB>", false},
    {"mnuPhysicalStyles(4)", K::Pair, "<SUP>", "</SUP>", false},
    {"mnuPhysicalStyles(5)", K::Pair, "<TT>", "</TT>", false},
    {"mnuPhysicalStyles(6)", K::Pair, "<U>", "</U>", false},
    // ... > Headings
    {"mnuHeadingsSub(1)", K::Pair, "<H1>", "</H1>", false},
    {"mnuHeadingsSub(2)", K::Pair, "<H2>", "</H2>", false},
    {"mnuHeadingsSub(3)", K::Pair, "<H3>", "</H3>", false},
    {"mnuHeadingsSub(4)", K::Pair, "<H4>", "</H4>", false},
    {"mnuHeadingsSub(5)", K::Pair, "<H5>", "</H5>", false},
    {"mnuHeadingsSub(6)", K::Pair, "<H6>", "</H6>", false},
    // Format > Other HTML tags > Logical Styles
    {"mnuLogicalStyles(0)", K::Pair, "<ABBREV>", "</ABBREV>", false},
    {"mnuLogicalStyles(1)", K::Pair, "<ACRONYM>", "</ACRONYM>", false},
    {"mnuLogicalStyles(2)", K::Pair, "<ARG>", "</ARG>", false},
    {"mnuLogicalStyles(3)", K::Pair, "<AU>", "</AU>", false},
    {"mnuLogicalStyles(4)", K::Pair, "<CITE>", "</CITE>", false},
    {"mnuLogicalStyles(5)", K::Pair, "<CODE>", "</CODE>", false},
    {"mnuLogicalStyles(6)", K::Pair, "<CREDIT>", "</CREDIT>", false},
    {"mnuLogicalStyles(7)", K::Pair, "<DFN>", "</DFN>", false},
    {"mnuLogicalStyles(8)", K::Pair, "<DEL>", "</DEL>", false},
    {"mnuLogicalStyles(9)", K::Pair, "<EM>", "</EM>", false},
    {"mnuLogicalStyles(10)", K::Pair, "<FN>", "</FN>", false},
    {"mnuLogicalStyles(11)", K::Pair, "<Q>", "</Q>", false},
    {"mnuLogicalStyles(12)", K::Pair, "<INS>", "</INS>", false},
    {"mnuLogicalStyles(13)", K::Pair, "<KBD>", "</KBD>", false},
    {"mnuLogicalStyles(14)", K::Pair, "<PERSON>", "</PERSON>", false},
    {"mnuLogicalStyles(15)", K::Pair, "<SAMP>", "</SAMP>", false},
    {"mnuLogicalStyles(16)", K::Pair, "<STRONG>", "</STRONG>", false},
    {"mnuLogicalStyles(17)", K::Pair, "<VAR>", "</VAR>", false},
    // Format > Other HTML tags > Paragraph (item 0 is the Align submenu)
    {"mnuParagraphSub(1)", K::Pair, "<ADDRESS>", "</ADDRESS>", false},
    {"mnuParagraphSub(2)", K::Pair, "<BYLINE>", "</BYLINE>", false},
    {"mnuParagraphSub(3)", K::Pair, "<!--", "-->", false},
    {"mnuParagraphSub(4)", K::Pair, "<DIV>", "</DIV>", false},
    {"mnuParagraphSub(5)", K::Pair, "<LISTING>", "</LISTING>", false},
    {"mnuParagraphSub(6)", K::Pair, "<LIT>", "</LIT>", false},
    {"mnuParagraphSub(7)", K::Paragraph, "<P>", "</P>", false},
    {"mnuParagraphSub(8)", K::Pair, "<PRE>", "</PRE>", false},
    {"mnuParagraphSub(9)", K::Pair, "<SPAN>", "</SPAN>", false},
    // ... > Paragraph > Align (item 4 is a separator)
    {"mnuPAlignSub(0)", K::Align, "Left", "", false},
    {"mnuPAlignSub(1)", K::Align, "Center", "", false},
    {"mnuPAlignSub(2)", K::Align, "Right", "", false},
    {"mnuPAlignSub(3)", K::Align, "Justify", "", false},
    {"mnuPAlignSub(5)", K::Pair, "<BLOCKQUOTE>", "</BLOCKQUOTE>", false},
    // Format > Other HTML tags (item 0 is the Structure Tags submenu; item 5, FONT, opens the
    // text-format dialog)
    {"mnuOtherHTMLSub(1)", K::LineBreak, "<BR>", "", false},
    {"mnuOtherHTMLSub(2)", K::Pair, "<NOBR>", "</NOBR>", false},
    {"mnuOtherHTMLSub(3)", K::Single, "<WBR>", "", false},
    {"mnuOtherHTMLSub(4)", K::Single, "&nbsp;", "", true},
    // ... > Structure Tags
    {"mnuStructureTagsSub(0)", K::Pair, "<BANNER>", "</BANNER>", false},
    {"mnuStructureTagsSub(1)", K::Single, "<BASE>", "", false},
    {"mnuStructureTagsSub(2)", K::Pair, "<BODY>", "</BODY>", false},
    {"mnuStructureTagsSub(3)", K::Pair, "<HEAD>", "</HEAD>", false},
    {"mnuStructureTagsSub(4)", K::Pair, "<HTML>", "</HTML>", false},
    {"mnuStructureTagsSub(5)", K::Single, "<ISINDEX>", "", false},
    {"mnuStructureTagsSub(6)", K::Single, "<LINK HREF=\"\" REL=\"\">", "", false},
    {"mnuStructureTagsSub(7)", K::Single, "<NEXTID>", "", false},
    {"mnuStructureTagsSub(8)", K::Pair, "<TITLE>", "</TITLE>", false},
    // Insert > Table and Insert > List
    {"mnuTableTable", K::Pair, "<TABLE>", "</TABLE>", false},
    {"mnuTableData", K::Pair, "<TD>", "</TD>", false},
    {"mnuTableHeader", K::Pair, "<TH>", "</TH>", false},
    {"mnuTableRow", K::Pair, "<TR>", "</TR>", false},
    {"mnuListItem", K::Single, "<LI>", "", false},
    // Tools
    {"mnuRepeat", K::Repeat, "", "", false},
};
}

// The reference points at the file's static table, so it stays valid for the whole run and keeps
// menu order.
const QList<TagMenuCommand> &tagMenuCommands() { return kCommands; }

void InsertAlignment(const QString &word) {
    // Both flags count only at exactly 1, so any other stored value means lower case and a P pair
    // rather than DIV. The resulting pair goes through the normal pair insertion with keepCase
    // off.
    const QPair<QString, QString> tags = alignmentPair(word, settings().TagCaseUpper == 1, settings().DivAlignOn == 1);
    InsertTagPair(tags.first, tags.second, false);
}

void InsertLineBreak(const QString &tag) {
    // The tag itself passes through the insertion procedure with keepCase off.
    InsertHtmlAtCaret(tag, false);
    // The CR LF goes in through setSelText at the editor's current selection, not through the
    // insertion procedure, so it is neither case-adjusted nor remembered.
    if (settings().BRNewLineOn == 1)
        if (RichTextBox *editor = activeEditor())
            editor->setSelText(QStringLiteral("\r\n"));
}

void InsertParagraphTag() {
    // With the option on, the command behaves exactly like a Pair entry.
    if (settings().EndingPTagOn == 1) {
        InsertTagPair(QStringLiteral("<P>"), QStringLiteral("</P>"), false);
        return;
    }
    // The plain branch needs an editor; with no active page the command silently does nothing.
    RichTextBox *editor = activeEditor();
    if (!editor)
        return;
    // Collapsing the selection keeps the selected text in place, so selected "word" becomes
    // "<p>word" instead of being replaced.
    editor->setSelLength(0);
    // The case is chosen here because this branch bypasses the insertion procedures that would
    // otherwise lower the tag.
    editor->setSelText(settings().TagCaseUpper == 1 ? QStringLiteral("<P>") : QStringLiteral("<p>"));
}

void RepeatLastCommand() {
    // The pair as it was passed, so the tag case in force now applies.
    const ServiceState &s = services();
    // Nothing is checked first: whatever the service state holds, even an empty pair, is inserted
    // with keepCase off.
    InsertTagPair(s.LastOpenTag, s.LastCloseTag, false);
}

bool runTagMenuCommand(const QString &item) {
    // This is a linear, case-sensitive search, and the first entry whose name equals the item
    // wins. A name such as "mnuParagraphSub(0)" has no entry, falls through, and yields false.
    for (const TagMenuCommand &c : kCommands) {
        if (item != QLatin1String(c.item))
            continue;
        const QString open = QString::fromLatin1(c.open);
        // Every Kind is handled. Only Pair uses close, and Align passes open as its alignment
        // word.
        switch (c.kind) {
        case K::Pair: InsertTagPair(open, QString::fromLatin1(c.close), c.keepCase); break;
        case K::Single: InsertHtmlAtCaret(open, c.keepCase); break;
        case K::Align: InsertAlignment(open); break;
        case K::Paragraph: InsertParagraphTag(); break;
        case K::LineBreak: InsertLineBreak(open); break;
        case K::Repeat: RepeatLastCommand(); break;
        }
        // True means the name was a tag command, even if the insertion found no active page and
        // did nothing.
        return true;
    }
    return false;
}
