#include "support/CoreTest.h"
#include "support/DoubleBits.h"

#include <cmath>
#include <string>

#include "core/motion/StepKernel.h"
#include "support/HandScene.h"
#include "support/KernelPresence.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

constexpr double HeavyMass = 1e15;

// A heavy body at the origin, a second body of the given mass at (d, 0, h), and four more
// bodies far off, so that the vector kernels have whole blocks to work on.
void Scene(Model& m, double mass, double d, double h, double charge, double k, bool light) {
    Reset(m);
    m.Nature.K = k;
    m.SubSteps = 10;
    Put(m, {0, 0, 0}, {}, HeavyMass, 1);
    if (light) Put(m, {d, 0, h}, {}, mass, charge);
    for (int j = 0; j < 4; ++j)
        Put(m, {-200.0 - 10 * j, 50.0 * j, 30}, {1, 0, 0}, 1e3 * (j + 1), 0);
}

} // namespace

class MasslessBodyTest {
  public:
    void movesAsTestParticle_data() {
        AddColumn<double>("mass");   // kg, of the second body
        AddColumn<double>("d");      // m, from the heavy body along X
        AddColumn<double>("h");      // m, height above it
        AddColumn<double>("g");      // free fall
        AddColumn<double>("charge"); // C, of the massless body
        AddColumn<double>("k");      // Coulomb constant
        NewRow("beside, no free fall") << 0.0 << 20.0 << 0.0 << 0.0 << 0.0 << 0.0;
        NewRow("beside, with free fall") << 0.0 << 20.0 << 0.0 << 9.807 << 0.0 << 0.0;
        NewRow("above, with free fall") << 0.0 << 0.0 << 30.0 << 9.807 << 0.0 << 0.0;
        // The Coulomb term of a body without mass is left out: it moves as the uncharged one.
        NewRow("charged, K not 0") << 0.0 << 20.0 << 0.0 << 9.807 << 5.0 << 1e9;
        NewRow("mass -0") << -0.0 << 20.0 << 0.0 << 9.807 << 0.0 << 0.0;
    }

    void movesAsTestParticle() {
        FETCH(double, mass);
        FETCH(double, d);
        FETCH(double, h);
        FETCH(double, g);
        FETCH(double, charge);
        FETCH(double, k);
        TestModel t;
        Model& m = *t;
        Scene(m, mass, d, h, charge, k, true);
        m.Nature.g = g;
        m.SubSteps = 1;
        StepAllWith(m, StepKernel::Reference);
        const TObj& light = m.Scene.Objs(2);
        // One sub-step from rest: V = a × subDt, with a of length Gconst × M / r⁵ towards the
        // heavy body and -g along Z. The heavy body has moved first (it falls too), and the
        // far bodies pull a little: both stay well inside the tolerance.
        const double r = std::sqrt(d * d + h * h);
        const double pull = m.Nature.Gconst * HeavyMass / (r * r * r * r * r);
        const double subDt = m.Tempo.SubDt;
        const double tolerance = 1e-4 * (pull + g) * subDt;
        VERIFY2(std::fabs(light.V.X - (-pull * d / r) * subDt) < tolerance,
                std::to_string(light.V.X));
        VERIFY2(std::fabs(light.V.Z - (-pull * h / r - g) * subDt) < tolerance,
                std::to_string(light.V.Z));
        VERIFY(std::fabs(light.V.Y) < tolerance);
        VERIFY(std::isfinite(light.Pos.X) && std::isfinite(light.Pos.Z));
        if (d > 0) VERIFY(light.Pos.X < d); // towards the heavy body
    }

    // The body without mass pulls on nothing: every other body keeps the bits it has in the
    // scene without it, on every kernel, tick after tick.
    void othersKeepTheirBits_data() {
        AddColumn<int>("kernel");
        for (StepKernel kernel : AllKernels)
            NewRow(KernelName(kernel)) << int(kernel);
    }

    void othersKeepTheirBits() {
        FETCH(int, kernel);
        const StepKernel chosen = StepKernel(kernel);
        if (!KernelAvailable(chosen)) SKIP(WhyKernelMissing());
        TestModel with, without, reference;
        Scene(*with, 0, 20, 5, 0, 0, true);
        Scene(*without, 0, 20, 5, 0, 0, false);
        Scene(*reference, 0, 20, 5, 0, 0, true);
        for (int tick = 0; tick < 20; ++tick) {
            StepAllWith(*with, chosen);
            StepAllWith(*without, chosen);
            StepAllWith(*reference, StepKernel::Reference);
        }
        const auto other = [](int j) { return j == 1 ? 1 : j + 1; };
        for (int j = 1; j <= without->Scene.Count; ++j) {
            const TObj& a = without->Scene.Objs(j);
            const TObj& b = with->Scene.Objs(other(j));
            COMPARE(Bits(b.Pos.X), Bits(a.Pos.X));
            COMPARE(Bits(b.Pos.Y), Bits(a.Pos.Y));
            COMPARE(Bits(b.Pos.Z), Bits(a.Pos.Z));
            COMPARE(Bits(b.V.Z), Bits(a.V.Z));
        }
        // And the massless body itself moves as the reference moves it.
        const TObj& light = with->Scene.Objs(2);
        const TObj& ref = reference->Scene.Objs(2);
        VERIFY(std::isfinite(light.Pos.X));
        COMPARE(Bits(light.Pos.X), Bits(ref.Pos.X));
        COMPARE(Bits(light.Pos.Z), Bits(ref.Pos.Z));
        COMPARE(Bits(light.Speed), Bits(ref.Speed));
    }
};

CORE_TEST_MAIN(MasslessBodyTest, DATA_TEST(movesAsTestParticle), DATA_TEST(othersKeepTheirBits))
