#include <algorithm>

#include "core/model/Model.h"
#include "core/motion/StepKernel.h"
#include "core/motion/ThreadCpuClock.h"

namespace kinemor {

// Which kernel runs the sub-steps. The vector kernels give the same bits, so the choice
// between them is one of speed alone: it changes no result, in any run.

bool InstructionSetPresent(InstructionSet set) {
    if (set == InstructionSet::Any) return true;
    if (set == InstructionSet::Pair) return KINEMOR_PAIR_KERNELS != 0;
#if KINEMOR_X86_KERNELS
    // Also false where the system does not save the registers the set uses.
    switch (set) {
    case InstructionSet::Any:
    case InstructionSet::Pair:
        return true;
    case InstructionSet::Avx2:
        return __builtin_cpu_supports("avx2") != 0;
    case InstructionSet::Avx2Fma:
        return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
    case InstructionSet::Avx512F:
        return __builtin_cpu_supports("avx512f") != 0;
    }
    return false;
#else
    return false;
#endif
}

bool KernelAvailable(StepKernel kernel) {
    const KernelRow& row = RowOf(kernel);
    return row.Passes != nullptr && InstructionSetPresent(row.Set);
}

namespace {

using Passes = KernelPasses;

// The passes of a vector kernel the processor runs; null for the reference and for a kernel it
// lacks.
Passes FastPassesOf(StepKernel kernel) {
    return kernel != StepKernel::Reference && KernelAvailable(kernel) ? RowOf(kernel).Passes
                                                                      : nullptr;
}

} // namespace

bool FastSubSteps(Model& m, StepKernel kernel) {
    const Passes passes = FastPassesOf(kernel);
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
    const Passes passes = RowOf(kernel).Passes;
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

KernelTiming TimeKernels() {
    KernelTiming timing;
    StepKernel timed[KernelCount];
    int count = 0;
    // The raced kernels (KernelTable's Race); the fallbacks only where the processor runs none.
    for (KernelRace race : {KernelRace::Timed, KernelRace::Fallback}) {
        for (const KernelRow& row : KernelTable)
            if (row.Race == race && KernelAvailable(row.Id)) timed[count++] = row.Id;
        if (count > 0) break;
    }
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
    const Passes passes = FastPassesOf(kernel);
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

// Every body's speed from its velocity after the tick's last sub-step. Only the last one's is
// ever seen, and the square root shares the divider with the pair terms' quotients, so no kernel
// takes it in a sub-step; the bits are those of taking it after every one. Where no sub-step
// ran, the speeds stay as they were.
void TakeSpeeds(Model& m) {
    if (m.SubSteps <= 0) return;
    for (int i = 1; i <= m.Scene.Count; ++i) {
        TObj& body = m.Scene.Objs(i);
        body.Speed = SpeedOf(body.V);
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
    TakeSpeeds(m);
    ProjectAll(m.Scene, m.SurfaceW, m.SurfaceH);
}

void StepAll(Model& m) {
    StepAllWith(m, BestKernel(m.Scene.Count));
}

} // namespace kinemor
