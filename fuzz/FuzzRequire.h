#pragma once
#include <cstdio>
#include <cstdlib>

// A stop that libFuzzer reports as a crash with the input that caused it. Plain C++, for the
// targets that link no Qt too.
#define FUZZ_REQUIRE(condition)                                                                  \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: requirement failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)
