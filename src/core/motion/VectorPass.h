#pragma once

// The four-lane vector pass, shared by VectorKernel.cpp and ExactVectorKernel.cpp. The file that
// includes this header selects the instruction set for all that follows it; everything here has
// internal linkage, so that each instruction set keeps its own copy.

#include "core/motion/KernelArch.h"

#if KINEMOR_X86_KERNELS

#include <immintrin.h>

#include "core/motion/BodyAdvance.h"
#include "core/motion/ExactDivision.h"
#include "core/motion/SceneColumns.h"

namespace kinemor {

// The vector kernel computes, for body i, the pair terms of four bodies j at once:
// each lane does the same IEEE operations, in the same order, as Move does for its j
// (a quotient, product or difference in a lane is the scalar one). What must
// stay scalar is the force sum: its terms are added one j after another, in j order,
// exactly as the reference adds them, and a pair the reference skips adds nothing.
// Bodies still move in place one after another, so body i sees bodies 1 to i-1 moved.
//
// The pass is written once for both ways of taking the pair term's quotients: the divider
// (VectorKernel.cpp, compiled for AVX2 alone), or the multiply-add units (ExactVectorKernel.cpp,
// for AVX2 and FMA; ExactDivision.h), whose quotients are the divider's bits. The build forbids
// contraction, so the only fused multiply-adds are the division routine's own. In the exact pass
// the blocks of one body do not depend on one another until their terms are added, so the processor
// runs the Newton steps of several blocks at once.

namespace {

constexpr int Lanes = 4;
constexpr int Columns = SceneColumnsOf<Lanes>::Count;

struct SceneColumns : SceneColumnsOf<Lanes> {
    // Per block of four columns, the lanes whose pair the reference skips whatever the
    // distance: columns past the last body, and (set while it moves) the moving body
    // itself. The test is on the index, so it holds where a position is not a number.
    unsigned IndexSkip[Columns / Lanes];
};

// Four pair terms, one per lane of a, b, c, turned into four vectors (a, b, c, 0),
// one per pair, so that a single vector addition adds one pair's term to all three
// force components.
struct Terms {
    __m256d Pair[Lanes];
};

inline Terms ByPair(__m256d a, __m256d b, __m256d c) {
    const __m256d zero = _mm256_setzero_pd();
    const __m256d ab02 = _mm256_unpacklo_pd(a, b); // a0 b0 a2 b2
    const __m256d ab13 = _mm256_unpackhi_pd(a, b); // a1 b1 a3 b3
    const __m256d c02 = _mm256_unpacklo_pd(c, zero);
    const __m256d c13 = _mm256_unpackhi_pd(c, zero);
    return {{_mm256_permute2f128_pd(ab02, c02, 0x20), _mm256_permute2f128_pd(ab13, c13, 0x20),
             _mm256_permute2f128_pd(ab02, c02, 0x31), _mm256_permute2f128_pd(ab13, c13, 0x31)}};
}

// The force sum after pair l: the attraction term, then the Coulomb term.
template <bool WithCoulomb>
inline __m256d AddPair(__m256d f, const Terms& g, const Terms& e, int l) {
    f = _mm256_add_pd(f, g.Pair[l]);
    if constexpr (WithCoulomb) f = _mm256_add_pd(f, e.Pair[l]);
    return f;
}

// Writes value into the lane of a block of four that lane selects, as one block store.
inline void PutLane(double* block, __m256d lane, double value) {
    _mm256_store_pd(block, _mm256_blendv_pd(_mm256_load_pd(block), _mm256_set1_pd(value), lane));
}

// q[k] = a[k] / b, lane by lane, in the lanes of care (of four): by the divider, or
// (Exact) from the multiply-add units, with the same bits.
template <bool Exact, int K>
inline void Divide(const __m256d (&a)[K], __m256d b, __m256d (&q)[K], unsigned care) {
    if constexpr (Exact) {
        exact_division::Divide<K>(a, b, q, care);
    } else {
        for (int k = 0; k < K; ++k)
            q[k] = _mm256_div_pd(a[k], b);
    }
}

// One pass over all bodies: one sub-step each, in place.
template <bool WithCoulomb, bool Exact>
inline void VectorPass(TObj* objs, int n, const TNature& nature, SceneColumns& c, double subDt) {
    const int blocks = (n + Lanes - 1) / Lanes;
    const __m256d cutOff = _mm256_set1_pd(PairCutOff);
    const __m256d signBit = _mm256_set1_pd(-0.0);

    for (int i = 1; i <= n; ++i) {
        TObj& body = objs[i];
        const int self = i - 1;
        const unsigned selfBit = 1u << (self % Lanes);
        c.IndexSkip[self / Lanes] |= selfBit;

        const __m256d xi = _mm256_set1_pd(c.X[self]);
        const __m256d yi = _mm256_set1_pd(c.Y[self]);
        const __m256d zi = _mm256_set1_pd(c.Z[self]);
        const __m256d mi = _mm256_set1_pd(body.Mass);
        const __m256d qi = _mm256_set1_pd(body.Charge);

        // (fx, fy, fz, unused): lane by lane the reference's three sums.
        __m256d f = _mm256_setzero_pd();
        body.NewV = body.V;

        for (int b = 0; b < blocks; ++b) {
            const int j0 = b * Lanes;
            const __m256d dx = _mm256_sub_pd(_mm256_load_pd(c.X + j0), xi);
            const __m256d dy = _mm256_sub_pd(_mm256_load_pd(c.Y + j0), yi);
            const __m256d dz = _mm256_sub_pd(_mm256_load_pd(c.Z + j0), zi);
            const __m256d s = _mm256_add_pd(
                _mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)), _mm256_mul_pd(dz, dz));
            // Ordered: a NaN distance is not below the cut-off, as in the reference.
            const unsigned skip =
                static_cast<unsigned>(_mm256_movemask_pd(_mm256_cmp_pd(s, cutOff, _CMP_LT_OQ))) |
                c.IndexSkip[b];

            const unsigned care = ~skip & 0xFu;
            const __m256d q = _mm256_mul_pd(s, s);
            __m256d u[3];
            Divide<Exact, 3>({dx, dy, dz}, q, u, care);
            // Both numerators over s at once, so that they share the reciprocal of s.
            constexpr int OverS = WithCoulomb ? 2 : 1;
            __m256d over[OverS];
            const __m256d gm = _mm256_mul_pd(_mm256_load_pd(c.GM + j0), mi);
            if constexpr (WithCoulomb)
                Divide<Exact, 2>({gm, _mm256_mul_pd(_mm256_load_pd(c.KQ + j0), qi)}, s, over, care);
            else
                Divide<Exact, 1>({gm}, s, over, care);
            const __m256d fg = over[0];
            const Terms g =
                ByPair(_mm256_mul_pd(fg, u[0]), _mm256_mul_pd(fg, u[1]), _mm256_mul_pd(fg, u[2]));
            Terms e{};
            if constexpr (WithCoulomb) {
                // -(K × Qj × Qi / s): the negation flips the sign bit, as the scalar one does.
                const __m256d fc = _mm256_xor_pd(over[OverS - 1], signBit);
                e = ByPair(_mm256_mul_pd(fc, u[0]), _mm256_mul_pd(fc, u[1]),
                           _mm256_mul_pd(fc, u[2]));
            }

            // The sums go on one pair after another, in the order of j; a skipped pair
            // adds nothing at all.
            if (skip == 0) {
                f = AddPair<WithCoulomb>(f, g, e, 0);
                f = AddPair<WithCoulomb>(f, g, e, 1);
                f = AddPair<WithCoulomb>(f, g, e, 2);
                f = AddPair<WithCoulomb>(f, g, e, 3);
            } else {
                if (!(skip & 1u)) f = AddPair<WithCoulomb>(f, g, e, 0);
                if (!(skip & 2u)) f = AddPair<WithCoulomb>(f, g, e, 1);
                if (!(skip & 4u)) f = AddPair<WithCoulomb>(f, g, e, 2);
                if (!(skip & 8u)) f = AddPair<WithCoulomb>(f, g, e, 3);
            }
        }
        c.IndexSkip[self / Lanes] &= ~selfBit;

        const __m128d fxy = _mm256_castpd256_pd128(f);
        AdvanceBody(objs, n, i, _mm_cvtsd_f64(fxy), _mm_cvtsd_f64(_mm_unpackhi_pd(fxy, fxy)),
                    _mm_cvtsd_f64(_mm256_extractf128_pd(f, 1)), subDt, nature);
        // The moved position goes back into its column as a whole block: the next body
        // loads that block at once, and a block load cannot be served from a pending
        // one-value store.
        const int j0 = self - self % Lanes;
        const __m256d lane = _mm256_castsi256_pd(
            _mm256_cmpeq_epi64(_mm256_set1_epi64x(self % Lanes), _mm256_setr_epi64x(0, 1, 2, 3)));
        PutLane(c.X + j0, lane, body.Pos.X);
        PutLane(c.Y + j0, lane, body.Pos.Y);
        PutLane(c.Z + j0, lane, body.Pos.Z);
    }
}

template <bool Exact> struct VectorKernel {
    static void Fill(SceneColumns& c, const TObj* objs, int n, const TNature& nature) {
        FillColumns(c, objs, n, nature);
        for (unsigned& skip : c.IndexSkip)
            skip = 0;
        if (n > 0) {
            const int last = (n - 1) / Lanes;
            c.IndexSkip[last] = (0xFu << (n - last * Lanes)) & 0xFu;
        }
    }
    template <bool WithCoulomb>
    static void Pass(TObj* objs, int n, const TNature& nature, SceneColumns& c, double subDt) {
        VectorPass<WithCoulomb, Exact>(objs, n, nature, c, subDt);
    }
};

} // namespace

} // namespace kinemor

#endif // KINEMOR_X86_KERNELS
