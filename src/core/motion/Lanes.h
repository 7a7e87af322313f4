#pragma once

#include <cstring>

namespace kinemor {

// The portable vector type of the kernels: L doubles in one value, by the vector extensions GCC
// and Clang share, which compile to the processor's own vector instructions where it has them
// (SSE2, AVX2, AVX-512F on x86-64, NEON on arm64) and to scalar code where it has not. An
// operation on two vectors is the scalar operation in every lane, rounded as IEEE rounds it, and
// the build forbids contraction, so a lane gives the bits of the scalar formula it stands for.
// Comparisons give a mask: all ones in a lane where they hold, all zeros elsewhere.
template <int L> struct LanesOf {
    static constexpr int Count = L;
    typedef double V __attribute__((vector_size(8 * L)));
    typedef long long Mask __attribute__((vector_size(8 * L)));
};

template <int L> using LaneValues = typename LanesOf<L>::V;
template <int L> using LaneMask = typename LanesOf<L>::Mask;

// The helpers have internal linkage: each file compiles them for its own instruction set, and a
// vector wider than that set's registers, passed by value among them, never meets code that was
// built another way and would pass it differently.

} // namespace kinemor
#if defined(__GNUC__) // and Clang
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace kinemor {

namespace {

// x in every lane.
template <int L> __attribute__((always_inline)) inline LaneValues<L> Splat(double x) {
    LaneValues<L> v;
    for (int l = 0; l < L; ++l)
        v[l] = x;
    return v;
}

// Loads and stores at any alignment.
template <int L> __attribute__((always_inline)) inline LaneValues<L> LoadLanes(const double* p) {
    LaneValues<L> v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <int L> __attribute__((always_inline)) inline void StoreLanes(double* p, LaneValues<L> v) {
    std::memcpy(p, &v, sizeof v);
}

// v where the mask is set, +0 elsewhere.
template <int L>
__attribute__((always_inline)) inline LaneValues<L> Keep(LaneMask<L> m, LaneValues<L> v) {
    return (LaneValues<L>)((LaneMask<L>)v & m);
}

// Four lanes as two halves of two: the form of a body's (X, Y, Z, 0) for a pass on two-lane units,
// whose registers hold two doubles. Each operation is the four lanes' own, so the bits are those of
// LaneValues<4>; kept as two values, the halves stay in registers, where a vector wider than the
// registers goes through memory whenever a scalar is spread over it.
struct Halves {
    LaneValues<2> Lo{}, Hi{};
    Halves() = default;
    Halves(LaneValues<2> lo, LaneValues<2> hi) : Lo(lo), Hi(hi) {}
    Halves(double x, double y, double z, double w) : Lo{x, y}, Hi{z, w} {}
    double operator[](int l) const { return l < 2 ? Lo[l] : Hi[l - 2]; }
};

__attribute__((always_inline)) inline Halves operator+(Halves a, Halves b) {
    return {a.Lo + b.Lo, a.Hi + b.Hi};
}
__attribute__((always_inline)) inline Halves operator-(Halves a, Halves b) {
    return {a.Lo - b.Lo, a.Hi - b.Hi};
}
__attribute__((always_inline)) inline Halves operator*(Halves a, Halves b) {
    return {a.Lo * b.Lo, a.Hi * b.Hi};
}
__attribute__((always_inline)) inline Halves operator*(Halves a, double s) {
    return {a.Lo * s, a.Hi * s};
}
__attribute__((always_inline)) inline Halves operator*(double s, Halves a) {
    return {s * a.Lo, s * a.Hi};
}
__attribute__((always_inline)) inline Halves operator/(Halves a, double s) {
    return {a.Lo / s, a.Hi / s};
}

} // namespace

} // namespace kinemor

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
