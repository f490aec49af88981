#pragma once
#include <algorithm>
#include <benchmark/benchmark.h>
#include <string>

// The waits for an answer to Esc in one benchmark, reported as counters: how many, mean, worst.
struct EscWaits {
    double worstMs = 0, totalMs = 0, count = 0;
    void add(double ms) {
        worstMs = std::max(worstMs, ms);
        totalMs += ms;
        ++count;
    }
    void report(benchmark::State &state, const std::string &prefix = std::string()) const {
        state.counters[prefix + "n"] = count;
        state.counters[prefix + "mean_ms"] = count ? totalMs / count : 0;
        state.counters[prefix + "worst_ms"] = worstMs;
    }
};
