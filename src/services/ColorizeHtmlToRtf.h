#pragma once
#include <QString>

class LongWork;

// Turns an HTML snippet into a complete RTF document coloured by tag kind with the colour
// settings: tags, quoted values, text, comments, script blocks and server blocks.
// Returns the empty string when the user pressed Esc while it ran.
// `work`: the long work the colouring is part of; Esc typed into its page cancels it (an empty
// result), and nothing else does.
QString ColorizeHtmlToRtf(const QString &html, const LongWork *work = nullptr);

// Upper-cases the ASCII letters only, so every position in the result matches the original
// (a full Unicode conversion may change the length, e.g. the German sharp s).
QString asciiUpper(const QString &text);
