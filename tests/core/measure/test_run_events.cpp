// What the narration of a run finds between ticks and how it says it: tops, lowest points,
// floor crossings and closest approaches of the shown body; the pace of what is said; the
// Russian words for rounded numbers and their units.
#include "support/CoreTest.h"

#include <cstring>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/measure/RunEvents.h"
#include "core/measure/SceneFigures.h"
#include "core/motion/StepKernel.h"
#include "core/narration/RunSpeech.h"
#include "core/text/SpokenText.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// One tick of the shown body: its height and vertical velocity, and how far away a second
// body stands (along X at the same height), if there is one.
struct Tick {
    double z;
    double vz;
    std::optional<double> d = std::nullopt;
};

TItem SceneAt(const Tick& t) {
    TItem scene;
    scene.Init();
    TObj& shown = scene.Objs(++scene.Count);
    shown.Pos = {0, 0, t.z};
    shown.V = {0, 0, t.vz};
    if (t.d) scene.Objs(++scene.Count).Pos = {*t.d, 0, t.z};
    return scene;
}

std::string Name(RunEvent e) {
    switch (e) {
    case RunEvent::Top:
        return "top";
    case RunEvent::Lowest:
        return "lowest";
    case RunEvent::FloorDown:
        return "floor down";
    case RunEvent::FloorUp:
        return "floor up";
    case RunEvent::Closest:
        return "closest";
    }
    return "?";
}

// "tick event", the closest approach with its distance and body: "4 closest 5 at 2".
std::vector<std::string> Events(const std::vector<Tick>& ticks, bool backward) {
    std::vector<std::string> found;
    RunTrack track;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const RunStep step = FollowRun(track, SampleBody(SceneAt(ticks[i]), 1, backward));
        for (std::size_t e = 0; e < RunEventKinds; ++e) {
            if (!step.Events[e]) continue;
            std::ostringstream line;
            line << i << ' ' << Name(static_cast<RunEvent>(e));
            if (static_cast<RunEvent>(e) == RunEvent::Closest)
                line << ' ' << step.ClosestDistance << " at " << step.ClosestBody;
            found.push_back(line.str());
        }
        track = step.Next;
    }
    return found;
}

using Lines = std::vector<std::string>;

// Two bodies that do not act on each other, the shown one passing the other along X at speed
// v from 40 m before it, 20 m to its side; the run time of the tick that tells the closest
// approach, followed through the sub-steps, less the true moment (when the shown body is beside the
// other).
double ClosestToldLate(double v, double rate) {
    TestModel t;
    Model& m = *t;
    m.Nature.Init();
    m.Tempo.Init();
    m.Scene.Init();
    m.Nature.g = 0;
    m.Nature.Gconst = 0;
    m.Tempo.Rate = rate;
    m.SubSteps = 50;
    for (const Vec3 p : {Vec3{-40, 0, 50}, Vec3{0, 20, 50}}) {
        TObj& o = m.Scene.Objs(++m.Scene.Count);
        o.Pos = p;
        o.Mass = 1;
    }
    m.Scene.Objs(1).V = m.Scene.Objs(1).NewV = {v, 0, 0};
    m.Watch.Body = 1;
    RunTrack track;
    double time = 0;
    for (int tick = 0; tick < 100000; ++tick) {
        std::vector<Vec3> before(std::size_t(m.Scene.Count) + 1);
        for (int k = 1; k <= m.Scene.Count; ++k)
            before[std::size_t(k)] = m.Scene.Objs(k).Pos;
        StepAllWith(m, StepKernel::Reference);
        time += m.Tempo.Rate * m.Tempo.Dt;
        const RunStep step = FollowSubSteps(track, m.Scene, 1, false, before, m.Watch.Samples);
        if (step.Events[static_cast<std::size_t>(RunEvent::Closest)]) return time - 40 / v;
        track = step.Next;
    }
    return Inf;
}

} // namespace

class RunEventsTest {
  public:
    void events_data() {
        AddColumn<std::vector<Tick>>("ticks");
        AddColumn<bool>("backward");
        AddColumn<Lines>("expected");
        NewRow("a throw's top")
            << std::vector<Tick>{{1, 3}, {3, 1.5}, {3.5, 0.2}, {3.4, -1}, {2.5, -2.5}} << false
            << Lines{"3 top"};
        NewRow("a fall's lowest point")
            << std::vector<Tick>{{10, -2}, {9, -0.5}, {8.9, 0.7}, {9.5, 2}} << false
            << Lines{"2 lowest"};
        NewRow("the floor crossed downward")
            << std::vector<Tick>{{2, -2}, {0.5, -2}, {-1, -2}, {-3, -2}} << false
            << Lines{"2 floor down"};
        NewRow("the floor crossed upward") << std::vector<Tick>{{-3, 2}, {-1, 2}, {0.5, 2}, {2, 2}}
                                           << false << Lines{"2 floor up"};
        // Thrown up from the floor itself: leaving Z = 0 crosses nothing; landing on it
        // exactly neither, only going through it.
        NewRow("a throw from the floor")
            << std::vector<Tick>{{0, 5}, {4, 3}, {6, 1}, {6, -1}, {4, -3}, {0, -5}, {-3, -7}}
            << false << Lines{"3 top", "6 floor down"};
        NewRow("a halt at the top counts once")
            << std::vector<Tick>{{1, 2}, {2, 0}, {2, 0}, {1.9, -1}} << false << Lines{"3 top"};
        NewRow("a body at rest") << std::vector<Tick>{{5, 0, 10}, {5, 0, 10}, {5, 0, 10}} << false
                                 << Lines{};
        NewRow("a closest approach")
            << std::vector<Tick>{{1, 0, 10}, {1, 0, 8}, {1, 0, 6}, {1, 0, 5}, {1, 0, 6}, {1, 0, 8}}
            << false << Lines{"4 closest 5 at 2"};
        NewRow("two approaches")
            << std::vector<Tick>{{1, 0, 10}, {1, 0, 4}, {1, 0, 9}, {1, 0, 3}, {1, 0, 7}} << false
            << Lines{"2 closest 4 at 2", "4 closest 3 at 2"};
        // An orbit on a circle: the distance only shivers in its last figures.
        NewRow("a circle approaches nothing") << std::vector<Tick>{{1, 0, 100},
                                                                   {1, 0, 100.0000001},
                                                                   {1, 0, 99.9999999},
                                                                   {1, 0, 100.0000002},
                                                                   {1, 0, 99.99999}}
                                              << false << Lines{};
        // Backward, a body that falls in the forward run is seen to rise and turn down.
        NewRow("a backward run") << std::vector<Tick>{{3, -3}, {3.8, -1}, {3.8, 1}, {3, 3}} << true
                                 << Lines{"2 top"};
        NewRow("a backward run through the floor")
            << std::vector<Tick>{{1, 2}, {-1, 2}} << true << Lines{"1 floor down"};
        NewRow("values no number names are passed over")
            << std::vector<Tick>{{1, 1, 10},
                                 {NaN, NaN, NaN},
                                 {-1, -1, 5},
                                 {-1, -1, NaN},
                                 {-1, -1, 7}}
            << false << Lines{"2 top", "2 floor down", "4 closest 5 at 2"};
        NewRow("infinite heights") << std::vector<Tick>{{1, 0}, {Inf, 0}, {-Inf, 0}, {-1, 0}}
                                   << false << Lines{"3 floor down"};
        // Alone for a tick between two others: the trend starts again, so the first of them is
        // no closest approach of the second.
        NewRow("alone between two approaches")
            << std::vector<Tick>{{1, 0, 10}, {1, 0, 5}, {1, 0}, {1, 0, 4}, {1, 0, 6}} << false
            << Lines{};
        NewRow("alone, then leaving from afar")
            << std::vector<Tick>{{1, 0, 10}, {1, 0, 5}, {1, 0}, {1, 0, 20}, {1, 0, 30}} << false
            << Lines{};
        // Told at its first rise; a shiver after it, less than a hundredth below the farthest
        // since, starts no new approach.
        NewRow("a shiver at the closest counts once")
            << std::vector<Tick>{{1, 0, 10},   {1, 0, 8},    {1, 0, 6},
                                 {1, 0, 6.03}, {1, 0, 5.99}, {1, 0, 8}}
            << false << Lines{"3 closest 6 at 2"};
        // A slow pass-by grows by a hundredth only long after its closest point: it is told at
        // the tick the distance first grows.
        NewRow("a slow pass-by is told at once")
            << std::vector<Tick>{{1, 0, 10},     {1, 0, 8},    {1, 0, 6},   {1, 0, 5},
                                 {1, 0, 5.0001}, {1, 0, 5.01}, {1, 0, 5.1}, {1, 0, 6}}
            << false << Lines{"4 closest 5 at 2"};
        NewRow("one body has no closest approach")
            << std::vector<Tick>{{1, 0}, {1, 0}, {1, 0}} << false << Lines{};
    }
    void events() {
        FETCH(std::vector<Tick>, ticks);
        FETCH(bool, backward);
        FETCH(Lines, expected);
        COMPARE(Events(ticks, backward), expected);
    }

    // At any speed of the pass and of the run, the closest approach is told by the tick that
    // holds it, or by the next when it falls in the tick's last sub-step: within two ticks'
    // wall time (80 ms each) of the moment, however slowly the distance grows again.
    void closestToldWhenItHappens_data() {
        AddColumn<double>("v");
        AddColumn<double>("rate");
        NewRow("a crawl, speed 1") << 0.05 << 1.0;
        NewRow("a walk, speed 1") << 1.0 << 1.0;
        NewRow("fast, speed 1") << 200.0 << 1.0;
        NewRow("a walk, speed 9") << 1.0 << 9.0;
    }
    void closestToldWhenItHappens() {
        FETCH(double, v);
        FETCH(double, rate);
        const double tick = rate * BaseDt;
        const double late = ClosestToldLate(v, rate);
        VERIFY2(late >= 0 && late <= 2 * tick, "told " + std::to_string(late) + " s late");
    }

    // Of 100 bodies, the sample is of the shown one, and its nearest is found among all.
    void sampleOfTheShownBody() {
        TItem scene;
        scene.Init();
        for (int k = 1; k <= 100; ++k)
            scene.Objs(++scene.Count).Pos = {1000.0 * k, 0, 0};
        scene.Objs(37).Pos = {0, 0, 12};
        scene.Objs(37).V = {3, 4, 0};
        scene.Objs(80).Pos = {0, 2, 12};
        const RunSample s = SampleBody(scene, 37, false);
        COMPARE(s.Height, 12.0);
        COMPARE(s.Speed, 5.0);
        COMPARE(s.Rise, 0.0);
        VERIFY(s.Nearest.has_value());
        COMPARE(*s.Nearest, 2.0);
        COMPARE(s.NearestBody, 80);
        scene.Count = 1;
        VERIFY(!SampleBody(scene, 1, false).Nearest.has_value());
    }

    // The narration follows the body with the instruments' very figures: a speed whose square
    // overflows is still the speed, as the window shows it, not an unknown one.
    void sampleIsTheInstrumentsFigures_data() {
        AddColumn<Vec3>("velocity");
        AddColumn<double>("speed");
        NewRow("small") << Vec3{3, 4, 0} << 5.0;
        NewRow("square overflows") << Vec3{0, 0, -1e300} << 1e300;
        NewRow("square underflows") << Vec3{3e-200, 4e-200, 0} << 5e-200;
    }
    void sampleIsTheInstrumentsFigures() {
        FETCH(Vec3, velocity);
        FETCH(double, speed);
        TItem scene;
        scene.Init();
        scene.Objs(++scene.Count).V = velocity;
        scene.Objs(++scene.Count).Pos = {0, 0, 7};
        const BodyFigures shown = MeasureBody(scene, 1);
        for (bool backward : {false, true}) {
            const RunSample s = SampleBody(scene, 1, backward);
            COMPARE(s.Speed, speed);
            COMPARE(s.Speed, shown.Speed);
            COMPARE(s.Height, shown.Height);
            COMPARE(s.Rise, backward ? -shown.VerticalSpeed : shown.VerticalSpeed);
            COMPARE(*s.Nearest, *shown.Nearest);
            COMPARE(s.NearestBody, 2);
            COMPARE(shown.NearestBody, 2);
        }
        VERIFY(RunReport(SampleBody(scene, 1, false)).find("неизвестно") == std::string::npos);
    }

    // What was said before (kind, whether it was the report, when, how long it takes to say),
    // and at a later time whether the report is due and how long kind 3 must wait.
    struct Said {
        std::size_t kind;
        bool report;
        int atMs;
        int speakingMs;
    };
    void pace_data() {
        AddColumn<std::vector<Said>>("said");
        AddColumn<int>("nowMs");
        AddColumn<bool>("reportDue");
        AddColumn<int>("kind3WaitMs");
        NewRow("nothing said yet") << std::vector<Said>{} << 0 << true << 0;
        NewRow("2.9 s after a report")
            << std::vector<Said>{{0, true, 1000, 2000}} << 3999 << false << 0;
        NewRow("3 s after a report")
            << std::vector<Said>{{0, true, 1000, 2000}} << 4000 << true << 0;
        NewRow("a long report is said to its end")
            << std::vector<Said>{{0, true, 1000, 4000}} << 4999 << false << 0;
        NewRow("a long report said")
            << std::vector<Said>{{0, true, 1000, 4000}} << 5000 << true << 0;
        NewRow("an event being said holds the report")
            << std::vector<Said>{{0, true, 0, 1000}, {3, false, 2900, 1000}} << 3800 << false << 0;
        NewRow("events queue up in the reader")
            << std::vector<Said>{{0, true, 0, 1000}, {3, false, 2500, 1000}, {4, false, 2500, 1000}}
            << 4400 << false << 0;
        NewRow("the queue said") << std::vector<Said>{{0, true, 0, 1000},
                                                      {3, false, 2500, 1000},
                                                      {4, false, 2500, 1000}}
                                 << 4500 << true << 0;
        NewRow("the same event within half a second")
            << std::vector<Said>{{3, false, 1000, 100}} << 1200 << true << 300;
        NewRow("the same event half a second later")
            << std::vector<Said>{{3, false, 1000, 100}} << 1500 << true << 0;
        NewRow("another event at once")
            << std::vector<Said>{{4, false, 1000, 100}} << 1000 << false << 0;
        NewRow("across midnight, too soon")
            << std::vector<Said>{{0, true, MsPerDay - 1000, 500}, {3, false, MsPerDay - 100, 50}}
            << 1999 << false << 0;
        NewRow("across midnight") << std::vector<Said>{{0, true, MsPerDay - 1000, 500}} << 2000
                                  << true << 0;
        NewRow("the same event across midnight")
            << std::vector<Said>{{3, false, MsPerDay - 200, 100}} << 100 << true << 200;
        NewRow("a reader busy across midnight")
            << std::vector<Said>{{0, true, MsPerDay - 500, 4000}} << 3499 << false << 0;
        NewRow("a reader done across midnight")
            << std::vector<Said>{{0, true, MsPerDay - 500, 4000}} << 3500 << true << 0;
    }
    void pace() {
        FETCH(std::vector<Said>, said);
        FETCH(int, nowMs);
        FETCH(bool, reportDue);
        FETCH(int, kind3WaitMs);
        NarrationPace pace;
        for (const Said& s : said)
            NoteSaid(pace, s.kind, s.report, s.atMs, s.speakingMs);
        COMPARE(ReportDue(pace, nowMs), reportDue);
        COMPARE(EventWaitMs(pace, 3, nowMs), kind3WaitMs);
    }

    // Characters, not bytes: Cyrillic letters take two bytes each.
    void speakingTime() {
        const std::string report = "высота 49 метров, скорость 40 метров в секунду, падает";
        COMPARE(SpeakingMs(report.data(), report.size()), 54 * 1000 / SpokenCharactersPerSecond);
        COMPARE(SpeakingMs("abc", 3), 3 * 1000 / SpokenCharactersPerSecond);
    }

    void energyDescription() {
        COMPARE(EnergyDescription(45, 950, 995, 0, 1000, 1000),
                std::string("кинетическая энергия 45 джоулей, с начала опыта плюс 45 джоулей; "
                            "потенциальная энергия 950 джоулей, с начала опыта минус 50 джоулей; "
                            "полная энергия 995 джоулей, с начала опыта минус 5 джоулей"));
        COMPARE(EnergyDescription(NaN, 1, 2.04, 0, 1, 2),
                std::string("кинетическая энергия неизвестна, с начала опыта неизвестно; "
                            "потенциальная энергия 1 джоуль, с начала опыта 0 джоулей; "
                            "полная энергия 2 джоуля, с начала опыта 0 джоулей"));
    }

    void reports_data() {
        AddColumn<RunSample>("sample");
        AddColumn<std::string>("text");
        NewRow("falling") << RunSample{49.2, -3, 40.4, {}, 0}
                          << std::string("высота 49 метров, скорость 40 метров в секунду, падает");
        NewRow("rising") << RunSample{0.4, 2, 2, {}, 0}
                         << std::string("высота 0,4 метра, скорость 2 метра в секунду, "
                                        "поднимается");
        NewRow("level") << RunSample{-100, 0, 25.8, {}, 0}
                        << std::string("высота минус 100 метров, скорость 26 метров в секунду, "
                                       "движется горизонтально");
        NewRow("at rest") << RunSample{5, 0, 0, {}, 0}
                          << std::string("высота 5 метров, скорость 0 метров в секунду, покоится");
        NewRow("unknown") << RunSample{NaN, NaN, Inf, {}, 0}
                          << std::string("высота неизвестна, скорость неизвестна, направление "
                                         "неизвестно");
    }
    void reports() {
        FETCH(RunSample, sample);
        FETCH(std::string, text);
        COMPARE(RunReport(sample), text);
    }

    void eventTexts() {
        RunSample now{84.9, -0.1, 0.1, 3.0, 2};
        RunStep step;
        step.ClosestDistance = NaN;
        COMPARE(RunEventText(RunEvent::Top, now, step, "Объект 2"),
                std::string("верхняя точка, высота 85 метров"));
        COMPARE(RunEventText(RunEvent::FloorUp, now, step, "Объект 2"),
                std::string("пересекает пол, вверх"));
        step.ClosestDistance = 12.3;
        COMPARE(RunEventText(RunEvent::Closest, now, step, "Объект 2"),
                std::string("ближе всего к телу Объект 2, 12 метров"));
    }
};

CORE_TEST_MAIN(RunEventsTest, DATA_TEST(events), DATA_TEST(closestToldWhenItHappens),
               TEST(sampleOfTheShownBody), DATA_TEST(sampleIsTheInstrumentsFigures),
               DATA_TEST(pace), TEST(speakingTime), TEST(energyDescription), DATA_TEST(reports),
               TEST(eventTexts))
