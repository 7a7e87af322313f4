// The vector pass (VectorPass.h) on four lanes of AVX2, its quotients by the divider.
#include "core/motion/KernelArch.h"
#include "core/motion/StepKernel.h"

#if KINEMOR_X86_KERNELS

#include "core/model/Model.h"
#include "core/motion/BodyAdvance.h"
#include "core/motion/SceneColumns.h"

namespace kinemor {

KINEMOR_TARGET(Avx2)

} // namespace kinemor

#include "core/motion/VectorPass.h"

namespace kinemor {

void VectorPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    RunPasses<SceneColumns, VectorKernel<false>>(objs, n, nature, subDt, steps);
}

KINEMOR_TARGET_END

} // namespace kinemor

#endif // KINEMOR_X86_KERNELS
