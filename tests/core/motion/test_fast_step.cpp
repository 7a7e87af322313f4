#include "support/CoreTest.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "core/motion/StepKernel.h"
#include "support/DoubleBits.h"
#include "support/HandScene.h"
#include "support/KernelPresence.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

using Build = void (*)(Model&);

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Bit for bit, except that any NaN matches any NaN: which payload a sum of two
// NaNs keeps is the compiler's choice of operand order, in the reference too.
bool Same(double a, double b) {
    return Bits(a) == Bits(b) || (std::isnan(a) && std::isnan(b));
}

// A reproducible cloud of n moving bodies, heavy enough to swing one another about
// within a few ticks, with a coincident pair and a pair just inside the cut-off.
void Cloud(Model& m, int n) {
    Reset(m);
    std::uint64_t state = 0x9E3779B97F4A7C15u + std::uint64_t(n);
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return double(state >> 11) / 9007199254740992.0; // [0, 1)
    };
    for (int k = 0; k < n; ++k) {
        const Vec3 p{60 * next() - 30, 60 * next() - 30, 60 * next() - 30};
        const Vec3 v{4 * next() - 2, 4 * next() - 2, 4 * next() - 2};
        Put(m, p, v, 1e13 * (1 + 9 * next()), std::floor(10 * next()));
    }
    if (n >= 3) m.Scene.Objs(3).Pos = m.Scene.Objs(1).Pos;
    if (n >= 5) {
        m.Scene.Objs(5).Pos = m.Scene.Objs(2).Pos;
        m.Scene.Objs(5).Pos.X += 0.3;
    }
}

template <int N> void CloudOf(Model& m) {
    Cloud(m, N);
}

// Pairs on both sides of the cut-off, across two blocks of four: coincident, just
// inside, exactly at it (computed), just outside.
void CutOff(Model& m) {
    Reset(m);
    m.Nature.g = 0;
    const double edge = std::sqrt(PairCutOff);
    const double xs[] = {0,  0,   std::nextafter(edge, 0.0),      5, 5 + edge, 9, 9, 9.2,
                         20, -20, std::nextafter(-20 + edge, 0.0)};
    for (double x : xs)
        Put(m, {x, 1, -1}, {0, 0.5, 0}, 1e12);
}

// Pairs whose squared distance is the cut-off itself, 0.1 to the last bit, so they act: a body
// at the centre, then bodies one root of the cut-off away along each axis, whose pulls on it
// cancel to the bit, so that it stays put and is still at the cut-off from the bodies after it
// when they move; then a body on the centre and two far away.
void AtCutOff(Model& m) {
    Reset(m);
    m.Nature.g = 0;
    const double edge = std::sqrt(PairCutOff); // edge × edge == PairCutOff exactly
    const Vec3 places[] = {{0, 0, 0},     {edge, 0, 0},  {0, edge, 0}, {0, 0, edge}, {-edge, 0, 0},
                           {0, -edge, 0}, {0, 0, -edge}, {0, 0, 0},    {40, 0, 0},   {-40, 0, 0}};
    for (const Vec3& p : places)
        Put(m, p, {0, 0, 0}, 1e9);
}

// A Coulomb term that counts, with like and unlike charges.
void Charged(Model& m) {
    Reset(m);
    m.Nature.K = 8.99e9;
    for (int k = 0; k < 9; ++k)
        Put(m, {3.0 * k, 2.0 * (k % 3), -1.5 * (k % 2)}, {0, 0, 0}, 1 + k,
            (k % 3 == 0 ? -1 : 1) * 1e-3 * (k + 1));
}

// K is 0, but an infinite charge makes K × Q a NaN: the term must not be left out.
void InfiniteCharge(Model& m) {
    Cloud(m, 9);
    m.Scene.Objs(4).Charge = Inf;
}

void NaNCharge(Model& m) {
    Cloud(m, 9);
    m.Scene.Objs(6).Charge = NaN;
}

// K = -0 still adds nothing: the term may be left out.
void NegativeZeroK(Model& m) {
    Cloud(m, 9);
    m.Nature.K = -0.0;
}

void MassZero(Model& m) {
    Cloud(m, 7);
    m.Scene.Objs(2).Mass = 0;
}

// The bodies without mass first and last, and one beside each: the kernels that hand each
// body's new place on to the next take the test particle's way there.
void MasslessEnds(Model& m) {
    Cloud(m, 11);
    m.Nature.K = 8.99e9;
    for (int k : {1, 2, 10, 11})
        m.Scene.Objs(k).Mass = 0;
}

void Overflowing(Model& m) {
    Reset(m);
    Put(m, {0, 0, 0}, {1e300, -1e300, 1e300}, 10);
    Put(m, {1e300, 1, 1}, {0, 0, 0}, 1e300);
    Put(m, {-1e300, -1e300, 1e300}, {0, 0, 0}, 10);
    Put(m, {1e160, 0, 0}, {0, 0, 0}, 1e300, 1e300);
    Put(m, {3, 4, 5}, {0, 0, 0}, 1e-300);
    Put(m, {Inf, 0, 0}, {0, 0, 0}, 10);
}

// A body whose position is not a number: its distance to every body, itself
// included, is NaN, and only the index test keeps it from its own pair.
void NaNPosition(Model& m) {
    Cloud(m, 6);
    m.Scene.Objs(4).Pos = {NaN, 0, 0};
}

// Every force a signed zero: no attraction, no free fall, K = 0, negative masses, and
// velocities of -0 that keep the sign of every zero acceleration they are given.
void SignedZeros(Model& m) {
    Reset(m);
    m.Nature.Gconst = 0;
    m.Nature.g = 0;
    const double z = -0.0;
    for (int k = 0; k < 9; ++k) {
        const double sx = (k % 2) ? -1.0 : 1.0;
        const double sy = (k % 3) ? -1.0 : 1.0;
        Put(m, {sx * k, sy * 2 * k, (k % 4) ? z : 0.0}, {z, z, z}, (k % 3 == 1) ? 4.0 : -3.0,
            (k % 2) ? -2.0 : 5.0);
    }
}

void Empty(Model& m) {
    Reset(m);
}

// The vector kernels this processor runs: each is held to the reference.
std::vector<StepKernel> FastKernels() {
    std::vector<StepKernel> kernels;
    for (StepKernel k : AllKernels)
        if (k != StepKernel::Reference && KernelAvailable(k)) kernels.push_back(k);
    return kernels;
}

// Whether two models stepped from the same scene agree bit for bit; false (after printing the
// difference) on the first difference.
bool Agree(Model& a, Model& b, const std::string& where) {
    if (!Same(a.Tempo.SubDt, b.Tempo.SubDt)) {
        std::printf("%s: SubDt differs\n", where.c_str());
        return false;
    }
    for (int k = 1; k <= a.Scene.Count; ++k) {
        const TObj& x = a.Scene.Objs(k);
        const TObj& y = b.Scene.Objs(k);
        const struct {
            const char* name;
            double a, b;
        } fields[] = {{"Pos.X", x.Pos.X, y.Pos.X},    {"Pos.Y", x.Pos.Y, y.Pos.Y},
                      {"Pos.Z", x.Pos.Z, y.Pos.Z},    {"V.X", x.V.X, y.V.X},
                      {"V.Y", x.V.Y, y.V.Y},          {"V.Z", x.V.Z, y.V.Z},
                      {"NewV.X", x.NewV.X, y.NewV.X}, {"NewV.Y", x.NewV.Y, y.NewV.Y},
                      {"NewV.Z", x.NewV.Z, y.NewV.Z}, {"Speed", x.Speed, y.Speed}};
        for (const auto& f : fields) {
            if (!Same(f.a, f.b)) {
                std::printf("%s: body %d %s: reference %.17g (%016llx), other %.17g (%016llx)\n",
                            where.c_str(), k, f.name, f.a,
                            static_cast<unsigned long long>(Bits(f.a)), f.b,
                            static_cast<unsigned long long>(Bits(f.b)));
                return false;
            }
        }
        if (x.ScrX != y.ScrX || x.ScrY != y.ScrY || x.CurW != y.CurW || x.CurH != y.CurH) {
            std::printf("%s: body %d is placed differently on the screen\n", where.c_str(), k);
            return false;
        }
    }
    return true;
}

// Runs the same ticks on copies of a scene, one per way of stepping (the reference, each
// vector kernel the processor has, and StepAll with the kernel it chose), and checks
// after every tick that they agree.
class Race {
  public:
    template <typename Setup>
    explicit Race(Setup build) : kernels_(FastKernels()), fast_(kernels_.size()) {
        for (TestModel* t : All())
            build(**t);
    }

    template <typename Setup> void Each(Setup setup) {
        for (TestModel* t : All())
            setup(**t);
    }

    // Returns false (after printing the difference) on the first difference.
    bool Ticks(int count, const char* phase) {
        for (int tick = 1; tick <= count; ++tick) {
            StepAllWith(*reference_, StepKernel::Reference);
            for (std::size_t k = 0; k < kernels_.size(); ++k)
                StepAllWith(*fast_[k], kernels_[k]);
            StepAll(*stepAll_);
            const std::string where = std::string(phase) + " tick " + std::to_string(tick);
            for (std::size_t k = 0; k < kernels_.size(); ++k)
                if (!Agree(*reference_, *fast_[k], where + " (" + KernelName(kernels_[k]) + ")"))
                    return false;
            if (!Agree(*reference_, *stepAll_, where + " (StepAll)")) return false;
        }
        return true;
    }

    Model& Reference() { return *reference_; }

  private:
    std::vector<TestModel*> All() {
        std::vector<TestModel*> all{&reference_, &stepAll_};
        for (TestModel& t : fast_)
            all.push_back(&t);
        return all;
    }

    std::vector<StepKernel> kernels_;
    TestModel reference_;
    std::vector<TestModel> fast_;
    TestModel stepAll_;
};

} // namespace

class FastStepTest {
  public:
    // Says which kernels the tables compare, so that a run on a processor without one
    // of them shows it instead of passing silently.
    void kernelsCompared() {
        std::string compared;
        std::string missing;
        for (StepKernel k : AllKernels) {
            if (k == StepKernel::Reference) continue;
            std::string& list = KernelAvailable(k) ? compared : missing;
            list += (list.empty() ? "" : ", ") + std::string(KernelName(k));
        }
        std::printf("Kernels compared with the reference: %s\n",
                    compared.empty() ? "none" : compared.c_str());
        if (!missing.empty())
            std::printf("%s, so not compared: %s\n", WhyKernelMissing(), missing.c_str());
        std::printf("StepAll runs: %s (timed choice)\n", KernelName(ChosenVectorKernel()));
    }

    // Where the two-lane pass is the only vector kernel the build has (arm64), StepAll gives it
    // every scene of VectorKernelFrom bodies and more, and the reference the smaller ones.
    void twoLanePassWhereItIsTheOnlyOne() {
        if (!KINEMOR_PAIR_KERNELS) SKIP(WhyKernelMissing());
        if (KINEMOR_X86_KERNELS) SKIP("x86-64: the wider kernels are raced against it");
        COMPARE(int(ChosenVectorKernel()), int(StepKernel::RelayPair));
        COMPARE(int(BestKernel(VectorKernelFrom - 1)), int(StepKernel::Reference));
        for (int n = VectorKernelFrom; n <= MaxBodies; ++n)
            COMPARE(int(BestKernel(n)), int(StepKernel::RelayPair));
    }

    // A kernel the build or the processor lacks is never run: asked for, it leaves the bodies
    // alone and StepAllWith runs the reference in its place; the timed choice never picks it.
    // Where the build has no vector kernels, none of them is available.
    void missingKernelFallsBack_data() { VectorKernelRows(); }
    void missingKernelFallsBack() {
        FETCH(int, kernel);
        const StepKernel k = StepKernel(kernel);
        if (VectorKernelsBuilt && KernelAvailable(k))
            SKIP("on this processor: compared with the reference below");
        VERIFY(!KernelAvailable(k));
        VERIFY(ChosenVectorKernel() != k);
        VERIFY(BestKernel(MaxBodies) != k);
        TestModel asked, reference;
        for (TestModel* t : {&asked, &reference}) {
            Cloud(**t, 9);
            (*t)->SubSteps = 10;
        }
        VERIFY(!FastSubSteps(*asked, k));
        VERIFY(Agree(*reference, *asked, "untouched"));
        for (int tick = 1; tick <= 5; ++tick) {
            StepAllWith(*asked, k);
            StepAllWith(*reference, StepKernel::Reference);
        }
        VERIFY(Agree(*reference, *asked, "after five ticks"));
    }

    // Every vector kernel and StepAll against the reference, tick by tick: forward at
    // Rate 1, then backward at Rate 3. The scenes cover the lane tails (bodies not a
    // multiple of four or eight), the cut-off, the Coulomb term and values that overflow.
    void agreesWithReference_data() {
        AddColumn<Build>("build");
        AddColumn<int>("subSteps");
        AddColumn<int>("ticks");
        AddColumn<bool>("coulombLeftOut");
        NewRow("1 body") << Build(CloudOf<1>) << 10 << 20 << true;
        NewRow("2 bodies") << Build(CloudOf<2>) << 10 << 20 << true;
        NewRow("3 bodies") << Build(CloudOf<3>) << 10 << 20 << true;
        NewRow("7 bodies") << Build(CloudOf<7>) << 10 << 20 << true;
        NewRow("8 bodies") << Build(CloudOf<8>) << 10 << 20 << true;
        NewRow("9 bodies") << Build(CloudOf<9>) << 10 << 20 << true;
        NewRow("15 bodies") << Build(CloudOf<15>) << 10 << 20 << true;
        NewRow("16 bodies") << Build(CloudOf<16>) << 10 << 20 << true;
        NewRow("17 bodies") << Build(CloudOf<17>) << 10 << 20 << true;
        NewRow("100 bodies") << Build(CloudOf<100>) << 10 << 10 << true;
        NewRow("no bodies") << Build(Empty) << 10 << 2 << true;
        NewRow("no sub-steps") << Build(CloudOf<9>) << 0 << 2 << true;
        NewRow("negative sub-steps") << Build(CloudOf<9>) << -5 << 2 << true;
        NewRow("one sub-step") << Build(CloudOf<9>) << 1 << 20 << true;
        NewRow("pairs at the cut-off") << Build(CutOff) << 10 << 20 << true;
        NewRow("pairs exactly at the cut-off") << Build(AtCutOff) << 1 << 1 << true;
        NewRow("K not 0, charges") << Build(Charged) << 10 << 20 << false;
        NewRow("K 0, infinite charge") << Build(InfiniteCharge) << 10 << 5 << false;
        NewRow("K 0, NaN charge") << Build(NaNCharge) << 10 << 5 << false;
        NewRow("K -0") << Build(NegativeZeroK) << 10 << 20 << true;
        NewRow("mass 0") << Build(MassZero) << 10 << 5 << true;
        NewRow("mass 0, first and last bodies") << Build(MasslessEnds) << 10 << 5 << false;
        NewRow("overflowing values") << Build(Overflowing) << 10 << 5 << true;
        NewRow("position NaN") << Build(NaNPosition) << 10 << 5 << true;
        NewRow("signed zeros") << Build(SignedZeros) << 10 << 5 << true;
    }
    void agreesWithReference() {
        FETCH(Build, build);
        FETCH(int, subSteps);
        FETCH(int, ticks);
        FETCH(bool, coulombLeftOut);
        Race race(build);
        race.Each([subSteps](Model& m) { m.SubSteps = subSteps; });
        COMPARE(CoulombAddsNothing(race.Reference()), coulombLeftOut);
        VERIFY(race.Ticks(ticks, "forward"));
        race.Each([](Model& m) {
            m.Tempo.Dt = -BaseDt;
            m.Tempo.Rate = 3;
        });
        VERIFY(race.Ticks(ticks, "backward"));
    }

    // Every number of bodies up to the most a scene holds: each splits into blocks of lanes
    // its own way, a partial block at either end or none.
    void agreesAtEveryCount_data() {
        AddColumn<double>("k");
        NewRow("K 0") << 0.0;
        NewRow("K not 0") << 8.99e9;
    }
    void agreesAtEveryCount() {
        FETCH(double, k);
        for (int n = 1; n <= MaxBodies; ++n) {
            Race race([n](Model& m) { Cloud(m, n); });
            race.Each([k](Model& m) {
                m.Nature.K = k;
                m.SubSteps = 3;
            });
            const bool same = race.Ticks(2, (std::to_string(n) + " bodies").c_str());
            VERIFY2(same, std::to_string(n) + " bodies");
            if (!same) return;
        }
    }

    // The six built-in experiments as the menu builds them, 1,000 ticks forward and
    // 1,000 back.
    void agreesOnExperiments_data() {
        AddColumn<int>("slot");
        for (int k = 1; k <= 6; ++k)
            NewRow(std::to_string(k)) << k;
    }
    void agreesOnExperiments() {
        FETCH(int, slot);
        const auto build = [](Model& m) { m.Menuu.Init(m); };
        Race race(build);
        race.Each([slot](Model& m) {
            m.Scene = m.Menuu.Saves[slot].Item;
            m.Nature = m.Menuu.Saves[slot].Nature;
            m.Tempo.Init();
            m.SubSteps = 10;
        });
        VERIFY(race.Reference().Scene.Count > 0);
        VERIFY(race.Ticks(1000, "forward"));
        race.Each([](Model& m) { m.Tempo.Dt = -BaseDt; });
        VERIFY(race.Ticks(1000, "backward"));
    }

    // Leaving the Coulomb term out at K = 0 is exact also where the sign of a zero shows:
    // the force sum starts at +0 and the reference adds zero terms of either sign to it,
    // the Coulomb one included. The sum stays +0, the negative mass turns it into an
    // acceleration of -0, and the velocity of -0 keeps its sign. Had the sum become -0,
    // the velocity would turn +0.
    void zeroForceKeepsItsSign_data() {
        AddColumn<double>("dx");
        AddColumn<double>("charge");
        NewRow("term -0, Coulomb +0") << -2.0 << 1.0;
        NewRow("term +0, Coulomb -0") << 2.0 << 1.0;
        NewRow("term -0, Coulomb -0") << -2.0 << -1.0;
        NewRow("term +0, Coulomb +0") << 2.0 << -1.0;
    }
    void zeroForceKeepsItsSign() {
        FETCH(double, dx);
        FETCH(double, charge);
        const auto build = [](Model& m) {
            Reset(m);
            m.Nature.Gconst = 0;
            m.Nature.g = 0;
        };
        Race race(build);
        race.Each([dx, charge](Model& m) {
            Put(m, {0, 0, 0}, {-0.0, -0.0, -0.0}, -1, 1);
            Put(m, {dx, 0, 0}, {-0.0, -0.0, -0.0}, -1, charge);
            m.SubSteps = 1;
        });
        VERIFY(CoulombAddsNothing(race.Reference()));
        VERIFY(race.Ticks(1, "one"));
        COMPARE(Bits(race.Reference().Scene.Objs(1).V.X), Bits(-0.0));
    }
};

CORE_TEST_MAIN(FastStepTest, TEST(kernelsCompared), TEST(twoLanePassWhereItIsTheOnlyOne),
               DATA_TEST(missingKernelFallsBack), DATA_TEST(agreesWithReference),
               DATA_TEST(agreesAtEveryCount), DATA_TEST(agreesOnExperiments),
               DATA_TEST(zeroForceKeepsItsSign))
