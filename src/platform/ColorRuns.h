#pragma once
#include <QtGlobal>

#include <vector>

// The program's colour for plain text (black).
constexpr qint32 kDefaultTextColor = 0;

// Character attributes of an editor's text, kept beside the document instead of in it: one
// list of runs per block. Colouring a page therefore never touches the document (no undo
// steps, no change events, no per-character formats to lay out) and only the blocks on screen
// are ever turned into display formats.
//
// A line's runs cover the block's characters including its closing separator, so the colour
// of a line break is kept like any other character's. An empty list means "all default".
struct AttrRun {
    int length;
    quint32 attr;  // colour in the low 24 bits (red lowest), kBoldBit for bold
};
using AttrRuns = std::vector<AttrRun>;

// Appends a run, joining it to the last one when the attributes match.
inline void appendRun(AttrRuns &runs, int length, quint32 attr) {
    if (length <= 0)
        return;
    if (!runs.empty() && runs.back().attr == attr)
        runs.back().length += length;
    else
        runs.push_back({length, attr});
}

class ColorRuns {
public:
    static constexpr quint32 kColorMask = 0xFFFFFFu;
    static constexpr quint32 kBoldBit = 1u << 24;
    static constexpr quint32 kAllBits = kColorMask | kBoldBit;

    // Forgets every attribute: lineCount lines, all default.
    void reset(int lineCount);
    int lineCount() const { return lazyCount_ >= 0 ? lazyCount_ : int(lines_.size()); }
    // True while no character has had anything but default attributes since the last reset.
    bool allDefault() const { return allDefault_; }
    const AttrRuns &runs(int line) const { return lazyCount_ >= 0 ? noRuns_ : lines_[size_t(line)].runs; }
    // Changes whenever the line's runs change; never 0 once changed, never reused.
    int stamp(int line) const { return lazyCount_ >= 0 ? 0 : lines_[size_t(line)].stamp; }

    // Attribute of one character of a line (an offset past the runs gives the last one).
    quint32 attrAt(int line, int offset) const;
    // Appends the runs of characters [from, to) of a line.
    void slice(int line, int from, int to, AttrRuns &out) const;

    // Text was replaced: old lines [first, oldLast] become newLengths.size() lines. The first
    // prefixLength characters keep the old first line's attributes, the last suffixLength the
    // old last line's; the insertedLength characters between take insertedAttr.
    void replaceLines(int first, int oldLast, int prefixLength, int insertedLength, quint32 insertedAttr,
                      int suffixLength, const std::vector<int> &newLengths);

    // Sets the bits of `mask` over segment's characters, starting at offset in a line that holds
    // lineLength characters. Lines changed in one batch may share a stamp (see nextStamp).
    void setSpan(int line, int lineLength, int offset, const AttrRuns &segment, quint32 mask, int stamp);
    int nextStamp() { return ++lastStamp_; }

private:
    struct Line {
        AttrRuns runs;
        int stamp = 0;
    };
    void store(Line &line, AttrRuns &&runs, int stamp);
    // Lines whose attributes are all default are only counted until one gets another: a page
    // being loaded (some hundred thousand lines) then holds no list per line beside its text.
    void materialise();
    std::vector<Line> lines_;
    int lazyCount_ = 0;  // the line count while no line is held, else -1
    static const AttrRuns noRuns_;
    int lastStamp_ = 0;
    bool allDefault_ = true;
};
