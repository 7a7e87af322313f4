// The marks of a throw: found at the moment they happen, whatever the sub-step count, the
// kernel, or the tick the moment falls in.

#include "support/CoreTest.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/measure/PathMarks.h"
#include "core/motion/StepKernel.h"
#include "support/HandScene.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

constexpr double G = 9.8;

using Build = void (*)(Model&);

void Scene(Model& m, Vec3 pos, Vec3 v, double g) {
    Reset(m);
    m.Nature.g = g;
    m.Nature.gVec = {0, 0, -g};
    Put(m, pos, v);
}

void Vertical(Model& m) {
    Scene(m, {0, 0, 0}, {0, 0, 40.8271}, G);
}
// 30 m/s at 40° from the floor.
void Angle(Model& m) {
    const double a = 40 * std::numbers::pi / 180;
    Scene(m, {5, -100, 0}, {0, 30 * std::cos(a), 30 * std::sin(a)}, G);
}
void Horizontal(Model& m) {
    Scene(m, {0, 0, 100}, {12, 0, 0}, G);
}
void Sliding(Model& m) {
    Scene(m, {0, 0, 0}, {3, 4, 0}, 0);
}
void AtRest(Model& m) {
    Scene(m, {0, 0, 10}, {0, 0, 0}, 0);
}
// Seen backward, a body that came down onto the floor rises from it.
void Backward(Model& m) {
    Scene(m, {0, 0, 0}, {0, 0, -40.8271}, G);
    m.Tempo.Rate = -1;
}

struct Followed {
    std::vector<PathMark> Marks;
    FlightFigures Figures;
    double Highest = -1e300; // m, the highest state the sub-steps went through
};

// Runs ticks of the scene and follows body 1, sub-step by sub-step through the watch or
// at the ticks alone.
Followed Follow(Build build, int subSteps, int ticks, StepKernel kernel, bool watched) {
    TestModel t;
    Model& m = *t;
    build(m);
    m.SubSteps = subSteps;
    if (watched) m.Watch.Body = 1;
    MarkTracker tracker;
    const TObj& o = m.Scene.Objs(1);
    tracker.Start({m.Nature.Time, o.Pos, o.V});
    Followed f;
    for (int tick = 0; tick < ticks; ++tick) {
        const double start = m.Nature.Time;
        StepAllWith(m, kernel);
        m.Nature.Time = m.Tempo.Rate * m.Tempo.Dt + m.Nature.Time;
        if (watched) {
            tracker.FollowTick(start, m.Watch.Samples);
            for (const SubStepSample& s : m.Watch.Samples)
                f.Highest = std::max(f.Highest, s.Pos.Z);
        } else {
            tracker.Follow({m.Nature.Time, o.Pos, o.V});
        }
    }
    f.Marks = tracker.Marks();
    f.Figures = tracker.Figures();
    return f;
}

std::vector<StepKernel> Kernels() {
    std::vector<StepKernel> kernels;
    for (StepKernel k : AllKernels)
        if (KernelAvailable(k)) kernels.push_back(k);
    return kernels;
}

bool Near(double actual, double expected, double relative) {
    return std::abs(actual - expected) <= relative * std::abs(expected);
}

std::string Kinds(const std::vector<PathMark>& marks) {
    std::string s;
    for (const PathMark& m : marks)
        s += m.Kind == MarkKind::Top ? "T" : m.Kind == MarkKind::Lowest ? "L" : "F";
    return s;
}

} // namespace

class PathMarksTest {
  public:
    // The marks against the throw's own formulas: top v0·sinα/g and v0²·sin²α/2g, landing
    // 2·v0·sinα/g and range v0²·sin2α/g (from 100 m: √(2h/g) and v·√(2h/g)); within 0.1 %
    // at 100 and at 1000 sub-steps a tick, followed through the watch or at the ticks alone.
    void analytic_data() {
        AddColumn<Build>("build");
        AddColumn<std::string>("kinds");
        AddColumn<double>("topTime");
        AddColumn<double>("top");
        AddColumn<double>("landing");
        AddColumn<double>("range");
        const double a = 40 * std::numbers::pi / 180;
        const double vz = 30 * std::sin(a), vy = 30 * std::cos(a);
        const double fall = std::sqrt(2 * 100 / G);
        NewRow("vertical") << Build(Vertical) << std::string("TF") << 40.8271 / G
                           << 40.8271 * 40.8271 / (2 * G) << 2 * 40.8271 / G << 0.0;
        NewRow("angle") << Build(Angle) << std::string("TF") << vz / G << vz * vz / (2 * G)
                        << 2 * vz / G << 2 * vz * vy / G;
        NewRow("horizontal from 100 m")
            << Build(Horizontal) << std::string("F") << -1.0 << 100.0 << fall << 12 * fall;
        NewRow("backward") << Build(Backward) << std::string("TF") << -40.8271 / G
                           << 40.8271 * 40.8271 / (2 * G) << 2 * 40.8271 / G << 0.0;
        NewRow("sliding on the floor")
            << Build(Sliding) << std::string() << 0.0 << 0.0 << 0.0 << 0.0;
        NewRow("at rest") << Build(AtRest) << std::string() << 0.0 << 0.0 << 0.0 << 0.0;
    }
    void analytic() {
        FETCH(Build, build);
        FETCH(std::string, kinds);
        FETCH(double, topTime);
        FETCH(double, top);
        FETCH(double, landing);
        FETCH(double, range);
        for (int subSteps : {100, 1000})
            for (bool watched : {true, false}) {
                // 120 ticks: 9.6 s, past every landing of the table.
                const Followed f = Follow(build, subSteps, 120, StepKernel::Reference, watched);
                const std::string at = std::to_string(subSteps) + (watched ? " watched" : "");
                COMPARE(Kinds(f.Marks), kinds);
                if (kinds.empty()) {
                    VERIFY(!f.Figures.Highest && !f.Figures.FlightTime);
                    continue;
                }
                if (kinds[0] == 'T') {
                    VERIFY2(Near(f.Marks[0].Time, topTime, 1e-3), at);
                    VERIFY2(Near(f.Marks[0].Pos.Z, top, 1e-3), at);
                    VERIFY2(Near(*f.Figures.Highest, top, 1e-3), at);
                } else {
                    VERIFY(!f.Figures.Highest);
                }
                VERIFY2(Near(*f.Figures.FlightTime, landing, 1e-3), at);
                VERIFY2(std::abs(*f.Figures.Range - range) <= 1e-3 * std::max(range, 1.0), at);
                VERIFY2(std::abs(f.Marks.back().Pos.Z) < 1e-9, at);
            }
    }

    // Whichever tick the top falls in, the same figures: the same throw started at eight
    // phases of the tick, followed at the ticks alone, gives one top and one landing.
    void samePhase() {
        double firstTop = 0, firstLanding = 0;
        for (int phase = 0; phase < 8; ++phase) {
            TestModel t;
            Model& m = *t;
            Vertical(m);
            m.SubSteps = 1000;
            // Part of a tick first, at the same velocity: the top then falls elsewhere in a tick.
            m.Tempo.Rate = phase / 8.0;
            if (phase > 0) StepAllWith(m, StepKernel::Reference);
            m.Nature.Time = m.Tempo.Rate * m.Tempo.Dt;
            m.Tempo.Rate = 1;
            MarkTracker tracker;
            TObj& o = m.Scene.Objs(1);
            // The body as it would be at the run's start: thrown from the floor at time 0.
            tracker.Start({0, {0, 0, 0}, {0, 0, 40.8271}});
            tracker.Follow({m.Nature.Time, o.Pos, o.V});
            for (int tick = 0; tick < 120; ++tick) {
                StepAllWith(m, StepKernel::Reference);
                m.Nature.Time = m.Tempo.Dt + m.Nature.Time;
                tracker.Follow({m.Nature.Time, o.Pos, o.V});
            }
            COMPARE(Kinds(tracker.Marks()), std::string("TF"));
            const double top = tracker.Marks()[0].Pos.Z;
            const double landing = *tracker.Figures().FlightTime;
            if (phase == 0) {
                firstTop = top;
                firstLanding = landing;
            }
            VERIFY2(std::abs(top - firstTop) < 1e-3, std::to_string(phase));
            VERIFY2(std::abs(landing - firstLanding) < 1e-4, std::to_string(phase));
        }
    }

    // Against the sub-step trace itself: at 5 and at 630 sub-steps a tick, on every kernel,
    // the top within 0.05 m of the highest sub-step.
    void againstTrace_data() {
        AddColumn<int>("subSteps");
        NewRow("5") << 5;
        NewRow("630") << 630;
    }
    void againstTrace() {
        FETCH(int, subSteps);
        for (StepKernel kernel : Kernels()) {
            const Followed f = Follow(Vertical, subSteps, 110, kernel, true);
            const std::string name = KernelName(kernel);
            COMPARE(Kinds(f.Marks), std::string("TF"));
            const double top = f.Marks[0].Pos.Z;
            VERIFY2(std::abs(top - f.Highest) < 0.05,
                    name + ": " + std::to_string(top) + " against " + std::to_string(f.Highest));
        }
    }

    // Values no number can name: no mark at a non-finite state, and the run goes on after it.
    void notFinite() {
        MarkTracker tracker;
        tracker.Start({0, {0, 0, 10}, {0, 0, 5}});
        const double nan = std::nan("");
        VERIFY(tracker.Follow({0.1, {0, 0, nan}, {0, 0, -1}}).empty());
        VERIFY(tracker.Follow({0.2, {0, 0, 10}, {0, 0, 1}}).empty());
        VERIFY(tracker.Follow({0.3, {0, 0, INFINITY}, {0, 0, -1}}).empty());
        COMPARE(Kinds(tracker.Follow({0.4, {0, 0, 10}, {0, 0, 3}})), std::string());
        COMPARE(Kinds(tracker.Follow({0.5, {0, 0, -1}, {0, 0, -3}})), std::string("TF"));
    }

    void labels_data() {
        AddColumn<PathMark>("mark");
        AddColumn<std::string>("text");
        NewRow("top") << PathMark{MarkKind::Top, 4.1660, {0, 0, 85.0414}, 0}
                      << std::string("h = 85,04 м, t = 4,17 с");
        NewRow("crossing") << PathMark{MarkKind::Floor, 8.3312, {0, 0, 0}, 114.94}
                           << std::string("t = 8,33 с, L = 114,9 м");
        NewRow("just below ten") << PathMark{MarkKind::Lowest, -0.004, {0, 0, 9.99996}, 0}
                                 << std::string("h = 10,00 м, t = -0,00 с");
        NewRow("small") << PathMark{MarkKind::Top, 0.5, {0, 0, 0.0123}, 0}
                        << std::string("h = 0,012 м, t = 0,50 с");
        NewRow("huge") << PathMark{MarkKind::Floor, 2e12, {0, 0, 0}, 3.5e15}
                       << std::string("t = 2,0000e+12 с, L = 3,5000e+15 м");
        NewRow("not finite") << PathMark{MarkKind::Floor, std::nan(""), {}, INFINITY}
                             << std::string("t = — с, L = — м");
    }
    void labels() {
        FETCH(PathMark, mark);
        FETCH(std::string, text);
        COMPARE(MarkLabel(mark), text);
    }
};

CORE_TEST_MAIN(PathMarksTest, DATA_TEST(analytic), TEST(samePhase), DATA_TEST(againstTrace),
               TEST(notFinite), DATA_TEST(labels))
