// The followed body's marks through a run of the built-in experiments, against the sub-step
// trace of the same run: on every kernel, at a few sub-steps a tick and at many.

#include "support/CoreTest.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/measure/RunEvents.h"
#include "core/measure/RunMarks.h"
#include "core/measure/SceneFigures.h"
#include "core/motion/StepKernel.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

std::vector<StepKernel> Kernels() {
    std::vector<StepKernel> kernels;
    for (StepKernel k : AllKernels)
        if (KernelAvailable(k)) kernels.push_back(k);
    return kernels;
}

// A sub-step of the trace: the followed body's state and the scene's time.
struct Traced {
    double Time;
    Vec3 Pos;
    Vec3 V;
};

struct Run {
    std::vector<PathMark> Marks;
    std::vector<Traced> Trace;
};

// Experiment `slot` loaded as the menu loads it.
void LoadExperiment(Model& m, int slot) {
    m.Nature.Init();
    m.Scene.Init();
    m.Menuu.Init(m);
    m.Scene = m.Menuu.Saves[slot].Item;
    m.Nature = m.Menuu.Saves[slot].Nature;
    m.Tempo.Init();
}

// Experiment `slot` shown on `body`, run `ticks` ticks forward.
Run RunExperiment(int slot, int body, int subSteps, int ticks, StepKernel kernel, bool watch) {
    TestModel t;
    Model& m = *t;
    LoadExperiment(m, slot);
    m.Scene.Current = body;
    RunMarks marks;
    Run run;
    for (int tick = 0; tick < ticks; ++tick) {
        m.SubSteps = subSteps;
        marks.BeforeTick(m, watch);
        const double start = m.Nature.Time;
        StepAllWith(m, kernel);
        m.Nature.Time = m.Tempo.Rate * m.Tempo.Dt + m.Nature.Time;
        for (const SubStepSample& s : m.Watch.Samples)
            run.Trace.push_back({start + s.Offset, s.Pos, s.V});
        const std::vector<PathMark> found = marks.AfterTick(m);
        run.Marks.insert(run.Marks.end(), found.begin(), found.end());
    }
    return run;
}

// The trace's own extreme between the sub-steps whose vertical velocity changes sign.
struct Extreme {
    double Time = 0;
    double Height = 0;
};
std::vector<Extreme> TraceExtremes(const Run& run, bool top) {
    std::vector<Extreme> found;
    for (std::size_t i = 1; i < run.Trace.size(); ++i) {
        const double a = run.Trace[i - 1].V.Z, b = run.Trace[i].V.Z;
        if (top ? (a > 0 && b <= 0) : (a < 0 && b >= 0)) {
            const Traced& x = run.Trace[i - 1];
            const Traced& y = run.Trace[i];
            const bool first = top ? x.Pos.Z >= y.Pos.Z : x.Pos.Z <= y.Pos.Z;
            found.push_back(first ? Extreme{x.Time, x.Pos.Z} : Extreme{y.Time, y.Pos.Z});
        }
    }
    return found;
}

std::vector<PathMark> OfKind(const std::vector<PathMark>& marks, MarkKind kind) {
    std::vector<PathMark> found;
    for (const PathMark& m : marks)
        if (m.Kind == kind) found.push_back(m);
    return found;
}

} // namespace

class RunMarksTest {
  public:
    // The vertical throw's top: within 0.05 m of the highest sub-step and within one
    // sub-step's time of it, at 5 and at 630 sub-steps a tick, on every kernel; the landing
    // in the sub-step where the trace crosses the floor.
    void throwAgainstTrace_data() {
        AddColumn<int>("subSteps");
        NewRow("5") << 5;
        NewRow("630") << 630;
    }
    void throwAgainstTrace() {
        FETCH(int, subSteps);
        for (StepKernel kernel : Kernels()) {
            const std::string name = KernelName(kernel);
            const Run run = RunExperiment(3, 1, subSteps, 110, kernel, true);
            const std::vector<Extreme> tops = TraceExtremes(run, true);
            const std::vector<PathMark> marks = OfKind(run.Marks, MarkKind::Top);
            COMPARE(marks.size(), std::size_t(1));
            COMPARE(tops.size(), std::size_t(1));
            const double subDt = 0.08 / subSteps;
            VERIFY2(std::abs(marks[0].Pos.Z - tops[0].Height) < 0.05, name);
            VERIFY2(std::abs(marks[0].Time - tops[0].Time) <= subDt, name);
            const std::vector<PathMark> floor = OfKind(run.Marks, MarkKind::Floor);
            COMPARE(floor.size(), std::size_t(1));
            bool inIt = false;
            for (std::size_t i = 1; i < run.Trace.size(); ++i)
                if (run.Trace[i - 1].Pos.Z > 0 && run.Trace[i].Pos.Z <= 0)
                    inIt = floor[0].Time >= run.Trace[i - 1].Time - 1e-12 &&
                           floor[0].Time <= run.Trace[i].Time + 1e-12;
            VERIFY2(inIt, name);
        }
    }

    // The orbit's plunge (experiment 1, the light body shown): every lowest and highest point
    // the trace goes through is marked, its height within 1 % of the trace's (or 1 cm of it).
    void plungeAgainstTrace_data() {
        AddColumn<int>("subSteps");
        NewRow("100") << 100;
        NewRow("630") << 630;
    }
    void plungeAgainstTrace() {
        FETCH(int, subSteps);
        for (StepKernel kernel : Kernels()) {
            const std::string name = KernelName(kernel);
            const Run run = RunExperiment(1, 2, subSteps, 400, kernel, true);
            for (bool top : {true, false}) {
                const std::vector<Extreme> truth = TraceExtremes(run, top);
                const std::vector<PathMark> marks =
                    OfKind(run.Marks, top ? MarkKind::Top : MarkKind::Lowest);
                VERIFY2(!truth.empty(), name);
                COMPARE(marks.size(), truth.size());
                for (std::size_t i = 0; i < truth.size(); ++i)
                    VERIFY2(std::abs(marks[i].Pos.Z - truth[i].Height) <=
                                std::max(0.01 * std::abs(truth[i].Height), 0.01),
                            name + ": " + std::to_string(marks[i].Pos.Z) + " against " +
                                std::to_string(truth[i].Height));
            }
        }
    }

    // Without the watch, between the ticks: the throw's figures to 0.1 % of the watched ones.
    void betweenTicks() {
        const Run watched = RunExperiment(3, 1, 100, 110, StepKernel::Reference, true);
        const Run ticks = RunExperiment(3, 1, 100, 110, StepKernel::Reference, false);
        VERIFY(ticks.Trace.empty());
        COMPARE(ticks.Marks.size(), watched.Marks.size());
        for (std::size_t i = 0; i < ticks.Marks.size(); ++i) {
            VERIFY(std::abs(ticks.Marks[i].Time - watched.Marks[i].Time) <=
                   1e-3 * watched.Marks[i].Time);
            VERIFY(std::abs(ticks.Marks[i].Pos.Z - watched.Marks[i].Pos.Z) <=
                   1e-3 * std::max(watched.Marks[i].Pos.Z, 1.0));
        }
    }

    // The orbit's plunge told of its closest approaches: followed through the light body's
    // sub-steps, the heavy one along its way between the ticks, each closest distance within 1 %
    // of the closest the two came in the sub-step trace of both since the approach before.
    void plungeClosest_data() {
        AddColumn<int>("subSteps");
        NewRow("100") << 100;
        NewRow("630") << 630;
    }
    void plungeClosest() {
        FETCH(int, subSteps);
        TestModel light, heavy;
        for (TestModel* t : {&light, &heavy})
            LoadExperiment(**t, 1);
        light->Watch.Body = 2;
        heavy->Watch.Body = 1;
        RunTrack track;
        std::vector<Vec3> before;
        double truth = 1e300;
        int told = 0;
        for (int tick = 0; tick < 400; ++tick) {
            for (TestModel* t : {&light, &heavy}) {
                (*t)->SubSteps = subSteps;
                StepAll(**t);
            }
            const auto& a = light->Watch.Samples;
            const auto& b = heavy->Watch.Samples;
            for (std::size_t i = 0; i < a.size(); ++i)
                truth = std::min(truth, Length({a[i].Pos.X - b[i].Pos.X, a[i].Pos.Y - b[i].Pos.Y,
                                                a[i].Pos.Z - b[i].Pos.Z}));
            const RunStep step = FollowSubSteps(track, light->Scene, 2, false, before, a);
            track = step.Next;
            before.assign({Vec3{}, light->Scene.Objs(1).Pos, light->Scene.Objs(2).Pos});
            if (!step.Events[static_cast<std::size_t>(RunEvent::Closest)]) continue;
            ++told;
            VERIFY2(std::abs(step.ClosestDistance - truth) <= 0.01 * truth,
                    std::to_string(step.ClosestDistance) + " against " + std::to_string(truth));
            COMPARE(step.ClosestBody, 1);
            truth = 1e300;
        }
        VERIFY(told > 0);
    }
};

CORE_TEST_MAIN(RunMarksTest, DATA_TEST(throwAgainstTrace), DATA_TEST(plungeAgainstTrace),
               TEST(betweenTicks), DATA_TEST(plungeClosest))
