/*
 * Keeps each line's character attributes as run-length lists, with an empty list meaning all
 * default. After reset() the lines exist only as a count until a change with attributes calls
 * materialise(), which makes that many empty lines; plain edits meanwhile just adjust the count.
 * replaceLines rebuilds an edited span from the first line's prefix, the inserted text and the old
 * last line's suffix, then cuts it into the new line lengths; setSpan overlays a segment's masked
 * bits. Both pass through store(), which stamps the line and keeps all-default lists empty.
 */
#include "platform/ColorRuns.h"

#include <algorithm>

namespace {
void push(AttrRuns &out, int length, quint32 attr) { appendRun(out, length, attr); }

int totalLength(const AttrRuns &runs) {
    int n = 0;
    for (const AttrRun &r : runs)
        n += r.length;
    return n;
}

// Appends characters [from, to) of a line's runs; an empty list stands for default attributes,
// and a range past the stored runs continues in the last attribute.
void pushSlice(AttrRuns &out, const AttrRuns &in, int from, int to) {
    if (to <= from)
        return;
    if (in.empty()) {
        push(out, to - from, 0);
        return;
    }
    int pos = 0;
    for (const AttrRun &r : in) {
        const int a = std::max(pos, from), b = std::min(pos + r.length, to);
        if (a < b)
            push(out, b - a, r.attr);
        pos += r.length;
        if (pos >= to)
            return;
    }
    // The runs ended before `to`, so the rest takes the last attribute; e.g. runs of length 3 and
    // 2 sliced over [0,8) end with 3 more characters of the second run's attribute.
    push(out, to - std::max(pos, from), in.back().attr);
}

// Reads consecutive characters out of a run list; past its end it yields default attributes.
class RunReader {
public:
    explicit RunReader(const AttrRuns &runs) : runs_(runs) {}
    void take(int length, AttrRuns &out) {
        while (length > 0) {
            if (index_ >= runs_.size()) {
                push(out, length, 0);
                return;
            }
            // n is capped by what is left of the current run; used_ keeps the offset within it
            // across calls, so each take() continues where the previous one stopped.
            const int n = std::min(length, runs_[index_].length - used_);
            push(out, n, runs_[index_].attr);
            length -= n;
            used_ += n;
            if (used_ == runs_[index_].length) {
                ++index_;
                used_ = 0;
            }
        }
    }

private:
    const AttrRuns &runs_;
    size_t index_ = 0;
    int used_ = 0;
};
}

const AttrRuns ColorRuns::noRuns_;

void ColorRuns::reset(int lineCount) {
    allDefault_ = true;
    // Swapping with an empty vector frees its capacity, which clear() would keep.
    std::vector<Line>().swap(lines_);
    lazyCount_ = std::max(0, lineCount);
}

void ColorRuns::materialise() {
    if (lazyCount_ < 0)
        return;
    lines_.resize(size_t(lazyCount_));
    lazyCount_ = -1;
}

quint32 ColorRuns::attrAt(int line, int offset) const {
    if (line < 0 || line >= lineCount())
        return 0;
    const AttrRuns &runs = this->runs(line);
    int pos = 0;
    for (const AttrRun &r : runs) {
        pos += r.length;
        if (offset < pos)
            return r.attr;
    }
    // An offset past every run takes the last run's attribute, as pushSlice does.
    return runs.empty() ? 0 : runs.back().attr;
}

void ColorRuns::slice(int line, int from, int to, AttrRuns &out) const {
    if (line >= 0 && line < lineCount())
        pushSlice(out, runs(line), from, to);
}

void ColorRuns::store(Line &line, AttrRuns &&runs, int stamp) {
    const bool allDefault = std::all_of(runs.begin(), runs.end(), [](const AttrRun &r) { return r.attr == 0; });
    if (allDefault) {
        AttrRuns().swap(line.runs);
    } else {
        line.runs = std::move(runs);
        allDefault_ = false;
    }
    line.stamp = stamp;
}

void ColorRuns::replaceLines(int first, int oldLast, int prefixLength, int insertedLength, quint32 insertedAttr,
                             int suffixLength, const std::vector<int> &newLengths) {
    // Only while lazy and inserting default text: the count changes by newLengths.size() minus the
    // replaced lines, e.g. replacing 1 line with 3 adds 2.
    if (lazyCount_ >= 0 && insertedAttr == 0) {  // plain text among default lines stays default
        lazyCount_ += int(newLengths.size()) - (oldLast - first + 1);
        return;
    }
    materialise();
    AttrRuns joined;
    const AttrRuns &head = lines_[size_t(first)].runs;
    pushSlice(joined, head, 0, prefixLength);
    push(joined, insertedLength, insertedAttr);
    const AttrRuns &tail = lines_[size_t(oldLast)].runs;
    // A tail line stored empty is all default, so its suffix needs no slicing; otherwise the
    // suffix is the last suffixLength characters of its runs.
    if (tail.empty())
        push(joined, suffixLength, 0);
    else {
        const int total = totalLength(tail);
        pushSlice(joined, tail, std::max(0, total - suffixLength), total);
    }

    // Resize the slot range first, so the vector moves its tail at most once.
    const size_t oldCount = size_t(oldLast - first + 1), newCount = newLengths.size();
    const auto at = lines_.begin() + first;
    if (newCount > oldCount)
        lines_.insert(at + std::ptrdiff_t(oldCount), newCount - oldCount, Line());
    else if (newCount < oldCount)
        lines_.erase(at + std::ptrdiff_t(newCount), at + std::ptrdiff_t(oldCount));

    const int stamp = nextStamp();
    // A single default run means every new line is all default.
    if (joined.size() == 1 && joined.front().attr == 0) {  // plain text: nothing to split
        for (size_t i = 0; i < newCount; ++i)
            store(lines_[size_t(first) + i], AttrRuns(), stamp);
        return;
    }
    RunReader reader(joined);
    for (size_t i = 0; i < newCount; ++i) {
        AttrRuns runs;
        reader.take(newLengths[i], runs);
        store(lines_[size_t(first) + i], std::move(runs), stamp);
    }
}

void ColorRuns::setSpan(int line, int lineLength, int offset, const AttrRuns &segment, quint32 mask, int stamp) {
    materialise();
    Line &l = lines_[size_t(line)];
    const int length = totalLength(segment);
    // end clips the segment to the line, so any part past lineLength is dropped.
    const int end = std::min(lineLength, offset + length);
    AttrRuns out;
    out.reserve(l.runs.size() + segment.size() + 2);
    pushSlice(out, l.runs, 0, offset);
    if (mask == kAllBits || l.runs.empty()) {
        // Nothing of the old attributes survives (or they are all default): copy the segment.
        int pos = offset;
        for (const AttrRun &r : segment) {
            const int n = std::min(r.length, end - pos);
            if (n <= 0)
                break;
            push(out, n, r.attr & mask);
            pos += n;
        }
    } else {
        AttrRuns old;
        pushSlice(old, l.runs, offset, end);
        RunReader oldReader(old);
        int pos = offset;
        for (const AttrRun &r : segment) {
            int left = std::min(r.length, end - pos);
            if (left <= 0)
                break;
            pos += left;
            AttrRuns piece;
            oldReader.take(left, piece);
            // Each piece of old attributes under this segment run keeps its bits outside mask and
            // takes the segment's bits inside it.
            for (const AttrRun &p : piece)
                push(out, p.length, (p.attr & ~mask) | (r.attr & mask));
        }
    }
    pushSlice(out, l.runs, end, lineLength);
    store(l, std::move(out), stamp);
}
