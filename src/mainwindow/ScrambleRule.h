#pragma once
#include <string>

// The rule that scrambles the Quick List's reference files, shared by the program and by the
// build tool that writes the files. No Qt, so the tool builds from this header alone.
//
// A run of printable codes twice the shift long: a byte in its lower half is raised by the
// shift, a byte in its upper half lowered by it, so applying the rule twice gives the byte back.
// Every byte outside the run passes unchanged.
namespace scramble_rule {
constexpr int kRunStart = 0x2B;  // '+'
constexpr int kShift = 39;       // the run ends at 0x78, 'x'
constexpr int kRunEnd = kRunStart + 2 * kShift - 1;

constexpr unsigned char scrambleByte(unsigned char b) {
    if (b < kRunStart || b > kRunEnd)
        return b;
    return static_cast<unsigned char>(b < kRunStart + kShift ? b + kShift : b - kShift);
}

inline std::string scrambleBytes(std::string bytes) {
    for (char &c : bytes)
        c = static_cast<char>(scrambleByte(static_cast<unsigned char>(c)));
    return bytes;
}
}  // namespace scramble_rule
