// Pair evaluations per second of the sub-step kernels, the divider's and the multiply-adds'
// own rates, and a check that every kernel agrees with the reference.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "Bench.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"
#include "core/motion/KernelArch.h"
#include "core/motion/StepKernel.h"

using namespace kinemor;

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

// The latency of one floating-point addition, in CPU ns: a single chain of dependent
// additions, which nothing can overlap.
volatile double Addend = 1e-300;

double AdditionLatencyNs() {
    constexpr long Adds = 20000000;
    double best = 0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const double a = Addend;
        double sum = 1;
        Stopwatch watch;
        for (long r = 0; r < Adds; ++r)
            sum = sum + a;
        const double ns = 1e9 * watch.Elapsed().Cpu / double(Adds);
        if (attempt == 0 || ns < best) best = ns;
        Sink = Sink + sum;
    }
    return best;
}

// What no kernel on one core can beat for a sub-step over n bodies, in ns: the divider's
// time for the divisions of every pair (4, or 5 with the Coulomb term) at the best packed
// rate measured, and the fixed order of the force sums. Each body's terms from the one with
// the body that moved just before it to the last one are a chain of dependent additions (one
// a term, or two with the Coulomb term) that can start only once that body has moved: n - 1
// terms for the first body, n - b for body b after it, one chain after another.
struct Bound {
    double Divider = 0;
    double Sums = 0;
    double Ns() const { return std::fmax(Divider, Sums); }
};

Bound BoundOf(int n, bool coulomb, double divisionsPerNs, double addNs) {
    const double pairs = double(n) * (n - 1);
    Bound b;
    b.Divider = pairs * (coulomb ? 5 : 4) / divisionsPerNs;
    b.Sums = ((n - 1) + pairs / 2) * (coulomb ? 2 : 1) * addNs;
    return b;
}

// The kernels the relay passes were built to beat.
bool Earlier(StepKernel kernel) {
    return kernel == StepKernel::Vector || kernel == StepKernel::ExactVector;
}

// One row: every kernel this processor has on one scene, with its cost per pair and per
// body (CPU ns per body and sub-step), the fraction of the bound it reaches (bound / its
// time), and its speed over the reference and over the fastest of the earlier kernels.
void Row(int n, double k, double divisionsPerNs, double addNs) {
    Bench bench;
    Model& m = *bench.M;
    Spread(m, n);
    m.Nature.K = k;
    m.SubSteps = n >= 100 ? 100 : 5000;
    const Bound bound = BoundOf(n, k != 0, divisionsPerNs, addNs);
    std::printf("  %3d bodies, K %-6s (bound %.0f ns a sub-step: divider %.0f, sums %.0f):\n", n,
                k != 0 ? "!= 0" : "0", bound.Ns(), bound.Divider, bound.Sums);
    std::printf("    %-31s %8s %8s %9s %9s %9s\n", "", "ns/pair", "ns/body", "of bound", "x ref",
                "x earlier");
    const double pairs = double(n) * (n - 1);
    double referenceNs = 0;
    double earlierNs = 0; // per sub-step, the fastest earlier kernel
    struct Timed {
        StepKernel Kernel;
        double Ns;   // CPU ns a sub-step
        double Wall; // wall ns a sub-step
    };
    Timed timed[KernelCount];
    int count = 0;
    for (StepKernel kernel : AllKernels) {
        if (!KernelAvailable(kernel)) continue;
        const Span rate = Rate(m, kernel);
        const Timed t{kernel, 1e9 * pairs / rate.Cpu, 1e9 * pairs / rate.Wall};
        timed[count++] = t;
        if (kernel == StepKernel::Reference) referenceNs = t.Ns;
        if (Earlier(kernel) && (earlierNs == 0 || t.Ns < earlierNs)) earlierNs = t.Ns;
    }
    for (int j = 0; j < count; ++j) {
        const Timed& t = timed[j];
        std::printf("    %-31s %8.2f %8.1f %9.2f %9.2f", KernelName(t.Kernel), t.Ns / pairs,
                    t.Ns / n, bound.Ns() / t.Ns, referenceNs / t.Ns);
        if (earlierNs > 0)
            std::printf(" %9.2f", earlierNs / t.Ns);
        else
            std::printf(" %9s", "");
        std::printf("  [wall ns/pair %6.2f]", t.Wall / pairs);
        if (t.Kernel != StepKernel::Reference)
            std::printf("  identical: %s", Agree(n, k, t.Kernel) ? "yes" : "NO");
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
    std::printf("Motion: sub-step kernels (CPU time, best of 4 rounds)\n");
    for (StepKernel kernel : AllKernels)
        std::printf("  %-26s on this processor: %s\n", KernelName(kernel),
                    KernelAvailable(kernel) ? "yes" : "no");

    // The divider alone: how many divisions it finishes per nanosecond, by width.
    const double scalar = DivisionRate1();
    const double four = InstructionSetPresent(InstructionSet::Avx2) ? DivisionRate4() : 0;
    const double eight = InstructionSetPresent(InstructionSet::Avx512F) ? DivisionRate8() : 0;
    std::printf("  divider, divisions per ns of CPU time: scalar %.2f, 4 lanes %.2f, 8 lanes %.2f",
                scalar, four, eight);
    if (four > 0 && eight > 0) std::printf(" (8 lanes / 4 lanes: %.2f)", eight / four);
    std::printf("\n");
    // What the exact kernels' division runs on instead.
    const double fma4 = InstructionSetPresent(InstructionSet::Avx2Fma) ? MultiplyAddRate4() : 0;
    const double fma8 = InstructionSetPresent(InstructionSet::Avx512F) ? MultiplyAddRate8() : 0;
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
    const double addNs = AdditionLatencyNs();
    std::printf("  latency of an addition: %.3f ns of CPU time\n", addNs);
    for (double k : {0.0, 8.99e9})
        for (int n : {2, 10, 20, 100})
            Row(n, k, best, addNs);
}
