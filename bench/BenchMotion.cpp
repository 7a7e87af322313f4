// Pair evaluations per second of the two sub-step kernels, and a check that they agree.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "Bench.h"
#include "core/engine/FastStep.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"

namespace {

// A random source that always draws the same, so two scenes come out equal.
class FixedRandom : public RandomSource {
public:
    int Below(int n) override { return n > 1 ? (next_++ * 7) % n : 0; }

private:
    int next_ = 0;
};

struct Bench {
    NullHost Host;
    FixedRandom Random;
    std::unique_ptr<Model> M = std::make_unique<Model>(Host, Random);
};

// Best of a few rounds of about a quarter second: pair evaluations per CPU second
// and per wall second.
Span Rate(Model& m, StepKernel kernel) {
    StepAllWith(m, kernel); // warm up
    Span best{};
    for (int round = 0; round < 4; ++round) {
        Stopwatch watch;
        long long ticks = 0;
        Span spent{};
        do {
            StepAllWith(m, kernel);
            ++ticks;
            spent = watch.Elapsed();
        } while (spent.Cpu < 0.25);
        const double n = m.Scene.Count;
        const double pairs = double(ticks) * m.SubSteps * n * (n - 1);
        best.Cpu = std::fmax(best.Cpu, pairs / spent.Cpu);
        best.Wall = std::fmax(best.Wall, pairs / spent.Wall);
    }
    return best;
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Both kernels from the same scene for a few ticks: every body the same bit for bit.
bool Agree(int n, double k) {
    Bench a, b;
    Spread(*a.M, n);
    Spread(*b.M, n);
    for (Model* m : {a.M.get(), b.M.get()}) {
        m->Nature.K = k;
        m->SubSteps = 50;
    }
    for (int tick = 0; tick < 5; ++tick) {
        StepAllWith(*a.M, StepKernel::Reference);
        StepAllWith(*b.M, StepKernel::Vector);
    }
    for (int j = 1; j <= n; ++j) {
        const TObj& x = a.M->Scene.Objs(j);
        const TObj& y = b.M->Scene.Objs(j);
        if (!SameBits(x.Pos.X, y.Pos.X) || !SameBits(x.Pos.Y, y.Pos.Y) ||
            !SameBits(x.Pos.Z, y.Pos.Z) || !SameBits(x.V.X, y.V.X) || !SameBits(x.V.Y, y.V.Y) ||
            !SameBits(x.V.Z, y.V.Z) || !SameBits(x.Speed, y.Speed))
            return false;
    }
    return true;
}

void Row(int n, double k, const char* label) {
    Bench bench;
    Model& m = *bench.M;
    Spread(m, n);
    m.Nature.K = k;
    m.SubSteps = n >= 100 ? 100 : 5000;
    const Span ref = Rate(m, StepKernel::Reference);
    const bool vector = VectorKernelAvailable();
    const Span fast = vector ? Rate(m, StepKernel::Vector) : Span{};
    std::printf("  %3d bodies%s: reference %6.3g pairs/s (%5.2f ns/pair)", n, label, ref.Cpu,
                1e9 / ref.Cpu);
    if (vector)
        std::printf(", vector %6.3g pairs/s (%5.2f ns/pair), ratio %.2fx", fast.Cpu, 1e9 / fast.Cpu,
                    fast.Cpu / ref.Cpu);
    std::printf("  [wall: %.3g / %.3g]", ref.Wall, fast.Wall);
    std::printf("  identical: %s\n", vector ? (Agree(n, k) ? "yes" : "NO") : "n/a");
}

} // namespace

void Spread(Model& m, int n) {
    m.Nature.Init();
    m.Tempo.Init();
    m.Scene.Init();
    for (int k = 0; k < n; ++k) m.Scene.Add(m);
    for (int k = 1; k <= n; ++k) {
        TObj& o = m.Scene.Objs(k);
        o.Pos = {double((k * 37) % 200 - 100), double((k * 53) % 200 - 100),
                 double((k * 17) % 100 - 30)};
        o.V = {double(k % 7), double(k % 5), double(k % 3)};
        o.Project(m.SurfaceW, m.SurfaceH);
    }
}

void BenchMotion() {
    std::printf("Motion: sub-step kernels (pair evaluations per CPU second, best of 4)\n");
    std::printf("  vector kernel (AVX2) on this processor: %s\n",
                VectorKernelAvailable() ? "yes" : "no");
    for (int n : {2, 10, 100}) Row(n, 0, "");
    Row(100, 8.99e9, " with K != 0");
}
