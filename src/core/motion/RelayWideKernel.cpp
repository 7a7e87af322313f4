// The relay passes (RelayPass.h) on eight lanes of AVX-512F, with the divider or with the
// exact division of the multiply-add units (ExactDivision.h).
#include "core/motion/KernelArch.h"
#include "core/motion/StepKernel.h"

#if KINEMOR_X86_KERNELS

// GCC 12 warns inside its own AVX-512 intrinsics, whose "undefined" source operand
// it takes for an uninitialized variable.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <cstdint>
#include <immintrin.h>

#include "core/model/Model.h"
#include "core/motion/BodyAdvance.h"
#include "core/motion/ExactDivision.h"
#include "core/motion/SceneColumns.h"

// Everything from here on is compiled for AVX-512F; what the headers above define keeps the
// instruction set of the whole program.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
#endif

#include "core/motion/RelayPass.h"

namespace {

struct Wide {
    static constexpr int Lanes = 8;
    using V = __m512d;
    using Mask = __mmask8;

    static V Zero() { return _mm512_setzero_pd(); }
    static V Set1(double v) { return _mm512_set1_pd(v); }
    static V Load(const double* p) { return _mm512_load_pd(p); }
    static V LoadU(const double* p) { return _mm512_loadu_pd(p); }
    static void Store(double* p, V v) { _mm512_store_pd(p, v); }
    static V Add(V a, V b) { return _mm512_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm512_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm512_mul_pd(a, b); }
    static V Negate(V a) {
        return _mm512_castsi512_pd(
            _mm512_xor_si512(_mm512_castpd_si512(a), _mm512_set1_epi64(INT64_MIN)));
    }
    static Mask Less(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    // b and not a.
    static Mask AndNot(Mask a, Mask b) { return static_cast<Mask>(b & ~a); }
    // v where the mask is set, +0 elsewhere.
    static V Keep(Mask m, V v) { return _mm512_maskz_mov_pd(m, v); }
    // The lanes from first on.
    static Mask From(int first) { return static_cast<Mask>(0xFFu << first); }
    // The lanes of the block at column j0 whose column lies in [lo, hi).
    static Mask Between(int j0, int lo, int hi) {
        const unsigned below = hi - j0 >= Lanes ? 0xFFu : (1u << (hi - j0)) - 1;
        const unsigned from = lo > j0 ? 0xFFu << (lo - j0) : 0xFFu;
        return static_cast<Mask>(below & from);
    }

    // (SX, SY, SZ, 0) of body b, read as the blocks that were written: a single value cannot
    // be read from a pending block store before it has left the processor.
    static __m256d SumOf(const RelayColumnsOf<Lanes>& c, int b) {
        const int k = RelayColumnsOf<Lanes>::Front + b;
        const __m512i lane = _mm512_set1_epi64(k % Lanes);
        const int block = k - k % Lanes;
        const __m256d x = _mm512_castpd512_pd256(_mm512_permutexvar_pd(lane, Load(c.SX + block)));
        const __m256d y = _mm512_castpd512_pd256(_mm512_permutexvar_pd(lane, Load(c.SY + block)));
        const __m256d z = _mm512_castpd512_pd256(_mm512_permutexvar_pd(lane, Load(c.SZ + block)));
        return _mm256_blend_pd(_mm256_blend_pd(x, y, 0x2),
                               _mm256_blend_pd(z, _mm256_setzero_pd(), 0x8), 0xC);
    }

    // Lane l of p in every lane.
    static V Broadcast(__m256d p, int l) {
        return _mm512_permutexvar_pd(_mm512_set1_epi64(l), _mm512_castpd256_pd512(p));
    }

    template <bool Exact, int K> static void Divide(const V (&a)[K], V b, V (&q)[K], Mask care) {
        if constexpr (Exact) {
            exact_division::Divide<K>(a, b, q, care);
        } else {
            for (int k = 0; k < K; ++k)
                q[k] = _mm512_div_pd(a[k], b);
        }
    }

    // Eight pair terms, one per lane of a, b, c, turned into eight vectors (a, b, c, 0), one
    // per pair, so that a single four-lane addition adds one pair's term to all three force
    // components.
    struct Pairs {
        __m256d P[Lanes];
    };
    static Pairs ByPair(V a, V b, V c) {
        const V zero = _mm512_setzero_pd();
        const V ab0 = _mm512_unpacklo_pd(a, b); // a0 b0 | a2 b2 | a4 b4 | a6 b6
        const V ab1 = _mm512_unpackhi_pd(a, b); // a1 b1 | a3 b3 | a5 b5 | a7 b7
        const V c0 = _mm512_unpacklo_pd(c, zero);
        const V c1 = _mm512_unpackhi_pd(c, zero);
        // Pairs l and l + 2 (low) or l + 4 and l + 6 (high), each as (a, b, c, 0).
        const __m512i low = _mm512_setr_epi64(0, 1, 8, 9, 2, 3, 10, 11);
        const __m512i high = _mm512_setr_epi64(4, 5, 12, 13, 6, 7, 14, 15);
        const V p02 = _mm512_permutex2var_pd(ab0, low, c0);
        const V p46 = _mm512_permutex2var_pd(ab0, high, c0);
        const V p13 = _mm512_permutex2var_pd(ab1, low, c1);
        const V p57 = _mm512_permutex2var_pd(ab1, high, c1);
        return {{_mm512_castpd512_pd256(p02), _mm512_castpd512_pd256(p13),
                 _mm512_extractf64x4_pd(p02, 1), _mm512_extractf64x4_pd(p13, 1),
                 _mm512_castpd512_pd256(p46), _mm512_castpd512_pd256(p57),
                 _mm512_extractf64x4_pd(p46, 1), _mm512_extractf64x4_pd(p57, 1)}};
    }

    // The sum f after the pairs of lanes first to 7, in their order: the attraction term,
    // then the Coulomb term, of each.
    template <bool WithCoulomb, bool Whole>
    __attribute__((always_inline)) static __m256d Chain(__m256d f, V gx, V gy, V gz, V ex, V ey,
                                                        V ez, int first) {
        const Pairs g = ByPair(gx, gy, gz);
        const Pairs e = WithCoulomb ? ByPair(ex, ey, ez) : g;
        const auto add = [&](int l) {
            f = _mm256_add_pd(f, g.P[l]);
            if constexpr (WithCoulomb) f = _mm256_add_pd(f, e.P[l]);
        };
        if constexpr (Whole) {
            for (int l = 0; l < Lanes; ++l)
                add(l);
            return f;
        }
        switch (first) {
        case 0:
            add(0);
            [[fallthrough]];
        case 1:
            add(1);
            [[fallthrough]];
        case 2:
            add(2);
            [[fallthrough]];
        case 3:
            add(3);
            [[fallthrough]];
        case 4:
            add(4);
            [[fallthrough]];
        case 5:
            add(5);
            [[fallthrough]];
        case 6:
            add(6);
            [[fallthrough]];
        default:
            add(7);
        }
        return f;
    }
};

using Columns = RelayColumnsOf<Wide::Lanes>;

template <bool Exact> struct RelayWide {
    static void Fill(Columns& c, const TObj* objs, int n, const TNature& nature) {
        FillRelayColumns(c, objs, n, nature);
    }
    template <bool WithCoulomb>
    static void Pass(TObj* objs, int n, const TNature& nature, Columns& c, double subDt) {
        RelayPass<Wide>::Pass<WithCoulomb, Exact>(objs, n, nature, c, subDt);
    }
};

} // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool RelayWideKernelAvailable() {
    // Also false where the system does not save the AVX-512 registers.
    return __builtin_cpu_supports("avx512f") != 0;
}

void RelayWidePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    RunPasses<Columns, RelayWide<false>>(objs, n, nature, subDt, steps);
}

void ExactRelayWidePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    RunPasses<Columns, RelayWide<true>>(objs, n, nature, subDt, steps);
}

#else

bool RelayWideKernelAvailable() {
    return false;
}

// Never called: the kernel is not available.
void RelayWidePasses(TObj*, int, const TNature&, double, int) {}
void ExactRelayWidePasses(TObj*, int, const TNature&, double, int) {}

#endif

bool ExactRelayWideKernelAvailable() {
    return RelayWideKernelAvailable();
}
