#pragma once

class Form2;
class SpellCheckControl;

// Checks the page's selection, or from the caret to the end when nothing is selected, word by
// word with `checker`, writes the corrections back into that range only and reports the counts.
// Safe when the window closes while the check waits for the user or yields.
void SpellCheck(Form2 *window, SpellCheckControl &checker);
// Tools > Spellcheck on the active page, with the checker spellCheckerFactory() makes.
void spellCheckActivePage();
