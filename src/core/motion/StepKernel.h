#pragma once

#include "core/motion/KernelArch.h"

struct Model;
struct TNature;
struct TObj;

// The ways of computing the sub-steps of a tick. Every kernel leaves the bodies
// bit for bit as the reference does, on every input.
enum class StepKernel {
    Reference, // Move, body after body, one pair after another
    Vector,    // per body, the pair terms of four other bodies at once (AVX2)
    Wide,      // per body, the pair terms of eight other bodies at once (AVX-512F)
    // As Vector and Wide, with every quotient from the multiply-add units instead of the
    // divider (ExactDivision.h), bit for bit the divider's.
    ExactVector, // four lanes (AVX2 and FMA)
    ExactWide,   // eight lanes (AVX-512F)
    // The relay: each body's terms with the others split along the chain from one body's
    // advance to the next one's (RelayPass.h), so that little more than that chain is left
    // on the way; by the divider or, Exact, by the multiply-add units.
    Relay,          // four lanes (AVX2 and FMA)
    RelayWide,      // eight lanes (AVX-512F)
    ExactRelay,     // four lanes (AVX2 and FMA)
    ExactRelayWide, // eight lanes (AVX-512F)
};

// Every kernel, in the order the benchmark and the tests list them.
inline constexpr StepKernel AllKernels[] = {
    StepKernel::Reference,   StepKernel::Vector,     StepKernel::Wide,
    StepKernel::ExactVector, StepKernel::ExactWide,  StepKernel::Relay,
    StepKernel::RelayWide,   StepKernel::ExactRelay, StepKernel::ExactRelayWide};
inline constexpr int KernelCount = sizeof(AllKernels) / sizeof(AllKernels[0]);

// "reference", "vector" (AVX2), "wide" (AVX-512F), "exact vector", "exact wide".
const char* KernelName(StepKernel kernel);

// Whether this processor (and its system) runs the kernel. The reference runs anywhere.
bool KernelAvailable(StepKernel kernel);
bool VectorKernelAvailable();
bool WideKernelAvailable();
bool ExactVectorKernelAvailable();
bool ExactWideKernelAvailable();
bool RelayKernelAvailable();
bool RelayWideKernelAvailable();
bool ExactRelayKernelAvailable();
bool ExactRelayWideKernelAvailable();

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

#if KINEMOR_X86_KERNELS
// The passes of the vector kernels on bodies objs[1] to objs[n]: steps sub-steps of subDt
// each, in place, as the reference's loop over Move does them. Tick-free forms, for the
// timing that chooses between them. Built only for x86-64 (KernelArch.h); elsewhere the
// kernels are listed but none is available.
void VectorPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps);
void WidePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps);
void ExactVectorPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps);
void ExactWidePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps);
void RelayPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps);
void RelayWidePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps);
void ExactRelayPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps);
void ExactRelayWidePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps);
#endif

// Whether the Coulomb term adds nothing, bit for bit, to any force sum of the scene,
// so that a kernel may leave it out.
bool CoulombAddsNothing(const Model& m);
bool CoulombAddsNothing(const TObj* objs, int n, const TNature& nature);
