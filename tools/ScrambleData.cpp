// Writes a Quick List reference file: reads the readable source and writes it scrambled (the
// rule is its own inverse, so the same tool turns a data file back into readable text).
// Usage: pelorin_scramble <input> <output>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "mainwindow/ScrambleRule.h"

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <input> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << scramble_rule::scrambleBytes(text);
    out.close();
    if (!out) {
        std::cerr << "cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
