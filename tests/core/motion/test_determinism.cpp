#include "support/CoreTest.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/motion/StepKernel.h"
#include "support/DoubleBits.h"
#include "support/HandScene.h"
#include "support/KernelPresence.h"
#include "support/Scripted.h"

using namespace kinemor;

// The motion must come out the same bit for bit on every machine and with every build.
// The kernel comparison only runs where the processor has the vector kernels; these checks
// run everywhere and hold the reference itself to fixed results.

namespace {

// FNV-1a, 64 bits, over the bit patterns byte by byte from the lowest, so that the
// hash does not depend on the byte order of the machine either.
class Fnv1a {
  public:
    void Add(double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (int shift = 0; shift < 64; shift += 8) {
            hash_ ^= (bits >> shift) & 0xFFu;
            hash_ *= 0x100000001B3u;
        }
    }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 0xCBF29CE484222325u;
};

struct Outcome {
    std::uint64_t Hash;
    bool Finite; // a hash of infinities and NaNs would pin nothing worth having
};

Outcome Bodies(Model& m) {
    Fnv1a h;
    bool finite = true;
    for (int k = 1; k <= m.Scene.Count; ++k) {
        const TObj& o = m.Scene.Objs(k);
        for (double v : {o.Pos.X, o.Pos.Y, o.Pos.Z, o.V.X, o.V.Y, o.V.Z, o.Speed}) {
            h.Add(v);
            finite = finite && std::isfinite(v);
        }
    }
    return {h.Value(), finite};
}

// The experiment of a slot as the menu loads it, at the first speed.
void Open(Model& m, int slot) {
    m.Nature.Init();
    m.Scene.Init();
    m.Menuu.Init(m);
    LoadSlot(m, slot);
    m.Tempo.Init();
    m.SubSteps = 100;
}

// Slot 0 stands for a charged crowd instead: twelve bodies, more than the eight lanes of the
// widest kernel, so that the relay passes hand terms on from body to body, with K != 0 and
// charges of both signs whose pull and push are as strong as the free fall at the bodies'
// distances. No experiment has a charge.
void ChargedCrowd(Model& m) {
    Reset(m);
    m.Nature.K = 8.99e9;
    m.SubSteps = 100;
    for (int k = 1; k <= 12; ++k)
        Put(m, {double((k * 37) % 60 - 30), double((k * 53) % 60 - 30), double((k * 17) % 40)},
            {double(k % 7 - 3), double(k % 5 - 2), double(k % 3)}, 1.0 + k % 4,
            (k % 3 == 0 ? -1 : 1) * 1e-2 * (1 + k % 5));
}

// The ticks of a run: with one kernel, or through StepAll and the kernel it chose.
enum class Way { Kernel, StepAll };

Outcome Run(int slot, int rate, double dt, Way way, StepKernel kernel = StepKernel::Reference) {
    TestModel t;
    if (slot == 0)
        ChargedCrowd(*t);
    else
        Open(*t, slot);
    t->Tempo.Rate = rate;
    t->Tempo.Dt = dt;
    for (int tick = 0; tick < 1000; ++tick) {
        switch (way) {
        case Way::Kernel:
            StepAllWith(*t, kernel);
            break;
        case Way::StepAll:
            StepAll(*t);
            break;
        }
    }
    return Bodies(*t);
}

// Inputs the compiler cannot see, so that it cannot work the sums out itself.
volatile double A = 1 + 0x1p-30;
volatile double B = 1 - 0x1p-30;
volatile double C = -1;

// A product and a sum in one expression, as the motion formulas write them. The exact
// product is 1 - 2^-60, which rounds to 1: rounded apart the result is 0, fused it is
// -2^-60.
double ProductPlusSum() {
    const double a = A;
    const double b = B;
    const double c = C;
    return a * b + c;
}

// Constants taken from the reference at 100 sub-steps; they change only with a deliberate
// change to the motion, and must then be taken again on purpose. The hash covers the bytes
// from the lowest, so the same constants hold on a processor of either byte order.
struct Expected {
    const char* Name;
    int Slot;
    int Rate;
    double Dt;
    std::uint64_t Hash;
};
const Expected Hashes[] = {
    {"1", 1, 1, BaseDt, 0xe917eacd1e56002du},
    {"2", 2, 1, BaseDt, 0xc3c00185ee51c333u},
    {"3", 3, 1, BaseDt, 0x1e604bdd2d907e2eu},
    {"4", 4, 1, BaseDt, 0xdd279b409ae96713u},
    {"5", 5, 1, BaseDt, 0xdf79abc6808b1b4du},
    {"6", 6, 1, BaseDt, 0x3f89297f310228d3u},
    {"2 backward, rate 3", 2, 3, -BaseDt, 0xe2d9ccc28a6605d6u},
    {"charged crowd", 0, 1, BaseDt, 0x6747dbfe2648f595u},
};

} // namespace

class DeterminismTest {
  public:
    // The reference, and StepAll with whichever kernel it chose, on every processor.
    void experimentsHash_data() {
        AddColumn<int>("slot");
        AddColumn<int>("rate");
        AddColumn<double>("dt");
        AddColumn<std::uint64_t>("expected");
        for (const Expected& e : Hashes)
            NewRow(e.Name) << e.Slot << e.Rate << e.Dt << e.Hash;
    }
    void experimentsHash() {
        FETCH(int, slot);
        FETCH(int, rate);
        FETCH(double, dt);
        FETCH(std::uint64_t, expected);
        const Outcome reference = Run(slot, rate, dt, Way::Kernel);
        VERIFY(reference.Finite);
        COMPARE(reference.Hash, expected);
        COMPARE(Run(slot, rate, dt, Way::StepAll).Hash, expected);
    }

    // Each vector kernel on the same runs: the reference's constants, bit for bit. A kernel
    // the build or the processor lacks is skipped, and says so.
    void kernelHashes_data() { VectorKernelRows(); }
    void kernelHashes() {
        FETCH(int, kernel);
        const StepKernel chosen = StepKernel(kernel);
        if (!KernelAvailable(chosen)) SKIP(WhyKernelMissing());
        for (const Expected& e : Hashes)
            VERIFY2(Run(e.Slot, e.Rate, e.Dt, Way::Kernel, chosen).Hash == e.Hash, e.Name);
    }

    // The build keeps a × b + c as two roundings. Without -ffp-contract=off, GCC and Clang
    // fuse it into one multiply-add as soon as they build for a processor that has one
    // (-mfma, -march=native), and the motion would change in its last bits.
    void noFusedMultiplyAdd() {
        const double fused = std::fma(A, B, C);
        const double product = A * B;
        volatile double rounded = product; // nothing to fuse across a volatile store
        const double apart = rounded + C;
        COMPARE(Bits(apart), Bits(0.0));
        COMPARE(Bits(fused), Bits(-0x1p-60)); // the inputs tell the two apart
        COMPARE(Bits(ProductPlusSum()), Bits(apart));
    }
};

CORE_TEST_MAIN(DeterminismTest, DATA_TEST(experimentsHash), DATA_TEST(kernelHashes),
               TEST(noFusedMultiplyAdd))
