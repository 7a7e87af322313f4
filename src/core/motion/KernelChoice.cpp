#include <algorithm>

#include "core/model/Model.h"
#include "core/motion/StepKernel.h"
#include "core/motion/ThreadCpuClock.h"

// Which kernel runs the sub-steps. The vector kernels give the same bits, so the choice
// between them is one of speed alone: it changes no result, in any run.

const char* KernelName(StepKernel kernel) {
    switch (kernel) {
    case StepKernel::Reference:
        return "reference";
    case StepKernel::Vector:
        return "vector (AVX2, 4 lanes)";
    case StepKernel::Wide:
        return "wide (AVX-512F, 8 lanes)";
    case StepKernel::ExactVector:
        return "exact vector (FMA, 4 lanes)";
    case StepKernel::ExactWide:
        return "exact wide (AVX-512F, 8 lanes)";
    case StepKernel::Relay:
        return "relay (AVX2, 4 lanes)";
    case StepKernel::RelayWide:
        return "relay wide (AVX-512F, 8 lanes)";
    case StepKernel::ExactRelay:
        return "exact relay (FMA, 4 lanes)";
    case StepKernel::ExactRelayWide:
        return "exact relay wide (AVX-512F)";
    }
    return "?";
}

bool KernelAvailable(StepKernel kernel) {
    switch (kernel) {
    case StepKernel::Reference:
        return true;
    case StepKernel::Vector:
        return VectorKernelAvailable();
    case StepKernel::Wide:
        return WideKernelAvailable();
    case StepKernel::ExactVector:
        return ExactVectorKernelAvailable();
    case StepKernel::ExactWide:
        return ExactWideKernelAvailable();
    case StepKernel::Relay:
        return RelayKernelAvailable();
    case StepKernel::RelayWide:
        return RelayWideKernelAvailable();
    case StepKernel::ExactRelay:
        return ExactRelayKernelAvailable();
    case StepKernel::ExactRelayWide:
        return ExactRelayWideKernelAvailable();
    }
    return false;
}

#if !KINEMOR_X86_KERNELS
// No x86-64 vector units: the vector kernels' files compile to nothing, and only the reference
// kernel exists.
bool VectorKernelAvailable() {
    return false;
}
bool WideKernelAvailable() {
    return false;
}
bool ExactVectorKernelAvailable() {
    return false;
}
bool ExactWideKernelAvailable() {
    return false;
}
#endif

namespace {

using Passes = void (*)(TObj*, int, const TNature&, double, int);

// The passes of a vector kernel; null for the reference, and for every kernel in a build
// without the vector kernels.
Passes PassesOf([[maybe_unused]] StepKernel kernel) {
#if KINEMOR_X86_KERNELS
    switch (kernel) {
    case StepKernel::Reference:
        return nullptr;
    case StepKernel::Vector:
        return VectorPasses;
    case StepKernel::Wide:
        return WidePasses;
    case StepKernel::ExactVector:
        return ExactVectorPasses;
    case StepKernel::ExactWide:
        return ExactWidePasses;
    case StepKernel::Relay:
        return RelayPasses;
    case StepKernel::RelayWide:
        return RelayWidePasses;
    case StepKernel::ExactRelay:
        return ExactRelayPasses;
    case StepKernel::ExactRelayWide:
        return ExactRelayWidePasses;
    }
#endif
    return nullptr;
}

} // namespace

bool FastSubSteps(Model& m, StepKernel kernel) {
    const Passes passes = KernelAvailable(kernel) ? PassesOf(kernel) : nullptr;
    if (passes == nullptr) return false;
    const int steps = m.SubSteps;
    if (steps <= 0 || m.Scene.Count <= 0) return true;
    TTempo& tempo = m.Tempo;
    // The reference computes SubDt in every sub-step; its inputs do not change within a tick.
    tempo.SubDt = tempo.Rate * tempo.Dt / m.SubSteps;
    passes(&m.Scene.Objs(0), m.Scene.Count, m.Nature, tempo.SubDt, steps);
    return true;
}

namespace {

constexpr int TimedBodies = 40;

// A reproducible swarm of moving bodies, far enough apart that every pair is computed.
void Swarm(TObj* objs) {
    for (int k = 1; k <= TimedBodies; ++k) {
        TObj& o = objs[k];
        o.Mass = 1e10 * (1 + k % 7);
        o.Charge = k % 10;
        o.Pos = {double((k * 37) % 200 - 100), double((k * 53) % 200 - 100),
                 double((k * 17) % 100 - 30)};
        o.V = {double(k % 7), double(k % 5), double(k % 3)};
        o.NewV = o.V;
        o.Speed = 0;
    }
}

// CPU seconds per pair evaluation of one kernel on the swarm: the best of a few rounds
// of about half a millisecond, so that a round the system interrupted does not count.
double SecondsPerPair(StepKernel kernel, TObj* objs, const TNature& nature, int rounds) {
    constexpr int Batch = 16;
    constexpr double RoundSeconds = 0.0005;
    constexpr double Pairs = double(TimedBodies) * (TimedBodies - 1);
    const Passes passes = PassesOf(kernel);
    double best = 0;
    for (int round = 0; round < rounds; ++round) {
        Swarm(objs);
        const double start = ThreadCpuSeconds();
        double spent = 0;
        long long count = 0;
        do {
            passes(objs, TimedBodies, nature, 1e-3, Batch);
            count += Batch;
            spent = ThreadCpuSeconds() - start;
        } while (spent < RoundSeconds);
        const double perPair = spent / (double(count) * Pairs);
        if (round == 0 || perPair < best) best = perPair;
    }
    return best;
}

// The kernels the timing chooses between: the relay passes, which beat the passes that sum
// each body's terms in one go at every number of bodies measured from ten on and so replace
// them, and the exact four-lane pass of those, which the exact relay pass on four lanes beats
// with the Coulomb term but not without; the others only where the processor has no relay
// pass (AVX2 without FMA).
bool Timed(StepKernel kernel) {
    return kernel == StepKernel::Relay || kernel == StepKernel::RelayWide ||
           kernel == StepKernel::ExactRelay || kernel == StepKernel::ExactRelayWide ||
           kernel == StepKernel::ExactVector;
}

KernelTiming TimeKernels() {
    KernelTiming timing;
    StepKernel timed[KernelCount];
    int count = 0;
    for (StepKernel kernel : AllKernels)
        if (Timed(kernel) && KernelAvailable(kernel)) timed[count++] = kernel;
    if (count == 0)
        for (StepKernel kernel : AllKernels)
            if (kernel != StepKernel::Reference && KernelAvailable(kernel)) timed[count++] = kernel;
    timing.Chosen = count > 0 ? timed[0] : StepKernel::Reference;
    if (count < 2) return timing; // nothing to choose between

    TObj objs[TimedBodies + 1];
    TNature nature;
    nature.Gconst = 6.67e-11;
    nature.g = 9.807;
    // Taken in turns, so that a slow stretch of the machine falls on all of them. A kernel
    // half as fast again as the fastest after the first turn is out of the race: the
    // timing holds up the first tick.
    double best[KernelCount] = {};
    for (int turn = 0; turn < 3; ++turn) {
        const double fastest = turn == 0 ? 0 : *std::min_element(best, best + count);
        for (int k = 0; k < count; ++k) {
            if (turn > 0 && best[k] > 1.5 * fastest) continue;
            const double t = SecondsPerPair(timed[k], objs, nature, 2);
            best[k] = turn == 0 ? t : std::min(best[k], t);
        }
    }
    timing.Bodies = TimedBodies;
    // A kernel later in the list must win clearly: where two are even, the earlier one
    // (four lanes before eight, the divider before the multiply-adds) keeps the
    // processor's clock up and needs less of it.
    int chosen = 0;
    for (int k = 0; k < count; ++k) {
        timing.NsPerPair[int(timed[k])] = 1e9 * best[k];
        if (best[k] < 0.95 * best[chosen]) chosen = k;
    }
    timing.Chosen = timed[chosen];
    return timing;
}

} // namespace

const KernelTiming& VectorKernelTiming() {
    static const KernelTiming timing = TimeKernels();
    return timing;
}

StepKernel ChosenVectorKernel() {
    return VectorKernelTiming().Chosen;
}

StepKernel BestKernel(int bodies) {
    return bodies >= VectorKernelFrom ? ChosenVectorKernel() : StepKernel::Reference;
}

namespace {

// The tick's sub-steps one at a time, the watched body's state noted after each. Every kernel
// keeps its whole state in the records between sub-steps, so a pass of one sub-step at a time
// leaves the same bits as one pass of them all.
void WatchedSubSteps(Model& m, StepKernel kernel) {
    const int steps = m.SubSteps;
    if (steps <= 0) return;
    const Passes passes = KernelAvailable(kernel) ? PassesOf(kernel) : nullptr;
    TTempo& tempo = m.Tempo;
    tempo.SubDt = tempo.Rate * tempo.Dt / m.SubSteps;
    const double subDt = tempo.SubDt;
    SubStepWatch& watch = m.Watch;
    watch.Samples.reserve(std::size_t(steps));
    const int n = m.Scene.Count;
    for (int k = 0; k < steps; ++k) {
        if (passes != nullptr)
            passes(&m.Scene.Objs(0), n, m.Nature, subDt, 1);
        else
            for (int i = 1; i <= n; ++i)
                Move(m, i);
        const TObj& body = m.Scene.Objs(watch.Body);
        watch.Samples.push_back({(k + 1) * subDt, body.Pos, body.V});
    }
}

} // namespace

void StepAllWith(Model& m, StepKernel kernel) {
    SubStepWatch& watch = m.Watch;
    watch.Samples.clear();
    if (watch.Body >= 1 && watch.Body <= m.Scene.Count)
        WatchedSubSteps(m, kernel);
    else if (!FastSubSteps(m, kernel))
        ReferenceSubSteps(m);
    ProjectAll(m.Scene, m.SurfaceW, m.SurfaceH);
}

void StepAll(Model& m) {
    StepAllWith(m, BestKernel(m.Scene.Count));
}
