// The vector pass (VectorPass.h) on four lanes of AVX2, its quotients from the multiply-add
// units (ExactDivision.h).
#include "core/motion/KernelArch.h"
#include "core/motion/StepKernel.h"

#if KINEMOR_X86_KERNELS

#include "core/model/Model.h"
#include "core/motion/BodyAdvance.h"
#include "core/motion/SceneColumns.h"

namespace kinemor {

KINEMOR_TARGET(Avx2Fma)

} // namespace kinemor

#include "core/motion/VectorPass.h"

namespace kinemor {

void ExactVectorPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    RunPasses<SceneColumns, VectorKernel<true>>(objs, n, nature, subDt, steps);
}

KINEMOR_TARGET_END

} // namespace kinemor

#endif // KINEMOR_X86_KERNELS
