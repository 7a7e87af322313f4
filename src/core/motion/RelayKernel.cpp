// The relay passes (RelayPass.h) on four lanes of AVX2, with the divider or with the exact
// division of the multiply-add units (ExactDivision.h). Both are compiled for AVX2 and FMA, and
// run only where the processor has both; the build forbids contraction, so the only fused
// multiply-adds are the division routine's own.
#include "core/motion/KernelArch.h"
#include "core/motion/StepKernel.h"

#if KINEMOR_X86_KERNELS

#include <immintrin.h>

#include "core/model/Model.h"
#include "core/motion/ExactDivision.h"

namespace kinemor {

KINEMOR_TARGET(Avx2Fma)

} // namespace kinemor

#include "core/motion/RelayPass.h"

namespace kinemor {

namespace {

struct ExactQuotients {
    template <int L, int K>
    __attribute__((always_inline)) static void Divide(const LaneValues<L> (&a)[K], LaneValues<L> b,
                                                      LaneValues<L> (&q)[K], LaneMask<L> care) {
        static_assert(L == 4);
        __m256d in[K], out[K];
        for (int k = 0; k < K; ++k)
            in[k] = a[k];
        exact_division::Divide<K>(in, b, out,
                                  static_cast<unsigned>(_mm256_movemask_pd(__m256d(care))));
        for (int k = 0; k < K; ++k)
            q[k] = out[k];
    }
};

} // namespace

void RelayPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    LaneRelayPasses<4, DividerQuotients>(objs, n, nature, subDt, steps);
}

void ExactRelayPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    LaneRelayPasses<4, ExactQuotients>(objs, n, nature, subDt, steps);
}

KINEMOR_TARGET_END

} // namespace kinemor

#endif // KINEMOR_X86_KERNELS
