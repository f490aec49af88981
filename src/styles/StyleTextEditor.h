#pragma once
#include <QList>

#include "styles/StyleSheetText.h"

class RichTextBox;

// Applies changes of the page text to an editor one after the other through its selection, as
// plain text, so the rest of the page keeps its colours. An edit that would put back the text it
// replaces is left out, so the page is not taken for changed; the caret still ends after it.
void applyStyleTextEditsToEditor(RichTextBox *editor, const QList<StyleTextEdit> &edits);
