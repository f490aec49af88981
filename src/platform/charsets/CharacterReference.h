#pragma once
#include <QtGlobal>

// Writes the numeric character reference for `code` ("&#8594;", at most 10 bytes) at `d`, and
// gives the place after it: for writers that fill a buffer of their own.
inline char *putReference(char *d, char32_t code) {
    char digits[8];
    int m = 0;
    do {
        digits[m++] = char('0' + code % 10);
        code /= 10;
    } while (code);
    *d++ = '&';
    *d++ = '#';
    while (m)
        *d++ = digits[--m];
    *d++ = ';';
    return d;
}
