// The relay passes (RelayPass.h) on four lanes of AVX2, with the divider or with the exact
// division of the multiply-add units (ExactDivision.h). Both are compiled for AVX2 and FMA,
// and run only where the processor has both; the build forbids contraction, so the only
// fused multiply-adds are the division routine's own.
#include "core/motion/KernelArch.h"
#include "core/motion/StepKernel.h"

#if KINEMOR_X86_KERNELS

#include <immintrin.h>

#include "core/model/Model.h"
#include "core/motion/BodyAdvance.h"
#include "core/motion/ExactDivision.h"
#include "core/motion/SceneColumns.h"

// Everything from here on is compiled for AVX2 and FMA; what the headers above define keeps
// the instruction set of the whole program.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif

#include "core/motion/RelayPass.h"

namespace {

struct Four {
    static constexpr int Lanes = 4;
    using V = __m256d;
    using Mask = __m256d; // all ones in the lanes that are set

    static V Zero() { return _mm256_setzero_pd(); }
    static V Set1(double v) { return _mm256_set1_pd(v); }
    static V Load(const double* p) { return _mm256_load_pd(p); }
    static V LoadU(const double* p) { return _mm256_loadu_pd(p); }
    static void Store(double* p, V v) { _mm256_store_pd(p, v); }
    static V Add(V a, V b) { return _mm256_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm256_mul_pd(a, b); }
    static V Negate(V a) { return _mm256_xor_pd(a, _mm256_set1_pd(-0.0)); }
    static Mask Less(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    // b and not a.
    static Mask AndNot(Mask a, Mask b) { return _mm256_andnot_pd(a, b); }
    // v where the mask is set, +0 elsewhere.
    static V Keep(Mask m, V v) { return _mm256_and_pd(m, v); }
    // The lanes of the block at column j0 whose column lies in [lo, hi).
    static Mask Between(int j0, int lo, int hi) {
        const __m256i lane =
            _mm256_add_epi64(_mm256_set1_epi64x(j0), _mm256_setr_epi64x(0, 1, 2, 3));
        return _mm256_castsi256_pd(
            _mm256_andnot_si256(_mm256_cmpgt_epi64(_mm256_set1_epi64x(lo), lane),
                                _mm256_cmpgt_epi64(_mm256_set1_epi64x(hi), lane)));
    }
    // The lanes from first on.
    static Mask From(int first) { return Between(0, first, Lanes); }

    // (SX, SY, SZ, 0) of body b, read as the blocks that were written: a single value cannot
    // be read from a pending block store before it has left the processor.
    static __m256d SumOf(const RelayColumnsOf<Lanes>& c, int b) {
        const int k = RelayColumnsOf<Lanes>::Front + b;
        const __m256i lane =
            _mm256_set1_epi32(k % Lanes * 2) + _mm256_setr_epi32(0, 1, 0, 1, 0, 1, 0, 1);
        const int block = k - k % Lanes;
        const __m256d x = _mm256_castsi256_pd(
            _mm256_permutevar8x32_epi32(_mm256_castpd_si256(Load(c.SX + block)), lane));
        const __m256d y = _mm256_castsi256_pd(
            _mm256_permutevar8x32_epi32(_mm256_castpd_si256(Load(c.SY + block)), lane));
        const __m256d z = _mm256_castsi256_pd(
            _mm256_permutevar8x32_epi32(_mm256_castpd_si256(Load(c.SZ + block)), lane));
        return _mm256_blend_pd(_mm256_blend_pd(x, y, 0x2),
                               _mm256_blend_pd(z, _mm256_setzero_pd(), 0x8), 0xC);
    }

    // Lane l of p in every lane.
    static V Broadcast(__m256d p, int l) {
        switch (l) {
        case 0:
            return _mm256_permute4x64_pd(p, 0x00);
        case 1:
            return _mm256_permute4x64_pd(p, 0x55);
        default:
            return _mm256_permute4x64_pd(p, 0xAA);
        }
    }

    template <bool Exact, int K> static void Divide(const V (&a)[K], V b, V (&q)[K], Mask care) {
        if constexpr (Exact) {
            exact_division::Divide<K>(a, b, q, static_cast<unsigned>(_mm256_movemask_pd(care)));
        } else {
            for (int k = 0; k < K; ++k)
                q[k] = _mm256_div_pd(a[k], b);
        }
    }

    // Four pair terms, one per lane of a, b, c, turned into four vectors (a, b, c, 0), one
    // per pair, so that a single vector addition adds one pair's term to all three force
    // components.
    struct Pairs {
        __m256d P[Lanes];
    };
    static Pairs ByPair(V a, V b, V c) {
        const V zero = _mm256_setzero_pd();
        const V ab02 = _mm256_unpacklo_pd(a, b); // a0 b0 a2 b2
        const V ab13 = _mm256_unpackhi_pd(a, b); // a1 b1 a3 b3
        const V c02 = _mm256_unpacklo_pd(c, zero);
        const V c13 = _mm256_unpackhi_pd(c, zero);
        return {{_mm256_permute2f128_pd(ab02, c02, 0x20), _mm256_permute2f128_pd(ab13, c13, 0x20),
                 _mm256_permute2f128_pd(ab02, c02, 0x31), _mm256_permute2f128_pd(ab13, c13, 0x31)}};
    }

    // The sum f after the pairs of lanes first to 3, in their order: the attraction term,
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
        default:
            add(3);
        }
        return f;
    }
};

using Columns = RelayColumnsOf<Four::Lanes>;

template <bool Exact> struct Relay {
    static void Fill(Columns& c, const TObj* objs, int n, const TNature& nature) {
        FillRelayColumns(c, objs, n, nature);
    }
    template <bool WithCoulomb>
    static void Pass(TObj* objs, int n, const TNature& nature, Columns& c, double subDt) {
        RelayPass<Four>::Pass<WithCoulomb, Exact>(objs, n, nature, c, subDt);
    }
};

} // namespace

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool RelayKernelAvailable() {
    // Also false where the system does not save the AVX registers.
    return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
}

void RelayPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    RunPasses<Columns, Relay<false>>(objs, n, nature, subDt, steps);
}

void ExactRelayPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    RunPasses<Columns, Relay<true>>(objs, n, nature, subDt, steps);
}

#else

bool RelayKernelAvailable() {
    return false;
}

// Never called: the kernel is not available.
void RelayPasses(TObj*, int, const TNature&, double, int) {}
void ExactRelayPasses(TObj*, int, const TNature&, double, int) {}

#endif

bool ExactRelayKernelAvailable() {
    return RelayKernelAvailable();
}
