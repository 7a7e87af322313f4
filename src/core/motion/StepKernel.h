#pragma once

#include "core/motion/KernelArch.h"

namespace kinemor {

struct Model;
struct TNature;
struct TObj;

// The instruction sets a kernel's file is compiled for (KINEMOR_TARGET after its includes,
// KernelArch.h); the processor must have them to run the kernel.
enum class InstructionSet {
    Any,     // the program's own: the reference
    Pair,    // two-lane vectors: SSE2 on x86-64, NEON on arm64, part of both
    Avx2,    // x86-64's AVX2
    Avx2Fma, // AVX2 and the fused multiply-adds
    Avx512F, // x86-64's AVX-512 foundation, which has both
};

// Whether this processor (and its system, which must save the registers) has them. Any is
// everywhere, Pair on x86-64 and arm64 (where the build has vector kernels), the others only on
// x86-64.
bool InstructionSetPresent(InstructionSet set);

// How the timed choice treats a kernel: raced, raced only where the processor runs no raced
// kernel, or never (the reference).
enum class KernelRace { Never, Timed, Fallback };

// The passes of a kernel on bodies objs[1] to objs[n]: steps sub-steps of subDt each, in place,
// as the reference's loop over Move does them. Tick-free, for the timing that chooses between
// the kernels and for the benchmark.
using KernelPasses = void (*)(TObj* objs, int n, const TNature& nature, double subDt, int steps);

// Every sub-step kernel, one row each: X(id, name, instruction set, race). Kernel id's file
// defines idPasses (a KernelPasses) and is compiled only where its instruction set can be
// (KernelArch.h); the row is all the rest of the program needs. Every kernel leaves the bodies
// bit for bit as the reference does, on every input. The order is the one the benchmark and the
// tests list them in, and the timed choice's order of preference among even kernels.
//
// - Vector: per body, the pair terms of four other bodies at once.
// - ExactVector: as Vector, with every quotient from the multiply-add units instead of the
//   divider (ExactDivision.h), bit for bit the divider's.
// - The relay: each body's terms with the others split along the chain from one body's advance
//   to the next one's (RelayPass.h), so that little more than that chain is left on the way;
//   by the divider or, Exact, by the multiply-add units. Relay on four lanes, RelayWide on eight,
//   RelayPair on two: one pass for every width, the only vector kernel arm64 has.
// The timed choice races the relay passes, which beat the passes that sum each body's terms in
// one go at every number of bodies measured from ten on, and the exact four-lane vector pass,
// which the exact relay pass on four lanes beats with the Coulomb term but not without; the plain
// vector pass runs only where the processor has no relay pass (AVX2 without FMA).
#define KINEMOR_KERNELS(X)                                                                         \
    X(Reference, "reference", Any, Never)                                                          \
    X(Vector, "vector (AVX2, 4 lanes)", Avx2, Fallback)                                            \
    X(ExactVector, "exact vector (FMA, 4 lanes)", Avx2Fma, Timed)                                  \
    X(Relay, "relay (AVX2, 4 lanes)", Avx2Fma, Timed)                                              \
    X(RelayWide, "relay wide (AVX-512F, 8 lanes)", Avx512F, Timed)                                 \
    X(ExactRelay, "exact relay (FMA, 4 lanes)", Avx2Fma, Timed)                                    \
    X(ExactRelayWide, "exact relay wide (AVX-512F)", Avx512F, Timed)                               \
    X(RelayPair, "relay pair (SSE2 or NEON, 2 lanes)", Pair, Timed)

#define KINEMOR_KERNEL_ID(id, name, set, race) id,
enum class StepKernel { KINEMOR_KERNELS(KINEMOR_KERNEL_ID) };
#undef KINEMOR_KERNEL_ID

#define KINEMOR_KERNEL_PASSES(id, name, set, race)                                                 \
    void id##Passes(TObj* objs, int n, const TNature& nature, double subDt, int steps);
KINEMOR_KERNELS(KINEMOR_KERNEL_PASSES)
#undef KINEMOR_KERNEL_PASSES

// A kernel's row of the table. Passes is null where the build has no code for its instruction
// set, and then the kernel is never available.
struct KernelRow {
    StepKernel Id;
    const char* Name;
    InstructionSet Set;
    KernelPasses Passes;
    KernelRace Race;
};

// A kernel's passes where its instruction set is built (KernelArch.h), null elsewhere.
#define KINEMOR_PASSES_Any(f) f

} // namespace kinemor
#if KINEMOR_PAIR_KERNELS
#define KINEMOR_PASSES_Pair(f) f
#else
#define KINEMOR_PASSES_Pair(f) nullptr
#endif
#if KINEMOR_X86_KERNELS
#define KINEMOR_PASSES_Avx2(f) f
#define KINEMOR_PASSES_Avx2Fma(f) f
#define KINEMOR_PASSES_Avx512F(f) f
#else
#define KINEMOR_PASSES_Avx2(f) nullptr
#define KINEMOR_PASSES_Avx2Fma(f) nullptr
#define KINEMOR_PASSES_Avx512F(f) nullptr
#endif

namespace kinemor {

#define KINEMOR_KERNEL_ROW(id, name, set, race)                                                    \
    KernelRow{StepKernel::id, name, InstructionSet::set, KINEMOR_PASSES_##set(id##Passes),         \
              KernelRace::race},
inline constexpr KernelRow KernelTable[] = {KINEMOR_KERNELS(KINEMOR_KERNEL_ROW)};
#undef KINEMOR_KERNEL_ROW

inline constexpr int KernelCount = sizeof(KernelTable) / sizeof(KernelTable[0]);

// Every kernel, in the table's order.
#define KINEMOR_KERNEL_ITEM(id, name, set, race) StepKernel::id,
inline constexpr StepKernel AllKernels[] = {KINEMOR_KERNELS(KINEMOR_KERNEL_ITEM)};
#undef KINEMOR_KERNEL_ITEM

// The row of a kernel: the table is in the order of the ids.
constexpr const KernelRow& RowOf(StepKernel kernel) {
    return KernelTable[int(kernel)];
}
static_assert([] {
    for (int k = 0; k < KernelCount; ++k)
        if (int(KernelTable[k].Id) != k) return false;
    return true;
}());

// The kernel's name, as the benchmark and the tests print it.
constexpr const char* KernelName(StepKernel kernel) {
    return RowOf(kernel).Name;
}

// Whether this build has the kernel and this processor runs it. The reference runs anywhere.
bool KernelAvailable(StepKernel kernel);

// The fastest of the relay kernels and the exact vector kernel this processor runs (of the
// other vector kernels where it runs none of them), found once, on first use, by timing each of
// them on a small scene for a few milliseconds: whether eight lanes beat four, or the multiply-add
// units the divider, depends on how many divisions and multiply-adds the processor really does at
// once, which no feature flag tells. The reference where the processor has no vector kernel.
StepKernel ChosenVectorKernel();

// What the timing found: the kernel kept, and the CPU nanoseconds per pair evaluation
// of each kernel timed (0 for one not timed), indexed by StepKernel.
struct KernelTiming {
    StepKernel Chosen = StepKernel::Reference;
    double NsPerPair[KernelCount] = {};
    int Bodies = 0; // of the scene timed
};
const KernelTiming& VectorKernelTiming();

// The fastest kernel for a scene of this many bodies. Below a few bodies the work of a
// sub-step is one short chain of dependent operations, which the scalar reference
// runs at least as fast.
StepKernel BestKernel(int bodies);
// The fewest bodies for which BestKernel gives the vector kernel. Measured (kinemor_bench
// --work): the reference and the relay kernels are even at three bodies, the relay kernels
// ahead by a sixth at four and by half at six.
inline constexpr int VectorKernelFrom = 4;

// One tick's integration over the working scene, then the projection of every body, by the
// fastest kernel for the scene. With a watched body (Model::Watch), its state after every
// sub-step is noted in the watch, the bits of the motion unchanged.
void StepAll(Model& m);
// StepAll with a chosen kernel. A kernel the processor lacks falls back to the reference.
void StepAllWith(Model& m, StepKernel kernel);

// The reference sub-step of body i of the working scene: the formulas of the motion as
// written, one pair after another. Every other kernel is held to its bits.
void Move(Model& m, int i);
// The SubSteps sub-steps of one tick by the reference: Move for every body, in turn.
void ReferenceSubSteps(Model& m);

// The SubSteps sub-steps of one tick by a vector kernel the processor has (see
// KernelAvailable). Returns false, and does nothing, for the reference or a kernel
// the processor lacks.
bool FastSubSteps(Model& m, StepKernel kernel);

// Whether the Coulomb term adds nothing, bit for bit, to any force sum of the scene,
// so that a kernel may leave it out.
bool CoulombAddsNothing(const Model& m);
bool CoulombAddsNothing(const TObj* objs, int n, const TNature& nature);

} // namespace kinemor
