// The relay pass (RelayPass.h) on two lanes: SSE2 on x86-64 and NEON on arm64, which every
// processor of either kind has: the program's own instruction set is the pass's, and the file
// selects none.
#include "core/motion/KernelArch.h"
#include "core/motion/StepKernel.h"

#if KINEMOR_PAIR_KERNELS

// A body's (X, Y, Z, 0) is a vector of four, two registers here; it never leaves this file's
// functions (Lanes.h), so the warning that a caller built for wider registers would pass it
// another way does not apply.
#if defined(__GNUC__) // and Clang
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "core/model/Model.h"

#include "core/motion/RelayPass.h"

namespace kinemor {

void RelayPairPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    LaneRelayPasses<2, DividerQuotients>(objs, n, nature, subDt, steps);
}

} // namespace kinemor

#endif // KINEMOR_PAIR_KERNELS
