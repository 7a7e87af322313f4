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

KINEMOR_TARGET(Avx2Fma)

#include "core/motion/ExactRelay.h"
#include "core/motion/RelayPass.h"

namespace kinemor {

KINEMOR_RELAY_PASSES(4, RelayPasses, ExactRelayPasses)

} // namespace kinemor

KINEMOR_TARGET_END

#endif // KINEMOR_X86_KERNELS
