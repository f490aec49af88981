#pragma once
#include <QString>

// Writing HTML into the active document. Every procedure does nothing without an active document.

// formatAttribute in the configured tag case, for insertions made at the moment of the call;
// generators take the case as a parameter instead.
QString FormatAttribute(const QString &name, const QString &value);
// The same in the tag case given, for generators that take the case as a choice.
QString FormatAttribute(const QString &name, const QString &value, bool upperCase);
// Undo then cannot reach back before this point.
void EmptyUndoBuffer();
// Replaces the selection with a coloured snippet.
void InsertHtmlAtCaret(const QString &html, bool keepCase = false);
// Wraps the selection in a pair of tags, or puts the pair at the caret with the caret between.
void InsertTagPair(const QString &openTag, const QString &closeTag, bool keepCase = false);
// Edit Tag's result: `written` replaces the selected tag `selected` as it stands, in its own
// letter case; when the two are the same the page is left untouched.
void ReplaceEditedTag(const QString &selected, const QString &written);
// Head text into the HEAD, body text at the caret (or after the BODY tag). Empty texts are
// skipped. The strings come back as inserted (a new HEAD wraps the head text, and so on).
void InsertHtmlInPage(QString &headHtml, QString &bodyHtml);

// Folds tag and attribute names to lower case (or upper case), keeping attribute values, text,
// comments, server blocks and script or style content as written: file names and URLs are
// case-sensitive. Positions of the characters do not move.
QString foldTagCase(const QString &html, bool upperCase = false);
