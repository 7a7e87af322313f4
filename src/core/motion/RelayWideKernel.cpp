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

#include <immintrin.h>

#include "core/model/Model.h"
#include "core/motion/ExactDivision.h"

namespace kinemor {

KINEMOR_TARGET(Avx512F)

} // namespace kinemor

#include "core/motion/RelayPass.h"

namespace kinemor {

namespace {

struct ExactQuotients {
    template <int L, int K>
    __attribute__((always_inline)) static void Divide(const LaneValues<L> (&a)[K], LaneValues<L> b,
                                                      LaneValues<L> (&q)[K], LaneMask<L> care) {
        static_assert(L == 8);
        __m512d in[K], out[K];
        for (int k = 0; k < K; ++k)
            in[k] = a[k];
        exact_division::Divide<K>(in, b, out,
                                  _mm512_cmpneq_epi64_mask(__m512i(care), _mm512_setzero_si512()));
        for (int k = 0; k < K; ++k)
            q[k] = out[k];
    }
};

} // namespace

void RelayWidePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    LaneRelayPasses<8, DividerQuotients>(objs, n, nature, subDt, steps);
}

void ExactRelayWidePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    LaneRelayPasses<8, ExactQuotients>(objs, n, nature, subDt, steps);
}

KINEMOR_TARGET_END

} // namespace kinemor

#endif // KINEMOR_X86_KERNELS
