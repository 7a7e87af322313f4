#include "core/motion/KernelArch.h"
#include "core/motion/StepKernel.h"

#if KINEMOR_X86_KERNELS

// GCC 12 warns inside its own AVX-512 intrinsics, whose "undefined" source operand
// it takes for an uninitialized variable.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <bit>
#include <cstdint>
#include <immintrin.h>

#include "core/model/Model.h"
#include "core/motion/BodyAdvance.h"
#include "core/motion/ExactDivision.h"
#include "core/motion/SceneColumns.h"

// The eight-lane kernel holds to the rules of the four-lane one: each lane does the
// same IEEE operations, in the same order, as Move does for its j (a quotient,
// product or difference in a lane is the scalar one); each body's force sum adds its
// terms one j after another, in j order; a pair the reference skips is not added.
// Bodies move in place one after another, so body i sees bodies 1 to i-1 moved.
//
// With the divider fed eight lanes at a time, what bounds a pass next is the chain of
// dependent additions of the force sums. The order of the terms of one sum is fixed,
// but two sums need not wait for each other: the terms of body i+1 for the bodies
// before i only need bodies that have moved already. So while body i adds its last
// terms (from the block of the body that moved just before it to the last body), the
// sum of body i+1 over the whole blocks of eight bodies that have moved runs beside
// it, block for block, and body i+1 takes it up where it stopped. Each sum is still
// the same chain of additions, in j order; no block is computed twice.
//
// The pass is written once for both ways of taking the pair term's quotients: the divider,
// or the multiply-add units (the exact kernel, ExactDivision.h), whose quotients are the
// divider's bits. The kernel is compiled for AVX-512F alone, which has the fused
// multiply-adds of the division routine; the build forbids contraction, so those are the
// only ones. In the exact pass the two chains of blocks above, the tail of body i and the
// head of body i+1, are what keeps the multiply-add units busy where the long dependent
// chain of one block's Newton steps would leave them idle.

namespace {

constexpr int Lanes = 8;
using WideColumns = SceneColumnsOf<Lanes>;

// The body whose force is summed, in every lane.
struct Mover {
    __m512d X, Y, Z, Mass, Charge;
};

// Read from the record, not the columns: the column block of a body is rewritten when
// the body before it moves, and a load from it would wait for that, holding up every
// term of the body instead of only those with the body that moved.
__attribute__((target("avx512f"))) inline Mover MoverOf(const TObj& body) {
    return {_mm512_set1_pd(body.Pos.X), _mm512_set1_pd(body.Pos.Y), _mm512_set1_pd(body.Pos.Z),
            _mm512_set1_pd(body.Mass), _mm512_set1_pd(body.Charge)};
}

// Eight pair terms, one per lane of a, b, c, turned into eight vectors (a, b, c, 0),
// one per pair, so that a single four-lane addition adds one pair's term to all three
// force components.
struct Terms {
    __m256d Pair[Lanes];
};

__attribute__((target("avx512f"))) inline Terms ByPair(__m512d a, __m512d b, __m512d c) {
    const __m512d zero = _mm512_setzero_pd();
    const __m512d ab0 = _mm512_unpacklo_pd(a, b); // a0 b0 | a2 b2 | a4 b4 | a6 b6
    const __m512d ab1 = _mm512_unpackhi_pd(a, b); // a1 b1 | a3 b3 | a5 b5 | a7 b7
    const __m512d c0 = _mm512_unpacklo_pd(c, zero);
    const __m512d c1 = _mm512_unpackhi_pd(c, zero);
    // Pairs l and l + 2 (low) or l + 4 and l + 6 (high), each as (a, b, c, 0).
    const __m512i low = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
    const __m512i high = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
    const __m512d p02 = _mm512_permutex2var_pd(ab0, low, c0);
    const __m512d p46 = _mm512_permutex2var_pd(ab0, high, c0);
    const __m512d p13 = _mm512_permutex2var_pd(ab1, low, c1);
    const __m512d p57 = _mm512_permutex2var_pd(ab1, high, c1);
    return {{_mm512_castpd512_pd256(p02), _mm512_castpd512_pd256(p13),
             _mm512_extractf64x4_pd(p02, 1), _mm512_extractf64x4_pd(p13, 1),
             _mm512_castpd512_pd256(p46), _mm512_castpd512_pd256(p57),
             _mm512_extractf64x4_pd(p46, 1), _mm512_extractf64x4_pd(p57, 1)}};
}

// The force sum after pair l: the attraction term, then the Coulomb term.
template <bool WithCoulomb>
__attribute__((target("avx512f"))) inline __m256d AddPair(__m256d f, const Terms& g, const Terms& e,
                                                          int l) {
    f = _mm256_add_pd(f, g.Pair[l]);
    if constexpr (WithCoulomb) f = _mm256_add_pd(f, e.Pair[l]);
    return f;
}

// q[k] = a[k] / b, lane by lane, in the lanes of care: by the divider, or (Exact) from the
// multiply-add units, with the same bits.
template <bool Exact, int K>
__attribute__((target("avx512f"))) inline void Divide(const __m512d (&a)[K], __m512d b,
                                                      __m512d (&q)[K], __mmask8 care) {
    if constexpr (Exact) {
        exact_division::Divide<K>(a, b, q, care);
    } else {
        for (int k = 0; k < K; ++k)
            q[k] = _mm512_div_pd(a[k], b);
    }
}

// The force sum of body b after the pairs with the bodies of the block of columns j0 to
// j0 + 7 whose bit is set in range, in the order of j. Always inlined: the exact pass
// needs the blocks of both chains in one stretch of code for the processor to overlap them.
template <bool WithCoulomb, bool Exact>
__attribute__((target("avx512f"), always_inline)) inline __m256d
SumBlock(__m256d f, const WideColumns& c, const Mover& b, int j0, unsigned range) {
    const __m512d dx = _mm512_sub_pd(_mm512_load_pd(c.X + j0), b.X);
    const __m512d dy = _mm512_sub_pd(_mm512_load_pd(c.Y + j0), b.Y);
    const __m512d dz = _mm512_sub_pd(_mm512_load_pd(c.Z + j0), b.Z);
    const __m512d s = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy)),
                                    _mm512_mul_pd(dz, dz));
    // Ordered: a NaN distance is not below the cut-off, as in the reference.
    const unsigned near =
        static_cast<unsigned>(_mm512_cmp_pd_mask(s, _mm512_set1_pd(PairCutOff), _CMP_LT_OQ));
    const unsigned add = range & ~near & 0xFFu;
    const __mmask8 care = static_cast<__mmask8>(add);

    const __m512d q = _mm512_mul_pd(s, s);
    __m512d u[3];
    Divide<Exact, 3>({dx, dy, dz}, q, u, care);
    // Both numerators over s at once, so that they share the reciprocal of s.
    constexpr int OverS = WithCoulomb ? 2 : 1;
    __m512d over[OverS];
    const __m512d gm = _mm512_mul_pd(_mm512_load_pd(c.GM + j0), b.Mass);
    if constexpr (WithCoulomb)
        Divide<Exact, 2>({gm, _mm512_mul_pd(_mm512_load_pd(c.KQ + j0), b.Charge)}, s, over, care);
    else
        Divide<Exact, 1>({gm}, s, over, care);
    const __m512d gx = _mm512_mul_pd(over[0], u[0]);
    const __m512d gy = _mm512_mul_pd(over[0], u[1]);
    const __m512d gz = _mm512_mul_pd(over[0], u[2]);
    __m512d ex = gx, ey = gy, ez = gz;
    if constexpr (WithCoulomb) {
        // -(K × Qj × Qi / s): the negation flips the sign bit, as the scalar one does.
        const __m512d fc = _mm512_castsi512_pd(
            _mm512_xor_si512(_mm512_castpd_si512(over[OverS - 1]), _mm512_set1_epi64(INT64_MIN)));
        ex = _mm512_mul_pd(fc, u[0]);
        ey = _mm512_mul_pd(fc, u[1]);
        ez = _mm512_mul_pd(fc, u[2]);
    }

    // The sum goes on one pair after another, in the order of j.
    if (add == 0xFFu) {
        const Terms g = ByPair(gx, gy, gz);
        const Terms e = WithCoulomb ? ByPair(ex, ey, ez) : g;
#pragma GCC unroll 8
        for (int l = 0; l < Lanes; ++l)
            f = AddPair<WithCoulomb>(f, g, e, l);
        return f;
    }
    // Some pairs add nothing at all: the pairs that count are moved, in their order, to
    // the first lanes, and only those are added.
    const Terms g = ByPair(_mm512_maskz_compress_pd(care, gx), _mm512_maskz_compress_pd(care, gy),
                           _mm512_maskz_compress_pd(care, gz));
    const Terms e =
        WithCoulomb ? ByPair(_mm512_maskz_compress_pd(care, ex), _mm512_maskz_compress_pd(care, ey),
                             _mm512_maskz_compress_pd(care, ez))
                    : g;
    const int count = std::popcount(add);
    for (int l = 0; l < count; ++l)
        f = AddPair<WithCoulomb>(f, g, e, l);
    return f;
}

// The lanes of the block at column j0 that lie below hi, less the column skip.
inline unsigned Range(int j0, int hi, int skip) {
    unsigned m = 0xFFu;
    if (hi < j0 + Lanes) m = (1u << (hi - j0)) - 1;
    if (unsigned(skip - j0) < unsigned(Lanes)) m &= ~(1u << (skip - j0));
    return m;
}

// Writes value into one lane of a block of eight, as one block store: the next body
// loads that block at once, and a block load cannot be served from a pending one-value
// store.
__attribute__((target("avx512f"))) inline void PutLane(double* block, __mmask8 lane, double value) {
    _mm512_store_pd(block, _mm512_mask_mov_pd(_mm512_load_pd(block), lane, _mm512_set1_pd(value)));
}

// One pass over all bodies: one sub-step each, in place.
template <bool WithCoulomb, bool Exact>
__attribute__((target("avx512f"))) void WidePass(TObj* objs, int n, const TNature& nature,
                                                 WideColumns& c, double subDt) {
    // The sum of the body up next over whole blocks of bodies that had moved when the
    // previous body began.
    __m256d head = _mm256_setzero_pd();
    for (int self = 0; self < n; ++self) {
        TObj& body = objs[self + 1];
        const Mover me = MoverOf(body);
        // This body's sum goes on from its head with the block of the body that moved
        // last (the first body has no head), up to the last body: columns [lo, n), less
        // its own.
        __m256d f = head;
        const int lo = self > 0 ? (self - 1) - (self - 1) % Lanes : 0;
        int tail = lo;
        // The next body's head: the whole blocks of bodies that have moved.
        const bool next = self + 1 < n;
        const int headEnd = next ? self - self % Lanes : 0;
        const Mover after = next ? MoverOf(objs[self + 2]) : me;
        __m256d h = _mm256_setzero_pd();
        int j0 = 0;
        for (; tail < n && j0 < headEnd; tail += Lanes, j0 += Lanes) {
            f = SumBlock<WithCoulomb, Exact>(f, c, me, tail, Range(tail, n, self));
            h = SumBlock<WithCoulomb, Exact>(h, c, after, j0, 0xFFu);
        }
        for (; tail < n; tail += Lanes)
            f = SumBlock<WithCoulomb, Exact>(f, c, me, tail, Range(tail, n, self));
        for (; j0 < headEnd; j0 += Lanes)
            h = SumBlock<WithCoulomb, Exact>(h, c, after, j0, 0xFFu);
        head = h;

        body.NewV = body.V;
        const __m128d fxy = _mm256_castpd256_pd128(f);
        AdvanceBody(objs, n, self + 1, _mm_cvtsd_f64(fxy), _mm_cvtsd_f64(_mm_unpackhi_pd(fxy, fxy)),
                    _mm_cvtsd_f64(_mm256_extractf128_pd(f, 1)), subDt, nature);
        const int block = self - self % Lanes;
        const __mmask8 lane = static_cast<__mmask8>(1u << (self % Lanes));
        PutLane(c.X + block, lane, body.Pos.X);
        PutLane(c.Y + block, lane, body.Pos.Y);
        PutLane(c.Z + block, lane, body.Pos.Z);
    }
}

template <bool Exact> struct WideKernel {
    static void Fill(WideColumns& c, const TObj* objs, int n, const TNature& nature) {
        FillColumns(c, objs, n, nature);
    }
    template <bool WithCoulomb>
    static void Pass(TObj* objs, int n, const TNature& nature, WideColumns& c, double subDt) {
        WidePass<WithCoulomb, Exact>(objs, n, nature, c, subDt);
    }
};

} // namespace

bool WideKernelAvailable() {
    // Also false where the system does not save the AVX-512 registers.
    return __builtin_cpu_supports("avx512f") != 0;
}

void WidePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    RunPasses<WideColumns, WideKernel<false>>(objs, n, nature, subDt, steps);
}

bool ExactWideKernelAvailable() {
    return WideKernelAvailable();
}

void ExactWidePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    RunPasses<WideColumns, WideKernel<true>>(objs, n, nature, subDt, steps);
}

#endif // KINEMOR_X86_KERNELS
