#pragma once
#include <array>
#include <cstring>

// Style flags by letter, in nesting order: B I U S T(T) C(ODE) E(M) K(BD) (SA)M(P) (STRON)G V(AR).
inline std::array<bool, 11> styles(const char *letters) {
    const char order[] = "BIUSTCEKMGV";
    std::array<bool, 11> s{};
    for (int i = 0; i < 11; ++i)
        s[size_t(i)] = strchr(letters, order[i]) != nullptr;
    return s;
}
