#pragma once

// Makes Enter in a dialog's editable list box (addresses, file names, fonts, colours) act as it
// does in the dialog's other boxes: it presses the default button, if the dialog has one, and
// leaves the box's text alone. Left to itself the box takes Enter for its own list: it accepts an
// inline completion or picks an entry, and the dialog never sees the key. Call once; later calls do
// nothing.
void installDialogEnterKey();
