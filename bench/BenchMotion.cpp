// Pair evaluations per second of the sub-step kernels, the divider's and the multiply-adds'
// own rates, and a check that every kernel agrees with the reference.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "Bench.h"
#include "core/engine/KernelArch.h"
#include "core/engine/StepKernel.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"

#if KINEMOR_X86_KERNELS
#include <immintrin.h>
#endif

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

// A kernel and the reference from the same scene for a few ticks: every body the same
// bit for bit.
bool Agree(int n, double k, StepKernel kernel) {
    Bench a, b;
    Spread(*a.M, n);
    Spread(*b.M, n);
    for (Model* m : {a.M.get(), b.M.get()}) {
        m->Nature.K = k;
        m->SubSteps = 50;
    }
    for (int tick = 0; tick < 5; ++tick) {
        StepAllWith(*a.M, StepKernel::Reference);
        StepAllWith(*b.M, kernel);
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

// Packed divisions per nanosecond of CPU time: eight independent chains of divisions,
// enough to keep the divider busy whatever its latency. The divisor comes from memory
// the compiler cannot see through, so no division is folded or turned into a product.
volatile double Divisor = 1.0000001;
volatile double Sink = 0; // keeps the quotients alive

constexpr int Chains = 8;
constexpr long Rounds = 200000;

// Divisions per ns from the CPU time of Rounds × Chains packed divisions of lanes each.
double PerNs(double cpu, int lanes) {
    return double(Rounds) * Chains * lanes / cpu * 1e-9;
}

#if KINEMOR_X86_KERNELS
__attribute__((target("avx2"))) double DivisionRate4() {
    double best = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const __m256d d = _mm256_set1_pd(Divisor);
        __m256d a[Chains];
        for (int k = 0; k < Chains; ++k)
            a[k] = _mm256_set1_pd(1.0 + k);
        Stopwatch watch;
        for (long r = 0; r < Rounds; ++r)
            for (int k = 0; k < Chains; ++k)
                a[k] = _mm256_div_pd(a[k], d);
        best = std::fmax(best, PerNs(watch.Elapsed().Cpu, 4));
        for (int k = 0; k < Chains; ++k)
            Sink = Sink + _mm256_cvtsd_f64(a[k]);
    }
    return best;
}

__attribute__((target("avx512f"))) double DivisionRate8() {
    double best = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const __m512d d = _mm512_set1_pd(Divisor);
        __m512d a[Chains];
        for (int k = 0; k < Chains; ++k)
            a[k] = _mm512_set1_pd(1.0 + k);
        Stopwatch watch;
        for (long r = 0; r < Rounds; ++r)
            for (int k = 0; k < Chains; ++k)
                a[k] = _mm512_div_pd(a[k], d);
        best = std::fmax(best, PerNs(watch.Elapsed().Cpu, 8));
        for (int k = 0; k < Chains; ++k)
            Sink = Sink + _mm512_cvtsd_f64(a[k]);
    }
    return best;
}

// Lane multiply-adds per nanosecond of CPU time: twelve independent chains, enough to
// keep every multiply-add unit busy whatever its latency. The exact kernels' division needs
// about five to seven of them a quotient where the divider needs one division.
constexpr long MultiplyAddRounds = 4000000;

__attribute__((target("avx2,fma"))) double MultiplyAddRate4() {
    double best = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const __m256d m = _mm256_set1_pd(Divisor), c = _mm256_set1_pd(1e-9);
        __m256d a[12];
        for (int k = 0; k < 12; ++k)
            a[k] = _mm256_set1_pd(1.0 + k);
        Stopwatch watch;
        for (long r = 0; r < MultiplyAddRounds; ++r)
#pragma GCC unroll 12
            for (int k = 0; k < 12; ++k)
                a[k] = _mm256_fmadd_pd(a[k], m, c);
        best = std::fmax(best, double(MultiplyAddRounds) * 12 * 4 / watch.Elapsed().Cpu * 1e-9);
        for (int k = 0; k < 12; ++k)
            Sink = Sink + _mm256_cvtsd_f64(a[k]);
    }
    return best;
}

__attribute__((target("avx512f"))) double MultiplyAddRate8() {
    double best = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const __m512d m = _mm512_set1_pd(Divisor), c = _mm512_set1_pd(1e-9);
        __m512d a[12];
        for (int k = 0; k < 12; ++k)
            a[k] = _mm512_set1_pd(1.0 + k);
        Stopwatch watch;
        for (long r = 0; r < MultiplyAddRounds; ++r)
#pragma GCC unroll 12
            for (int k = 0; k < 12; ++k)
                a[k] = _mm512_fmadd_pd(a[k], m, c);
        best = std::fmax(best, double(MultiplyAddRounds) * 12 * 8 / watch.Elapsed().Cpu * 1e-9);
        for (int k = 0; k < 12; ++k)
            Sink = Sink + _mm512_cvtsd_f64(a[k]);
    }
    return best;
}

#else
// No vector units to measure in a build without the vector kernels.
double DivisionRate4() {
    return 0;
}
double DivisionRate8() {
    return 0;
}
double MultiplyAddRate4() {
    return 0;
}
double MultiplyAddRate8() {
    return 0;
}
#endif

double DivisionRate1() {
    double best = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const double d = Divisor;
        double a[Chains];
        for (int k = 0; k < Chains; ++k)
            a[k] = 1.0 + k;
        Stopwatch watch;
        for (long r = 0; r < Rounds; ++r)
            for (int k = 0; k < Chains; ++k)
                a[k] = a[k] / d;
        best = std::fmax(best, PerNs(watch.Elapsed().Cpu, 1));
        for (int k = 0; k < Chains; ++k)
            Sink = Sink + a[k];
    }
    return best;
}

// One row: every kernel this processor has on one scene. The division bound is the
// time of the divisions of one pair (4, or 5 with the Coulomb term) at the best packed
// rate measured; each vector kernel's fraction of it is bound / its time.
void Row(int n, double k, double divisionsPerNs) {
    Bench bench;
    Model& m = *bench.M;
    Spread(m, n);
    m.Nature.K = k;
    m.SubSteps = n >= 100 ? 100 : 5000;
    const double divisions = k != 0 ? 5 : 4;
    const double boundNs = divisions / divisionsPerNs;
    std::printf("  %3d bodies, K %-6s (bound %.2f ns/pair):\n", n, k != 0 ? "!= 0" : "0", boundNs);
    double referenceRate = 0;
    for (StepKernel kernel : AllKernels) {
        if (!KernelAvailable(kernel)) continue;
        const Span rate = Rate(m, kernel);
        if (kernel == StepKernel::Reference) referenceRate = rate.Cpu;
        std::printf("    %-26s %8.3g pairs/s %6.2f ns/pair  %5.2fx reference  %4.2f of bound"
                    "  [wall %8.3g]",
                    KernelName(kernel), rate.Cpu, 1e9 / rate.Cpu, rate.Cpu / referenceRate,
                    boundNs / (1e9 / rate.Cpu), rate.Wall);
        if (kernel != StepKernel::Reference)
            std::printf("  identical: %s", Agree(n, k, kernel) ? "yes" : "NO");
        std::printf("\n");
    }
}

} // namespace

void Spread(Model& m, int n) {
    m.Nature.Init();
    m.Tempo.Init();
    m.Scene.Init();
    for (int k = 0; k < n; ++k)
        m.Scene.Add(m);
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
    for (StepKernel kernel : AllKernels)
        std::printf("  %-26s on this processor: %s\n", KernelName(kernel),
                    KernelAvailable(kernel) ? "yes" : "no");

    // The divider alone: how many divisions it finishes per nanosecond, by width.
    const double scalar = DivisionRate1();
    const double four = VectorKernelAvailable() ? DivisionRate4() : 0;
    const double eight = WideKernelAvailable() ? DivisionRate8() : 0;
    std::printf("  divider, divisions per ns of CPU time: scalar %.2f, 4 lanes %.2f, 8 lanes %.2f",
                scalar, four, eight);
    if (four > 0 && eight > 0) std::printf(" (8 lanes / 4 lanes: %.2f)", eight / four);
    std::printf("\n");
    // What the exact kernels' division runs on instead.
    const double fma4 = ExactVectorKernelAvailable() ? MultiplyAddRate4() : 0;
    const double fma8 = ExactWideKernelAvailable() ? MultiplyAddRate8() : 0;
    std::printf("  multiply-adds, lanes per ns of CPU time: 4 lanes %.2f, 8 lanes %.2f"
                " (per lane division: %.1f and %.1f)\n",
                fma4, fma8, four > 0 ? fma4 / four : 0.0, eight > 0 ? fma8 / eight : 0.0);
    // The bound: the widest rate the divider has (the scalar one where it has no other).
    const double best = std::fmax(scalar, std::fmax(four, eight));

    const KernelTiming& timing = VectorKernelTiming();
    std::printf("  kernel chosen at start-up: %s", KernelName(timing.Chosen));
    if (timing.Bodies > 0) {
        std::printf(" (timed on %d bodies, ns/pair:", timing.Bodies);
        for (StepKernel kernel : AllKernels)
            if (timing.NsPerPair[int(kernel)] > 0)
                std::printf(" %s %.2f", KernelName(kernel), timing.NsPerPair[int(kernel)]);
        std::printf(")");
    }
    std::printf("; StepAll uses it from %d bodies\n", [] {
        int n = 1;
        while (BestKernel(n) == StepKernel::Reference && n < MaxBodies)
            ++n;
        return n;
    }());
    for (double k : {0.0, 8.99e9})
        for (int n : {2, 10, 100})
            Row(n, k, best);
}
