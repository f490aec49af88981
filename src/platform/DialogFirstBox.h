#pragma once

// Makes the box that has the keyboard as a dialog opens behave as when Tab moves into it: a
// one-line box, spin box or editable list box holding a value (a default, or what Edit Tag read
// from the tag) has it all selected, so what the user types first replaces it. Left to itself, a
// box that gets the keyboard because it comes first, or because the dialog put it there, keeps
// the caret at its start and typing lands in front of the value ("1" becomes "51"). A multi-line
// box keeps its caret where the dialog put it, as Tab leaves it. Call once; later calls do nothing.
void installDialogFirstBox();
