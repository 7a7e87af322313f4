#include "support/CoreTest.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/motion/StepKernel.h"
#include "core/run/Pacing.h"
#include "core/run/WorkBudget.h"
#include "support/Scripted.h"

using namespace kinemor;

class PacingTest {
  public:
    void nextInterval_data() {
        AddColumn<int>("start");
        AddColumn<int>("end");
        AddColumn<int>("subStepsBefore");
        AddColumn<int>("subStepsAfter");
        AddColumn<double>("wait");
        NewRow("fast tick") << 1000 << 1030 << 100 << 110 << 50.0;
        NewRow("just under budget") << 1000 << 1079 << 100 << 110 << 1.0;
        NewRow("exactly the budget") << 1000 << 1080 << 100 << 90 << 0.0;
        NewRow("slow tick") << 1000 << 1120 << 100 << 90 << 1.0;
        NewRow("slow from 10 hits the floor") << 0 << 200 << 10 << 5 << 1.0;
        NewRow("slow at the floor stays") << 0 << 200 << 5 << 5 << 1.0;
        NewRow("fast from the floor") << 0 << 10 << 5 << 15 << 70.0;
        NewRow("across midnight") << 86399990 << 20 << 100 << 110 << 50.0;
        NewRow("slow across midnight") << 86399990 << 200 << 100 << 90 << 1.0;
    }
    void nextInterval() {
        FETCH(int, start);
        FETCH(int, end);
        FETCH(int, subStepsBefore);
        FETCH(int, subStepsAfter);
        FETCH(double, wait);
        TTempo tempo;
        tempo.StartMs = start;
        tempo.EndMs = end;
        int subSteps = subStepsBefore;
        COMPARE(NextInterval(tempo, subSteps), wait);
        COMPARE(subSteps, subStepsAfter);
    }

    void slowTicksWalkDownToTheFloor() {
        TTempo tempo;
        tempo.EndMs = 500;
        int subSteps = 100;
        std::vector<int> seen;
        for (int k = 0; k < 12; ++k) {
            NextInterval(tempo, subSteps);
            seen.push_back(subSteps);
        }
        COMPARE(seen, (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 5, 5}));
    }

    void rateStaysWithinBounds() {
        TTempo tempo;
        tempo.Init();
        COMPARE(tempo.Rate, 1);
        COMPARE(std::bit_cast<std::uint64_t>(tempo.Dt), std::bit_cast<std::uint64_t>(0.08));
        VERIFY(!tempo.Stopped);
        tempo.Slower();
        COMPARE(tempo.Rate, 1);
        for (int k = 0; k < 10; ++k)
            tempo.Faster();
        COMPARE(tempo.Rate, 9);
        tempo.Slower();
        COMPARE(tempo.Rate, 8);
    }

    void haltedTickChangesNothing() {
        TestModel t;
        Model& m = *t;
        m.Nature.Init();
        m.Tempo.Init();
        m.Scene.Count = 1;
        m.Scene.Objs(1).Mass = 10;
        m.Tempo.Stopped = true;
        FakeTimer timer;
        timer.Interval = 37;
        ScriptedClock clock;
        clock.Times = {100, 200};
        PlayTick(m, timer, clock, t.Host);
        COMPARE(m.Nature.Time, 0.0);
        COMPARE(m.Scene.Objs(1).Pos.Z, 0.0);
        COMPARE(m.SubSteps, 100);
        COMPARE(t.Host.Draws, 0);
        VERIFY(timer.Enabled);
        COMPARE(timer.Interval, 37);
    }

    void tickAdvancesClockAndPaces_data() {
        AddColumn<int>("rate");
        AddColumn<double>("dt");
        AddColumn<int>("ticks");
        AddColumn<double>("time");
        NewRow("rate 3 forward") << 3 << BaseDt << 1 << 0.24;
        NewRow("rate 1 backward") << 1 << -BaseDt << 2 << -0.16;
    }
    void tickAdvancesClockAndPaces() {
        FETCH(int, rate);
        FETCH(double, dt);
        FETCH(int, ticks);
        FETCH(double, time);
        TestModel t;
        Model& m = *t;
        m.Nature.Init();
        m.Tempo.Init();
        m.Tempo.Rate = rate;
        m.Tempo.Dt = dt;
        FakeTimer timer;
        ScriptedClock clock;
        clock.Times = {1000, 1030};
        for (int k = 0; k < ticks; ++k) {
            clock.Times = {1000, 1030};
            PlayTick(m, timer, clock, t.Host);
        }
        VERIFY(std::fabs(m.Nature.Time - time) < 1e-12);
        COMPARE(t.Host.Draws, ticks);
        COMPARE(m.SubSteps, InitialSubSteps + SubStepChange * ticks);
        COMPARE(timer.Interval, 50);
        VERIFY(timer.Enabled);
    }

    // A tick of exactly the budget waits 0 ms; the loop must go on all the same.
    void zeroWaitKeepsTicking() {
        TestModel t;
        Model& m = *t;
        m.Nature.Init();
        m.Tempo.Init();
        FakeTimer timer;
        ScriptedClock clock;
        clock.Times = {1000, 1080};
        PlayTick(m, timer, clock, t.Host);
        COMPARE(timer.Interval, 0);
        VERIFY(timer.Enabled);
        COMPARE(m.SubSteps, 90);
    }

    // The redraw may halt the run (a handler between ticks cannot, but the
    // redraw is where a failing panel would stop): then the timer stays off.
    void tickDisablesTimerWhileWorking() {
        struct HaltingHost : RecordingHost {
            Model* M = nullptr;
            FakeTimer* Timer = nullptr;
            bool SawDisabled = false;
            void DrawScene() override {
                SawDisabled = !Timer->Enabled;
                M->Tempo.Stopped = true;
            }
        } host;
        ScriptedRandom random;
        auto m = std::make_unique<Model>(host, random);
        m->Nature.Init();
        m->Tempo.Init();
        FakeTimer timer;
        host.M = m.get();
        host.Timer = &timer;
        ScriptedClock clock;
        PlayTick(*m, timer, clock, host);
        VERIFY(host.SawDisabled);
        VERIFY(!timer.Enabled);
    }

    // A scripted clock that plays a machine: each tick's work takes what the machine needs
    // for the tick's SubSteps over the scene's bodies, and the next tick begins when the
    // timer's wait has run out. The machine's cost of a sub-step at each body count is given,
    // not taken from the pacing's model.
    struct Machine : TimeOfDay {
        const Model* M = nullptr;
        const FakeTimer* Timer = nullptr;
        std::map<int, double> UsPerSubStep; // by the number of bodies
        double FixedMs = 0;                 // drawing and the panel, whatever the sub-steps
        long long Now = 0;                  // ms since the run began
        bool InTick = false;
        double LastWorkMs = 0;

        int NowMs() override {
            InTick = !InTick;
            if (!InTick) {
                // The tick's end: its work is done, with the SubSteps it ran.
                LastWorkMs = FixedMs + M->SubSteps * UsPerSubStep.at(M->Scene.Count) * 1e-3;
                Now += static_cast<long long>(LastWorkMs);
            }
            return static_cast<int>(Now % MsPerDay);
        }
        // The wait the tick set, before the next one begins.
        void Wait() { Now += Timer->Interval; }
    };

    // The scripted machine's cost of a sub-step, in µs: by a vector kernel where the tick uses
    // one for that many bodies, else by the reference (a build or a processor without the
    // vector kernels uses the reference for every scene).
    struct Cost {
        double Vector;
        double Reference;
        double Of(int bodies) const {
            return BestKernel(bodies) == StepKernel::Reference ? Reference : Vector;
        }
    };

    // A long run of one body lets SubSteps climb far (about 75,000 after ten minutes); a
    // hundred bodies then must not get that count, nor a tick far over the budget, and the
    // controller must go on from a count that uses the budget. The costs are those measured
    // here (kinemor_bench --work, and the same with -DKINEMOR_VECTOR_KERNELS=OFF) a hundred
    // times over: the real sub-steps run the scripted machine's counts, which stay small, and
    // one body still climbs to about 75,000.
    void bodyCountChangeKeepsTickInBudget_data() {
        AddColumn<int>("before");
        AddColumn<double>("beforeSeconds");
        AddColumn<Cost>("usBefore");
        AddColumn<int>("after");
        AddColumn<Cost>("usAfter");
        AddColumn<double>("fixedMs");
        const Cost one{1.08, 1.08}; // a lone body: the reference in every build
        const Cost ten{43.3, 58.9};
        const Cost fifty{351.2, 1336.7};
        const Cost hundred{1089.0, 5217.8};
        NewRow("one body for ten minutes, then 99 more")
            << 1 << 600.0 << one << 100 << hundred << 0.0;
        NewRow("one body for a minute, then 99 more where pairs cost half as much again")
            << 1 << 60.0 << one << 100 << Cost{1630.0, 7826.7} << 0.0;
        NewRow("one body for a minute, then 99 more, with 5 ms of drawing per tick")
            << 1 << 60.0 << one << 100 << hundred << 5.0;
        NewRow("one body, then a pair") << 1 << 60.0 << one << 2 << Cost{5.18, 5.18} << 0.0;
        NewRow("ten bodies, then a hundred") << 10 << 10.0 << ten << 100 << hundred << 0.0;
        NewRow("a hundred bodies, then one") << 100 << 10.0 << hundred << 1 << one << 0.0;
        NewRow("a hundred bodies, then fifty") << 100 << 10.0 << hundred << 50 << fifty << 0.0;
    }
    void bodyCountChangeKeepsTickInBudget() {
        FETCH(int, before);
        FETCH(double, beforeSeconds);
        FETCH(Cost, usBefore);
        FETCH(int, after);
        FETCH(Cost, usAfter);
        FETCH(double, fixedMs);
        TestModel t;
        Model& m = *t;
        m.Nature.Init();
        m.Tempo.Init();
        m.Scene.Init();
        while (m.Scene.Count < std::max(before, after))
            m.Scene.Add(m);
        m.Scene.Count = before;
        FakeTimer timer;
        Machine clock;
        clock.M = &m;
        clock.Timer = &timer;
        clock.UsPerSubStep = {{before, usBefore.Of(before)}, {after, usAfter.Of(after)}};
        clock.FixedMs = fixedMs;
        const auto tick = [&] {
            PlayTick(m, timer, clock, t.Host);
            clock.Wait();
        };
        while (clock.Now < beforeSeconds * 1000)
            tick();
        if (beforeSeconds >= 600) VERIFY2(m.SubSteps > 70000, std::to_string(m.SubSteps));

        m.Scene.Count = after;
        std::vector<double> work;
        for (int k = 0; k < 40; ++k) {
            tick();
            work.push_back(clock.LastWorkMs);
        }
        for (double ms : work)
            VERIFY2(ms <= 2 * FrameBudget, std::to_string(ms));
        // Not thrown to the floor: the first tick of the new scene already uses the budget.
        VERIFY2(work.front() >= FrameBudget / 2.0, std::to_string(work.front()));
    }

    // Stop brings back a scene of the same number of bodies: SubSteps stays as the
    // controller left it, and so does every further count the controller alone sets.
    void sameBodyCountLeavesSubStepsToTheController() {
        TestModel t;
        Model& m = *t;
        m.Nature.Init();
        m.Tempo.Init();
        m.Scene.Init();
        m.Scene.Add(m);
        m.Scene.Add(m);
        FakeTimer timer;
        ScriptedClock clock;
        std::vector<int> seen;
        for (int k = 0; k < 4; ++k) {
            clock.Times = {1000, 1030};
            PlayTick(m, timer, clock, t.Host);
            seen.push_back(m.SubSteps);
        }
        m.Tempo.Stopped = true;
        PlayTick(m, timer, clock, t.Host);
        m.Tempo.Stopped = false;
        clock.Times = {2000, 2120};
        PlayTick(m, timer, clock, t.Host);
        seen.push_back(m.SubSteps);
        COMPARE(seen, (std::vector<int>{110, 120, 130, 140, 130}));
    }

    // The modelled work of a sub-step follows the kernel the tick runs for that many bodies: a
    // relay kernel's where the build and the processor have one, the reference's where they do
    // not, whose pairs cost several times a vector kernel's once there are more than a few of
    // them (in a build without vector kernels, on any processor, every row is the reference's).
    // In CPU ns, from the model's measured constants.
    void workModelFollowsTheKernel_data() {
        AddColumn<int>("bodies");
        AddColumn<double>("vectorNs");
        AddColumn<double>("referenceNs");
        NewRow("none") << 0 << 0.0 << 0.0;
        NewRow("one body") << 1 << 11.0 << 11.0;
        NewRow("a pair") << 2 << 51.6 << 51.6;
        NewRow("three bodies") << 3 << 82.8 << 82.8;
        NewRow("four bodies") << 4 << 99.32 << 120.36;
        NewRow("ten bodies") << 10 << 284.9 << 602.7;
        NewRow("a hundred bodies") << 100 << 8339.0 << 51297.0;
    }
    void workModelFollowsTheKernel() {
        FETCH(int, bodies);
        FETCH(double, vectorNs);
        FETCH(double, referenceNs);
        const bool vector = bodies > 0 && BestKernel(bodies) != StepKernel::Reference;
        const double expected = vector ? vectorNs : referenceNs;
        VERIFY2(std::fabs(SubStepWork(bodies) - expected) <= 1e-9 * expected,
                std::to_string(SubStepWork(bodies)) + (vector ? " (vector)" : " (reference)"));
    }
};

CORE_TEST_MAIN(PacingTest, DATA_TEST(nextInterval), TEST(slowTicksWalkDownToTheFloor),
               TEST(rateStaysWithinBounds), TEST(haltedTickChangesNothing),
               DATA_TEST(tickAdvancesClockAndPaces), TEST(zeroWaitKeepsTicking),
               TEST(tickDisablesTimerWhileWorking), DATA_TEST(bodyCountChangeKeepsTickInBudget),
               TEST(sameBodyCountLeavesSubStepsToTheController),
               DATA_TEST(workModelFollowsTheKernel))
