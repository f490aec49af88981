#pragma once

class QWidget;

// Whether a document window holds a style sheet: its caption ends in ".css" (any letter case),
// or it is a new style sheet that has not been saved yet (its caption is still "Untitled:").

bool isStyleSheetWindow(const QWidget *window);
bool activeDocumentIsStyleSheet();
// Marks a new untitled window as a style sheet, so the style dialogs write rules into its text
// and never a HEAD or a STYLE block.
void markAsNewStyleSheet(QWidget *window);
