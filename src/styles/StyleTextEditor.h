#pragma once
#include <QList>

#include "styles/StyleSheetText.h"

class RichTextBox;

// Applies changes of the page text to an editor one after the other through its selection, as
// plain text, so the rest of the page keeps its colours.
void applyStyleTextEditsToEditor(RichTextBox *editor, const QList<StyleTextEdit> &edits);
