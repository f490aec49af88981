#pragma once

class MDIForm1;

// Connects the start box, the tip of the day, the About box and the templates dialog to the
// hooks that start-up and the menus call. Hooks a test has already filled are kept.
void installStartDialogs(MDIForm1 *frame);
