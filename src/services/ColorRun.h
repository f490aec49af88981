#pragma once
#include <QtGlobal>

// One coloured stretch of an editor's text, in editor positions (a line break counts two).
struct ColorRun {
    int start = 0;
    int length = 0;
    qint32 color = 0;
    bool bold = false;
    bool operator==(const ColorRun &o) const {
        return start == o.start && length == o.length && color == o.color && bold == o.bold;
    }
};
