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

KINEMOR_TARGET(Avx512F)

#include "core/motion/ExactRelay.h"
#include "core/motion/RelayPass.h"

namespace kinemor {

KINEMOR_RELAY_PASSES(8, RelayWidePasses, ExactRelayWidePasses)

} // namespace kinemor

KINEMOR_TARGET_END

#endif // KINEMOR_X86_KERNELS
