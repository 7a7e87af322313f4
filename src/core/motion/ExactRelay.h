#pragma once

// The exact relay passes' quotients, for the x86-64 files that instantiate them: the lanes
// handed in the processor's own vector type to the multiply-add division of ExactDivision.h,
// with the lanes that count as its mask.
#include "core/motion/KernelArch.h"

#if KINEMOR_X86_KERNELS

#include <immintrin.h>

#include "core/motion/ExactDivision.h"
#include "core/motion/Lanes.h"

namespace kinemor {

namespace {

// The lanes that count, as the division of each width takes them.
__attribute__((target("avx2"), always_inline)) inline unsigned CareBits(LaneMask<4> care) {
    return static_cast<unsigned>(_mm256_movemask_pd(__m256d(care)));
}
__attribute__((target("avx512f"), always_inline)) inline __mmask8 CareBits(LaneMask<8> care) {
    return _mm512_cmpneq_epi64_mask(__m512i(care), _mm512_setzero_si512());
}

template <int L> struct NativeLanes;
template <> struct NativeLanes<4> { using Type = __m256d; };
template <> struct NativeLanes<8> { using Type = __m512d; };

struct ExactQuotients {
    template <int L, int K>
    __attribute__((always_inline)) static void Divide(const LaneValues<L> (&a)[K], LaneValues<L> b,
                                                      LaneValues<L> (&q)[K], LaneMask<L> care) {
        using Native = typename NativeLanes<L>::Type;
        Native in[K], out[K];
        for (int k = 0; k < K; ++k)
            in[k] = a[k];
        exact_division::Divide<K>(in, b, out, CareBits(care));
        for (int k = 0; k < K; ++k)
            q[k] = out[k];
    }
};

} // namespace

} // namespace kinemor

// The two relay passes of one width, by the divider and exact, as the kernel table names them.
#define KINEMOR_RELAY_PASSES(lanes, divider, exact)                                                \
    void divider(TObj* objs, int n, const TNature& nature, double subDt, int steps) {              \
        LaneRelayPasses<lanes, DividerQuotients>(objs, n, nature, subDt, steps);                   \
    }                                                                                              \
    void exact(TObj* objs, int n, const TNature& nature, double subDt, int steps) {                \
        LaneRelayPasses<lanes, ExactQuotients>(objs, n, nature, subDt, steps);                     \
    }

#endif // KINEMOR_X86_KERNELS
