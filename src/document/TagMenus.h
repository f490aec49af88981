#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include "dialogs/text/ParagraphHtml.h"

// The document window's tag commands: the Format menu's "Other HTML tags" branch, the Insert
// menu's List Item and table tags, and Tools > Repeat Last Command. Each puts fixed tags into
// the active page without asking anything.

struct TagMenuCommand {
    enum Kind {
        Pair,       // InsertTagPair(open, close)
        Single,     // InsertHtmlAtCaret(open)
        Align,      // the alignment pair for the word in `open` (DIV or P by DivAlignOn)
        Paragraph,  // a P pair, or a lone P tag typed in plain (by EndingPTagOn)
        LineBreak,  // the single `open`, then a line break when BRNewLineOn is 1
        Repeat,     // the last pair given to InsertTagPair
    };
    const char *item;  // the menu item's objectName
    Kind kind;
    const char *open;
    const char *close;
    bool keepCase;
};

// Every tag command, in menu order. Submenu heads and separators of the item groups have no
// entry and do nothing.
const QList<TagMenuCommand> &tagMenuCommands();
// Runs the command of a menu item; false when the name is no tag command.
bool runTagMenuCommand(const QString &item);

// Inserts the pair for an alignment word.
void InsertAlignment(const QString &word);
// A line-break tag, then CR LF typed in plain when BRNewLineOn is 1.
void InsertLineBreak(const QString &tag);
// The Paragraph item: a P pair when EndingPTagOn is 1, else a plain opening P tag at the start
// of the selection (uncoloured, not remembered for Repeat).
void InsertParagraphTag();
// Inserts the remembered pair again.
void RepeatLastCommand();
