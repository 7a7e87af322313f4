// The figures the user's guide (docs/guide.ru.md, docs/guide.en.md) quotes for the built-in
// experiments and its worked lesson, measured on the real sub-step at fixed sub-step counts:
// a change of the engine that makes the guide wrong fails here. The program itself adapts the
// sub-step count to the machine, so the guide quotes ranges; the counts of the rows are the
// ends of the range it quotes (100, the count at start-up, and 10000, a long run).

#include "support/CoreTest.h"

#include <cmath>

#include "core/motion/StepKernel.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

// One experiment, loaded as the menu loads it, run forward at speed 1 with a fixed count of
// sub-steps per tick.
class Run {
  public:
    Run(int slot, int subSteps) {
        m().Nature.Init();
        m().Scene.Init();
        m().Menuu.Init(m());
        m().Scene = m().Menuu.Saves[slot].Item;
        m().Nature = m().Menuu.Saves[slot].Nature;
        m().Tempo.Init();
        subSteps_ = subSteps;
    }
    Model& m() { return *t_; }
    const TObj& Body(int k) { return m().Scene.Objs(k); }
    double Time() { return m().Nature.Time; }
    void Tick() {
        m().SubSteps = subSteps_;
        StepAll(m());
        m().Nature.Time = m().Tempo.Rate * m().Tempo.Dt + m().Nature.Time;
    }

  private:
    TestModel t_;
    int subSteps_;
};

using Measure = double (*)(Run&);

double Distance(const Vec3& a, const Vec3& b) {
    const double dx = a.X - b.X, dy = a.Y - b.Y, dz = a.Z - b.Z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The scene time at which the light body is first more than 10 m off its circle of 100 m.
double LeavesCircle(Run& r) {
    for (int tick = 0; tick < 1000; ++tick) {
        r.Tick();
        if (std::fabs(Distance(r.Body(2).Pos, r.Body(1).Pos) - 100) > 10) return r.Time();
    }
    return -1;
}

// The scene time at which the light body has gone once round the heavy one: the angle it
// sweeps, in the plane of the orbit, reaches a whole turn.
double WholeTurn(Run& r) {
    const bool planeXZ = r.Body(2).V.X != 0;
    double swept = 0;
    double last = 0;
    for (int tick = 0; tick < 1000; ++tick) {
        r.Tick();
        const Vec3& p = r.Body(2).Pos;
        const Vec3& c = r.Body(1).Pos;
        const double angle = std::atan2(planeXZ ? p.X - c.X : p.Y - c.Y, p.Z - c.Z);
        double step = angle - last;
        if (step > M_PI) step -= 2 * M_PI;
        if (step < -M_PI) step += 2 * M_PI;
        swept += step;
        last = angle;
        if (std::fabs(swept) >= 2 * M_PI) return r.Time();
    }
    return -1;
}

// The scene time at which the pair is first more than 20 m off its distance of 200 m.
double PairParts(Run& r) {
    for (int tick = 0; tick < 1000; ++tick) {
        r.Tick();
        if (std::fabs(Distance(r.Body(1).Pos, r.Body(2).Pos) - 200) > 20) return r.Time();
    }
    return -1;
}

// The thrown body's highest Z over the ticks, and the tick's time.
double Top(Run& r, bool when) {
    double top = r.Body(1).Pos.Z, at = 0;
    for (int tick = 0; tick < 150; ++tick) {
        r.Tick();
        if (r.Body(1).Pos.Z > top) {
            top = r.Body(1).Pos.Z;
            at = r.Time();
        }
    }
    return when ? at : top;
}
double TopHeight(Run& r) {
    return Top(r, false);
}
double TopTime(Run& r) {
    return Top(r, true);
}

// The last tick at which the thrown body is still above the floor: its time, how far along Y
// it has flown from where it was thrown, and its height then (above 0, under a metre).
struct Landing {
    double Time = -1, Along = 0, Height = 0;
};
Landing LastAboveFloor(Run& r) {
    Landing last;
    for (int tick = 0; tick < 150 && r.Body(1).Pos.Z >= 0; ++tick) {
        last = {r.Time(), r.Body(1).Pos.Y + 100, r.Body(1).Pos.Z};
        r.Tick();
    }
    return last;
}
double LandingTime(Run& r) {
    return LastAboveFloor(r).Time;
}
double LandingDistance(Run& r) {
    return LastAboveFloor(r).Along;
}
double LandingHeight(Run& r) {
    return LastAboveFloor(r).Height;
}

// The smallest value the speed row shows on the way up and down, and when.
double SmallestSpeed(Run& r, bool when) {
    double least = r.Body(1).Speed, at = 0;
    for (int tick = 0; tick < 110; ++tick) {
        r.Tick();
        if (r.Body(1).Speed < least) {
            least = r.Body(1).Speed;
            at = r.Time();
        }
    }
    return when ? at : least;
}
double SmallestSpeedValue(Run& r) {
    return SmallestSpeed(r, false);
}
double SmallestSpeedTime(Run& r) {
    return SmallestSpeed(r, true);
}

// The light body's first acceleration towards the heavy one, from one tick of one sub-step:
// Gconst × M / r⁵ of the guide, equal to v²/r of the circle.
double FirstAcceleration(Run& r) {
    r.Tick();
    return std::fabs(r.Body(2).V.Z) / BaseDt;
}

// The guide's lesson: a horizontal throw from 100 m at 25 m/s along Y, g = 9.8, read after
// 40 ticks (3.2 s); h − g·t²/2 = 49.824 m.
double LessonHeight(Run& r) {
    TObj& ball = r.m().Scene.Objs(1);
    ball.Pos = Vec3{0, -100, 100};
    ball.V = Vec3{0, 25, 0};
    for (int tick = 0; tick < 40; ++tick)
        r.Tick();
    return r.Body(1).Pos.Z;
}
double LessonAlong(Run& r) {
    LessonHeight(r);
    return r.Body(1).Pos.Y;
}

// The lesson's energies as "Приборы" reads them: m·v²/2 and m·g·Z of the one body, 10 kg.
void LessonStart(Run& r) {
    r.m().Nature.g = 9.8;
    TObj& ball = r.m().Scene.Objs(1);
    ball.Pos = Vec3{0, -100, 100};
    ball.V = Vec3{0, 25, 0};
}
double Kinetic(const TObj& b) {
    return b.Mass * (b.V.X * b.V.X + b.V.Y * b.V.Y + b.V.Z * b.V.Z) / 2;
}
double LessonStartKinetic(Run& r) {
    LessonStart(r);
    return Kinetic(r.Body(1));
}
double LessonStartPotential(Run& r) {
    LessonStart(r);
    return r.Body(1).Mass * r.m().Nature.g * r.Body(1).Pos.Z;
}
double LessonKinetic(Run& r) {
    LessonStart(r);
    for (int tick = 0; tick < 40; ++tick)
        r.Tick();
    return Kinetic(r.Body(1));
}
double LessonHeightAsShown(Run& r) {
    LessonKinetic(r);
    return r.Body(1).Pos.Z;
}
double LessonPotential(Run& r) {
    LessonKinetic(r);
    return r.Body(1).Mass * r.m().Nature.g * r.Body(1).Pos.Z;
}
double LessonTotal(Run& r) {
    return LessonKinetic(r) + r.Body(1).Mass * r.m().Nature.g * r.Body(1).Pos.Z;
}
// The first tick at which the body is at or below the floor, and where along Y from the throw.
double LessonLandingTime(Run& r) {
    LessonStart(r);
    for (int tick = 0; tick < 200 && r.Body(1).Pos.Z > 0; ++tick)
        r.Tick();
    return r.Time();
}
double LessonLandingAlong(Run& r) {
    LessonLandingTime(r);
    return r.Body(1).Pos.Y;
}

} // namespace

class GuideFiguresTest {
  public:
    void figures_data() {
        AddColumn<int>("slot");
        AddColumn<int>("subSteps");
        AddColumn<Measure>("measure");
        AddColumn<double>("low");
        AddColumn<double>("high");
        // "The circle holds for about 19 to 25 s": 18.72 s and 24.80 s.
        NewRow("orbit YZ holds, 100") << 1 << 100 << &LeavesCircle << 18.0 << 20.0;
        NewRow("orbit YZ holds, 10000") << 1 << 10000 << &LeavesCircle << 24.0 << 26.0;
        NewRow("orbit XZ holds, 100") << 5 << 100 << &LeavesCircle << 18.0 << 20.0;
        NewRow("orbit XZ holds, 10000") << 5 << 10000 << &LeavesCircle << 24.0 << 26.0;
        // "A turn takes 22 to 25 s" (the circle's own period, 2π·100/25.8271, is 24.3 s).
        NewRow("orbit turn, 100") << 1 << 100 << &WholeTurn << 21.0 << 22.5;
        NewRow("orbit turn, 10000") << 1 << 10000 << &WholeTurn << 24.5 << 25.5;
        NewRow("orbit acceleration") << 1 << 1 << &FirstAcceleration << 6.66 << 6.68;
        // "About 85 m high after 4.2 s; above the floor at 8.3 s, 215 m further on".
        NewRow("throw top") << 2 << 100 << &TopHeight << 84.9 << 85.1;
        NewRow("throw top, 10000") << 2 << 10000 << &TopHeight << 84.9 << 85.1;
        NewRow("throw top time") << 2 << 100 << &TopTime << 4.15 << 4.17;
        NewRow("throw lands") << 2 << 100 << &LandingTime << 8.31 << 8.33;
        NewRow("throw range") << 2 << 100 << &LandingDistance << 214.5 << 215.2;
        NewRow("throw last height") << 2 << 100 << &LandingHeight << 0.0 << 1.0;
        // "The speed row comes down to about 0.06 at 4.16 s, not to zero".
        NewRow("vertical least speed") << 3 << 100 << &SmallestSpeedValue << 0.055 << 0.065;
        NewRow("vertical least speed, 10000")
            << 3 << 10000 << &SmallestSpeedValue << 0.055 << 0.065;
        NewRow("vertical least speed time") << 3 << 100 << &SmallestSpeedTime << 4.15 << 4.17;
        NewRow("vertical top") << 3 << 100 << &TopHeight << 84.9 << 85.1;
        // "The pair keeps its circle for about 31 to 34 s".
        NewRow("pair YZ parts, 100") << 4 << 100 << &PairParts << 30.5 << 32.0;
        NewRow("pair YZ parts, 10000") << 4 << 10000 << &PairParts << 33.5 << 35.0;
        NewRow("pair XZ parts, 100") << 6 << 100 << &PairParts << 30.5 << 32.0;
        // The lesson: Z after 3.2 s is 49.8 m, Y is −20 m.
        NewRow("lesson height") << 3 << 100 << &LessonHeight << 49.78 << 49.83;
        NewRow("lesson along Y") << 3 << 100 << &LessonAlong << -20.001 << -19.999;
        // "about 49.8 m, from 49.80 to 49.83 on different computers" (the formula: 49.824).
        NewRow("lesson height as shown, 100")
            << 3 << 100 << &LessonHeightAsShown << 49.795 << 49.835;
        NewRow("lesson height as shown, 10000")
            << 3 << 10000 << &LessonHeightAsShown << 49.795 << 49.835;
        // "Kinetic 3125 J and potential 9800 J at the start; about 8040 J and 4880 J at 3.2 s,
        // the total still about 12 925 J".
        NewRow("lesson kinetic at the start")
            << 3 << 100 << &LessonStartKinetic << 3124.99 << 3125.01;
        NewRow("lesson potential at the start")
            << 3 << 100 << &LessonStartPotential << 9799.99 << 9800.01;
        NewRow("lesson kinetic at 3.2 s") << 3 << 100 << &LessonKinetic << 8035.0 << 8045.0;
        NewRow("lesson kinetic at 3.2 s, 10000")
            << 3 << 10000 << &LessonKinetic << 8035.0 << 8045.0;
        NewRow("lesson potential at 3.2 s") << 3 << 100 << &LessonPotential << 4880.0 << 4885.0;
        NewRow("lesson total at 3.2 s") << 3 << 100 << &LessonTotal << 12920.0 << 12930.0;
        NewRow("lesson total at 3.2 s, 10000") << 3 << 10000 << &LessonTotal << 12920.0 << 12930.0;
        // "The body reaches the floor after about 4.5 s, 113 m to the right".
        NewRow("lesson lands") << 3 << 100 << &LessonLandingTime << 4.47 << 4.57;
        NewRow("lesson landing place") << 3 << 100 << &LessonLandingAlong << 12.0 << 14.5;
    }
    void figures() {
        FETCH(int, slot);
        FETCH(int, subSteps);
        FETCH(Measure, measure);
        FETCH(double, low);
        FETCH(double, high);
        Run run(slot, subSteps);
        const double value = measure(run);
        VERIFY2(value >= low && value <= high, std::to_string(value) + " is outside " +
                                                   std::to_string(low) + " to " +
                                                   std::to_string(high));
    }
};

CORE_TEST_MAIN(GuideFiguresTest, DATA_TEST(figures))
