#include "support/CoreTest.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/motion/StepKernel.h"
#include "support/DoubleBits.h"
#include "support/HandScene.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

using Build = void (*)(Model&);

bool Same(double a, double b) {
    return Bits(a) == Bits(b) || (std::isnan(a) && std::isnan(b));
}

bool SameVec(const Vec3& a, const Vec3& b) {
    return Same(a.X, b.X) && Same(a.Y, b.Y) && Same(a.Z, b.Z);
}

// A reproducible charged swarm: enough bodies for the vector kernels to run, the Coulomb term on.
void Swarm(Model& m) {
    Reset(m);
    m.Nature.K = 8.99e9;
    std::uint64_t state = 0x2545F4914F6CDD1Du;
    const auto next = [&state] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return double(state >> 11) / 9007199254740992.0;
    };
    for (int k = 0; k < 13; ++k)
        Put(m, {80 * next() - 40, 80 * next() - 40, 80 * next()},
            {6 * next() - 3, 6 * next() - 3, 6 * next() - 3}, 1e12 * (1 + 9 * next()),
            1e-3 * std::floor(10 * next() - 5));
}

// One body thrown up: the reference alone steps a scene this small.
void Throw(Model& m) {
    Reset(m);
    Put(m, {0, 0, 10}, {3, 0, 40}, 2);
}

// Every kernel this build and processor run, the reference first.
std::vector<StepKernel> Kernels() {
    std::vector<StepKernel> kernels;
    for (StepKernel k : AllKernels)
        if (KernelAvailable(k)) kernels.push_back(k);
    return kernels;
}

bool SameScene(Model& a, Model& b) {
    for (int k = 1; k <= a.Scene.Count; ++k) {
        const TObj& x = a.Scene.Objs(k);
        const TObj& y = b.Scene.Objs(k);
        if (!SameVec(x.Pos, y.Pos) || !SameVec(x.V, y.V) || !SameVec(x.NewV, y.NewV) ||
            !Same(x.Speed, y.Speed) || x.ScrX != y.ScrX || x.ScrY != y.ScrY)
            return false;
    }
    return Same(a.Tempo.SubDt, b.Tempo.SubDt);
}

} // namespace

class SubStepWatchTest {
  public:
    // A watched tick leaves every body as an unwatched one does, on every kernel, forward and
    // backward; the samples are the watched body's state after each sub-step, as the reference
    // gives it one sub-step at a time.
    void watchKeepsTheBits_data() {
        AddColumn<Build>("build");
        AddColumn<int>("body");
        AddColumn<double>("rate");
        NewRow("swarm, first body") << Build(Swarm) << 1 << 1.0;
        NewRow("swarm, last body, backward") << Build(Swarm) << 13 << -3.0;
        NewRow("throw") << Build(Throw) << 1 << 2.0;
    }
    void watchKeepsTheBits() {
        FETCH(Build, build);
        FETCH(int, body);
        FETCH(double, rate);
        for (StepKernel kernel : Kernels()) {
            const std::string name = KernelName(kernel);
            TestModel plain, watched, byHand;
            for (TestModel* t : {&plain, &watched, &byHand}) {
                build(**t);
                (*t)->SubSteps = 7;
                (*t)->Tempo.Rate = rate;
            }
            watched->Watch.Body = body;
            for (int tick = 1; tick <= 4; ++tick) {
                StepAllWith(*plain, kernel);
                StepAllWith(*watched, kernel);
                VERIFY2(SameScene(*plain, *watched), name + ": tick " + std::to_string(tick));
                VERIFY2(plain->Watch.Samples.empty(), name);
                COMPARE(int(watched->Watch.Samples.size()), 7);
                for (int k = 0; k < 7; ++k) {
                    for (int i = 1; i <= byHand->Scene.Count; ++i)
                        Move(*byHand, i);
                    const SubStepSample& s = watched->Watch.Samples[std::size_t(k)];
                    const TObj& o = byHand->Scene.Objs(body);
                    VERIFY2(SameVec(s.Pos, o.Pos) && SameVec(s.V, o.V),
                            name + ": sample " + std::to_string(k));
                    COMPARE(s.Offset, (k + 1) * byHand->Tempo.SubDt);
                }
                VERIFY2((rate < 0) == (watched->Watch.Samples.back().Offset < 0), name);
            }
        }
    }

    // A watch on no body, or on one the scene no longer has, notes nothing and steps as ever.
    void watchOfNoBody_data() {
        AddColumn<int>("body");
        NewRow("none") << 0;
        NewRow("past the last") << 14;
        NewRow("negative") << -1;
    }
    void watchOfNoBody() {
        FETCH(int, body);
        TestModel plain, watched;
        for (TestModel* t : {&plain, &watched}) {
            Swarm(**t);
            (*t)->SubSteps = 5;
        }
        watched->Watch.Body = body;
        watched->Watch.Samples.resize(3);
        StepAll(*plain);
        StepAll(*watched);
        VERIFY(SameScene(*plain, *watched));
        VERIFY(watched->Watch.Samples.empty());
    }
};

CORE_TEST_MAIN(SubStepWatchTest, DATA_TEST(watchKeepsTheBits), DATA_TEST(watchOfNoBody))
