#pragma once

// A length of a dialog's design, given in twips, in pixels: the designs count 15 twips to a pixel.
inline int px(int twips) { return twips / 15; }
