#include "support/CoreTest.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/measure/RunStart.h"
#include "core/motion/StepKernel.h"
#include "core/run/Transport.h"
#include "support/HandScene.h"
#include "support/Scripted.h"
#include "support/TransportPress.h"

using namespace kinemor;

// The scene a run started from, through the transport commands: after each command the test
// moves the body up by 1 m, as a tick of a run would, so the start's height tells which scene
// the count starts from.
class RunStartTest {
  public:
    void start_data() {
        AddColumn<std::string>("commands"); // P: Play_, B: _Play, S: Stop, U: Pause, V: save
        AddColumn<double>("height");        // of the start, the body beginning at 0
        // Before any run the scene as it is counts: no change at all.
        NewRow("no run yet") << "" << 1.0;
        NewRow("first Play_") << "P" << 0.0;
        NewRow("first _Play") << "B" << 0.0;
        // The play after Pause takes a snapshot; the count goes on from the run's start.
        NewRow("Play_, Pause, Play_") << "PUP" << 0.0;
        NewRow("Play_, Pause, _Play") << "PUB" << 0.0;
        NewRow("Play_, Pause, Pause") << "PUU" << 0.0;
        NewRow("Play_, Pause, Play_, Pause, Play_") << "PUPUP" << 0.0;
        // Stop goes back to the snapshot, and the next run starts there.
        NewRow("Play_, Stop") << "PS" << 0.0;
        // The play after Stop starts a run from the scene as it stands, edits since included.
        NewRow("Play_, Stop, Play_") << "PSP" << 1.0;
        // After Pause and Play_ the snapshot is the paused scene, 2 m up: Stop returns there,
        // and the next run starts 1 m higher still.
        NewRow("Play_, Pause, Play_, Stop, Play_") << "PUPSP" << 3.0;
        // Pause right after start-up halts a run that never went; the play then starts one.
        NewRow("Pause, Play_") << "UP" << 1.0;
        // The save button makes the scene then the start, and the next play starts a run.
        NewRow("Play_, save") << "PV" << 1.0;
        NewRow("Play_, Pause, save, Play_") << "PUVP" << 3.0;
    }
    void start() {
        FETCH(std::string, commands);
        FETCH(double, height);
        TestModel t;
        Model& m = *t;
        Reset(m);
        Put(m, {0, 0, 0}, {}, 2);
        m.Nature.g = 10;
        SaveSlot(m, 0);
        RunStart start;
        for (char c : commands) {
            if (c == 'V') {
                SaveSlot(m, 0);
                start.Reset(m);
            } else {
                start.Transported(Press(m, c), m);
            }
            m.Scene.Objs(1).Pos.Z += 1;
        }
        if (commands.empty()) m.Scene.Objs(1).Pos.Z = 1;
        // m g Z of the start.
        COMPARE(start.Figures(m).Potential, 2 * 10 * height);
    }
};

namespace {

// A run of n ticks at a fixed count of sub-steps, counted as the instruments count it: the
// change and its per cent, and, worked out here from the plain formulas tick by tick, the
// energy the run turned over: the kinetic energy about the centre of mass at the start, every
// body's |m g dZ| and every pair's |dU|.
struct Counted {
    EnergyChange change;
    double turnedOver = 0;
};

double PlainKineticAboutCentre(const TItem& s) {
    double mass = 0, vx = 0, vy = 0, vz = 0;
    for (int i = 1; i <= s.Count; ++i) {
        const TObj& b = s.Objs(i);
        mass += b.Mass;
        vx += b.Mass * b.V.X;
        vy += b.Mass * b.V.Y;
        vz += b.Mass * b.V.Z;
    }
    double kinetic = 0;
    for (int i = 1; i <= s.Count; ++i) {
        const TObj& b = s.Objs(i);
        const double dx = b.V.X - vx / mass, dy = b.V.Y - vy / mass, dz = b.V.Z - vz / mass;
        kinetic += b.Mass * (dx * dx + dy * dy + dz * dz) / 2;
    }
    return kinetic;
}

double PlainPairs(const TItem& s, const TNature& n) {
    double u = 0;
    for (int i = 1; i <= s.Count; ++i)
        for (int j = i + 1; j <= s.Count; ++j)
            u += PairPotential(n, s.Objs(i), s.Objs(j));
    return u;
}

Counted CountRun(Model& m, int ticks) {
    m.SubSteps = 100;
    SaveSlot(m, 0);
    RunStart start;
    start.Reset(m);
    start.Transported(PlayForward(m), m);
    start.Observe(m);
    Counted c;
    c.turnedOver = PlainKineticAboutCentre(m.Scene);
    for (int t = 0; t < ticks; ++t) {
        const TItem before = m.Scene;
        const double pairsBefore = PlainPairs(m.Scene, m.Nature);
        StepAll(m);
        m.Nature.Time += m.Tempo.Rate * m.Tempo.Dt;
        for (int i = 1; i <= m.Scene.Count; ++i)
            c.turnedOver += std::fabs(m.Scene.Objs(i).Mass * m.Nature.g *
                                      (m.Scene.Objs(i).Pos.Z - before.Objs(i).Pos.Z));
        c.turnedOver += std::fabs(PlainPairs(m.Scene, m.Nature) - pairsBefore);
        start.Observe(m);
    }
    const std::optional<EnergyChange> change = start.Change();
    if (!change) FAIL("no change counted");
    c.change = *change;
    return c;
}

using Build = std::function<void(Model&)>;

// One body of 2 kg dropped from rest at 100 m.
void Dropped(Model& m) {
    Reset(m);
    m.Nature.g = 9.807;
    Put(m, {0, 0, 100}, {}, 2);
}

void Experiment(Model& m, int slot) {
    m.Nature.Init();
    m.Scene.Init();
    m.Menuu.Init(m);
    m.Tempo.Init();
    m.Scene = m.Menuu.Saves[slot].Item;
    m.Nature = m.Menuu.Saves[slot].Nature;
}

void EveryBody(Model& m, const std::function<void(TObj&)>& change) {
    for (int k = 1; k <= m.Scene.Count; ++k)
        change(m.Scene.Objs(k));
}

std::string Figures(const Counted& c) {
    return std::to_string(c.change.Joules) + " J, " +
           (c.change.PerCent ? std::to_string(*c.change.PerCent) : std::string("no")) +
           " %, turned over " + std::to_string(c.turnedOver) + " J";
}

} // namespace

// The change of the total energy and its per cent through real runs. Each row is a scene and
// the scene it must read like: the same per cent within `within` (a factor) when the two
// differ only in what the reference must ignore, and in every row a per cent within a factor
// of 10 of |change| / (energy turned over).
class EnergyCountTest : public RunStartTest {
  public:
    void energyCount_data() {
        AddColumn<Build>("scene");
        AddColumn<Build>("likeScene"); // empty: compared with no other
        AddColumn<double>("within");
        AddColumn<int>("ticks");
        const Build none;
        NewRow("dropped from rest") << Build(Dropped) << none << 0.0 << 50;
        NewRow("near rest") << Build([](Model& m) {
            Dropped(m);
            m.Scene.Objs(1).V = {0.01, 0, 0};
        }) << Build(Dropped) << 1.01
                            << 50;
        for (double shift : {1000.0, -1000.0})
            NewRow(("shifted by " + std::to_string(shift)).c_str()) << Build([shift](Model& m) {
                Dropped(m);
                m.Scene.Objs(1).Pos.Z += shift;
            }) << Build(Dropped) << 1.01 << 50;
        NewRow("a far body at rest") << Build([](Model& m) {
            Dropped(m);
            Put(m, {100000, 0, 1000}, {}, 2);
        }) << Build(Dropped) << 1.5 << 50;
        NewRow("two bodies dropped side by side") << Build([](Model& m) {
            Dropped(m);
            Put(m, {1, 0, 100}, {}, 2);
        }) << Build(Dropped) << 1.5 << 50;
        NewRow("a common velocity of 50 m/s") << Build([](Model& m) {
            Dropped(m);
            m.Scene.Objs(1).V = {50, 0, 0};
        }) << Build(Dropped) << 1.01 << 50;
        NewRow("masses a thousand times") << Build([](Model& m) {
            Dropped(m);
            m.Scene.Objs(1).Mass *= 1000;
        }) << Build(Dropped) << 1.01 << 50;
        const Build orbit = [](Model& m) { Experiment(m, 1); };
        NewRow("experiment 1") << orbit << none << 0.0 << 200;
        NewRow("experiment 1, every body moving at 10 m/s") << Build([](Model& m) {
            Experiment(m, 1);
            EveryBody(m, [](TObj& b) { b.V.X += 10; });
        }) << orbit << 1.5 << 200;
        NewRow("experiment 3") << Build([](Model& m) { Experiment(m, 3); }) << none << 0.0 << 100;
    }
    void energyCount() {
        FETCH(Build, scene);
        FETCH(Build, likeScene);
        FETCH(double, within);
        FETCH(int, ticks);
        TestModel t;
        scene(*t);
        const Counted c = CountRun(*t, ticks);
        VERIFY2(c.change.PerCent.has_value(), Figures(c));
        VERIFY2(std::isfinite(*c.change.PerCent), Figures(c));
        VERIFY2(c.change.Joules != 0, Figures(c));
        const double plain = std::fabs(c.change.Joules) / c.turnedOver * 100;
        const double ratio = std::fabs(*c.change.PerCent) / plain;
        VERIFY2(ratio >= 0.1 && ratio <= 10, Figures(c));
        if (!likeScene) return;
        TestModel u;
        likeScene(*u);
        const Counted like = CountRun(*u, ticks);
        const double perCent = *c.change.PerCent / *like.change.PerCent;
        VERIFY2(perCent >= 1 / within && perCent <= within,
                Figures(c) + " against " + Figures(like));
    }

    // No change is counted before a run starts, after Stop, or after the snapshot is saved;
    // an edit while paused makes the edited scene the start.
    void counting() {
        TestModel t;
        Model& m = *t;
        Dropped(m);
        m.SubSteps = 100;
        SaveSlot(m, 0);
        RunStart start;
        const auto counted = [&start] {
            const std::optional<EnergyChange> c = start.Change();
            if (!c) FAIL("no change counted");
            return *c;
        };
        start.Reset(m);
        m.Scene.Objs(1).Pos.Z = 50;
        start.Observe(m);
        VERIFY(!start.Change());
        start.Transported(PlayForward(m), m);
        start.Observe(m);
        COMPARE(counted().Joules, 0.0);
        StepAll(m);
        start.Observe(m);
        VERIFY(counted().Joules != 0);
        start.Transported(PauseRun(m), m);
        m.Scene.Objs(1).Pos.Z = 80;
        start.Observe(m);
        COMPARE(counted().Joules, 0.0);
        COMPARE(counted().Reference, 0.0);
        start.Transported(PauseRun(m), m);
        StepAll(m);
        start.Observe(m);
        VERIFY(counted().Joules != 0);
        start.Transported(StopRun(m), m);
        start.Observe(m);
        VERIFY(!start.Change());
        // A slot loaded while a run goes on: the run counts on from the loaded scene.
        start.Transported(PlayForward(m), m);
        LoadSlot(m, 0);
        start.Reset(m);
        start.Observe(m);
        COMPARE(counted().Joules, 0.0);
        // Loaded while halted: nothing is counted until the next play.
        start.Transported(PauseRun(m), m);
        start.Reset(m);
        VERIFY(!start.Change());
    }
};

CORE_TEST_MAIN(EnergyCountTest, DATA_TEST(start), DATA_TEST(energyCount), TEST(counting))
