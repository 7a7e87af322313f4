#include "support/CoreTest.h"

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/measure/SceneFigures.h"
#include "core/model/SceneRecord.h"
#include "core/model/ScreenPoint.h"
#include "core/motion/StepKernel.h"
#include "core/text/FigureText.h"
#include "support/HandScene.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct Body {
    double mass;
    double charge;
    Vec3 pos;
    Vec3 v;
};

TItem Scene(const std::vector<Body>& bodies) {
    TItem scene;
    scene.Init();
    for (const Body& b : bodies) {
        TObj& o = scene.Objs(++scene.Count);
        o.Mass = b.mass;
        o.Charge = b.charge;
        o.Pos = b.pos;
        o.V = b.v;
    }
    return scene;
}

TNature Nature(double gconst, double g, double k) {
    TNature n;
    n.Gconst = gconst;
    n.g = g;
    n.K = k;
    return n;
}

// Within a few units in the last place of the expected value, however small; NaN matches NaN.
bool Near(double actual, double expected) {
    if (std::isnan(expected)) return std::isnan(actual);
    if (std::isinf(expected)) return actual == expected;
    return std::fabs(actual - expected) <= 1e-15 * std::fabs(expected);
}

#define NEAR(actual, expected)                                                                     \
    VERIFY2(Near(actual, expected),                                                                \
            #actual " is " + std::to_string(actual) + ", expected " + std::to_string(expected))

// Hand-computed figures are exact to the last few bits; NaN matches NaN.
bool Close(double actual, double expected) {
    if (std::isnan(expected)) return std::isnan(actual);
    if (std::isinf(expected)) return actual == expected;
    return std::fabs(actual - expected) <= 1e-12 * std::max(1.0, std::fabs(expected));
}

#define CLOSE(actual, expected)                                                                    \
    VERIFY2(Close(actual, expected),                                                               \
            #actual " is " + std::to_string(actual) + ", expected " + std::to_string(expected))

} // namespace

class FiguresTest {
  public:
    // Each row: the scene, the environment and the figures worked out by hand.
    void sceneFigures_data() {
        AddColumn<std::vector<Body>>("bodies");
        AddColumn<TNature>("nature");
        AddColumn<double>("kinetic");
        AddColumn<double>("potential");
        AddColumn<Vec3>("momentum");
        AddColumn<Vec3>("centre");
        AddColumn<Vec3>("centreVelocity");
        AddColumn<Vec3>("spin");
        // 2 kg and 3 kg 2 m apart, Gconst 1: -(1*2*3) / (4 * 4^2) = -0.09375 J. The centre of
        // mass lies at 1.2 m; about it the bodies move at 1.2 and -0.8 m/s, so
        // L = 2*(-1.2*1.2) + 3*(0.8*-0.8) = -4.8 (the reduced mass 1.2 times 2 m times -2 m/s).
        NewRow("two bodies 2 m apart")
            << std::vector<Body>{{2, 0, {0, 0, 0}, {0, 1, 0}}, {3, 0, {2, 0, 0}, {0, -1, 0}}}
            << Nature(1, 0, 0) << 2.5 << -0.09375 << Vec3{0, -1, 0} << Vec3{1.2, 0, 0}
            << Vec3{0, -0.2, 0} << Vec3{0, 0, -4.8};
        // 2 kg at 10 m falling at 3 m/s: 2*9.807*10 = 196.14 J and 9 J.
        NewRow("a falling body") << std::vector<Body>{{2, 0, {5, -4, 10}, {0, 0, -3}}}
                                 << Nature(6.67e-11, 9.807, 0) << 9.0 << 196.14 << Vec3{0, 0, -6}
                                 << Vec3{5, -4, 10} << Vec3{0, 0, -3} << Vec3{0, 0, 0};
        // 0.1 m apart, s = 0.01 below the cut-off: the pair keeps -(1*1)/(4*0.1^2) = -25 J.
        NewRow("a pair inside the cut-off")
            << std::vector<Body>{{1, 0, {0, 0, 0}, {}}, {1, 0, {0, 0.1, 0}, {}}} << Nature(1, 0, 0)
            << 0.0 << -25.0 << Vec3{} << Vec3{0, 0.05, 0} << Vec3{} << Vec3{};
        NewRow("a coincident pair")
            << std::vector<Body>{{1, 0, {3, 3, 3}, {}}, {1, 0, {3, 3, 3}, {}}} << Nature(1, 0, 0)
            << 0.0 << -25.0 << Vec3{} << Vec3{3, 3, 3} << Vec3{} << Vec3{};
        // K 2, charges 3 and -1 at 1 m: -(0 - 2*3*(-1)) / 4 = -1.5 J; opposite charges attract.
        NewRow("opposite charges")
            << std::vector<Body>{{1, 3, {0, 0, 0}, {}}, {1, -1, {0, 0, 1}, {}}} << Nature(0, 0, 2)
            << 0.0 << -1.5 << Vec3{} << Vec3{0, 0, 0.5} << Vec3{} << Vec3{};
        NewRow("like charges") << std::vector<Body>{{1, 3, {0, 0, 0}, {}}, {1, 1, {0, 0, 1}, {}}}
                               << Nature(0, 0, 2) << 0.0 << 1.5 << Vec3{} << Vec3{0, 0, 0.5}
                               << Vec3{} << Vec3{};
        // Three bodies at 1 m, 2 m and 3 m from each other on the Y axis, Gconst 4: every pair
        // counts once: -(4)/(4*1) - 4/(4*16) - 4/(4*81).
        NewRow("three bodies, every pair once")
            << std::vector<Body>{{1, 0, {0, 0, 0}, {}},
                                 {1, 0, {0, 1, 0}, {}},
                                 {1, 0, {0, 3, 0}, {}}}
            << Nature(4, 0, 0) << 0.0 << -(1.0 + 1.0 / 16 + 1.0 / 81) << Vec3{}
            << Vec3{0, 4.0 / 3, 0} << Vec3{} << Vec3{};
        // No mass to share the centre: 0/0; the angular momentum is a sum over no bodies.
        NewRow("no bodies") << std::vector<Body>{} << Nature(1, 9.807, 0) << 0.0 << 0.0 << Vec3{}
                            << Vec3{NaN, NaN, NaN} << Vec3{NaN, NaN, NaN} << Vec3{};
        // Mass 0 has no centre to share: 0/0.
        NewRow("a body of mass 0")
            << std::vector<Body>{{0, 0, {1, 2, 3}, {4, 0, 0}}} << Nature(1, 9.807, 0) << 0.0 << 0.0
            << Vec3{} << Vec3{NaN, NaN, NaN} << Vec3{NaN, NaN, NaN} << Vec3{NaN, NaN, NaN};
        // The NaN X spoils every sum it enters, and only those: the spin's X has no X in it.
        NewRow("a NaN position") << std::vector<Body>{{1, 0, {NaN, 0, 0}, {}},
                                                      {1, 0, {0, 0, 0}, {0, 2, 0}}}
                                 << Nature(1, 9.807, 0) << 2.0 << NaN << Vec3{0, 2, 0}
                                 << Vec3{NaN, 0, 0} << Vec3{0, 1, 0} << Vec3{0, NaN, NaN};
        NewRow("an overflowing speed")
            << std::vector<Body>{{1, 0, {0, 0, 0}, {1e200, 0, 0}}} << Nature(0, 0, 0) << Inf << 0.0
            << Vec3{1e200, 0, 0} << Vec3{} << Vec3{1e200, 0, 0} << Vec3{};
        // The centre of mass (2, 0, 0) and the momentum (0, 4, 0) are not parallel, so the
        // angular momentum about the origin (1 + 9 = 10 along Z) differs from the one about
        // the centre: each body is 1 m from it and moves at 1 m/s across, 1 + 1 = 2.
        NewRow("centre and momentum not parallel")
            << std::vector<Body>{{1, 0, {1, 0, 0}, {0, 1, 0}}, {1, 0, {3, 0, 0}, {0, 3, 0}}}
            << Nature(0, 0, 0) << 5.0 << 0.0 << Vec3{0, 4, 0} << Vec3{2, 0, 0} << Vec3{0, 2, 0}
            << Vec3{0, 0, 2};
        // 10^300 kg at 18,600 m/s: m v^2 overflows on the way, m v^2 / 2 = 1.7298e308 does not.
        // Its momentum's length is finite although the sum of the squares of its components
        // is not.
        NewRow("a heavy body at 18,600 m/s")
            << std::vector<Body>{{1e300, 0, {0, 0, 0}, {18600, 0, 0}}} << Nature(0, 0, 0)
            << 1.7298e308 << 0.0 << Vec3{1.86e304, 0, 0} << Vec3{} << Vec3{18600, 0, 0} << Vec3{};
        // A heavy pair at rest about a centre that is not a round number: the centre's X is
        // the weighted mean; the momentum of the pair, whose velocities cancel, is exactly 0.
        NewRow("a symmetric heavy pair")
            << std::vector<Body>{{1e21, 0, {-0.3, 0, 0}, {0.1, 0, 0}},
                                 {1e21, 0, {0.7, 0, 0}, {-0.1, 0, 0}}}
            << Nature(0, 0, 0) << 1e19 << 0.0 << Vec3{} << Vec3{0.2, 0, 0} << Vec3{} << Vec3{};
    }
    void sceneFigures() {
        FETCH(std::vector<Body>, bodies);
        FETCH(TNature, nature);
        FETCH(double, kinetic);
        FETCH(double, potential);
        FETCH(Vec3, momentum);
        FETCH(Vec3, centre);
        FETCH(Vec3, centreVelocity);
        FETCH(Vec3, spin);
        const SceneFigures f = MeasureScene(Scene(bodies), nature);
        CLOSE(f.Kinetic, kinetic);
        CLOSE(f.Potential, potential);
        CLOSE(f.Total, kinetic + potential);
        for (auto [actual, expected] : {std::pair{f.Momentum, momentum},
                                        {f.Centre, centre},
                                        {f.CentreVelocity, centreVelocity},
                                        {f.Spin, spin}}) {
            CLOSE(actual.X, expected.X);
            CLOSE(actual.Y, expected.Y);
            CLOSE(actual.Z, expected.Z);
        }
    }

    // The pair force of the sub-step, (Gconst mi mj - K qi qj) d / s^3 on i, is minus the
    // gradient of the pair potential: a central difference of it along each axis.
    void potentialIsTheForceLaw() {
        const TNature nature = Nature(2.5, 0, 0.75);
        TItem scene = Scene({{3, 2, {0.3, -0.4, 0.2}, {}}, {5, -1, {1.1, 0.6, -0.7}, {}}});
        TObj& i = scene.Objs(1);
        const TObj& j = scene.Objs(2);
        const double dx = j.Pos.X - i.Pos.X, dy = j.Pos.Y - i.Pos.Y, dz = j.Pos.Z - i.Pos.Z;
        const double s = dx * dx + dy * dy + dz * dz;
        const double strength = (nature.Gconst * i.Mass * j.Mass - nature.K * i.Charge * j.Charge);
        const double force[3] = {strength * dx / (s * s * s), strength * dy / (s * s * s),
                                 strength * dz / (s * s * s)};
        double* axis[3] = {&i.Pos.X, &i.Pos.Y, &i.Pos.Z};
        const double h = 1e-6;
        for (int a = 0; a < 3; ++a) {
            const double keep = *axis[a];
            *axis[a] = keep + h;
            const double up = PairPotential(nature, i, j);
            *axis[a] = keep - h;
            const double down = PairPotential(nature, i, j);
            *axis[a] = keep;
            const double minusGradient = -(up - down) / (2 * h);
            VERIFY2(std::fabs(minusGradient - force[a]) < 1e-6 * std::fabs(force[a]) + 1e-9,
                    "axis " + std::to_string(a) + ": " + std::to_string(minusGradient) + " vs " +
                        std::to_string(force[a]));
        }
    }

    void bodyFigures_data() {
        AddColumn<std::vector<Body>>("bodies");
        AddColumn<int>("k");
        AddColumn<double>("speed");
        AddColumn<double>("kinetic");
        AddColumn<double>("nearest"); // -1: alone
        NewRow("alone") << std::vector<Body>{{2, 0, {0, 0, 7}, {3, 4, 0}}} << 1 << 5.0 << 25.0
                        << -1.0;
        NewRow("nearest of two others") << std::vector<Body>{{1, 0, {0, 0, 7}, {0, 0, 0}},
                                                             {1, 0, {3, 4, 7}, {}},
                                                             {1, 0, {0, 0, 9}, {}}}
                                        << 1 << 0.0 << 0.0 << 2.0;
        NewRow("a NaN neighbour") << std::vector<Body>{{1, 0, {0, 0, 7}, {}},
                                                       {1, 0, {1, 0, 7}, {}},
                                                       {1, 0, {NaN, 0, 0}, {}}}
                                  << 1 << 0.0 << 0.0 << NaN;
    }
    void bodyFigures() {
        FETCH(std::vector<Body>, bodies);
        FETCH(int, k);
        FETCH(double, speed);
        FETCH(double, kinetic);
        FETCH(double, nearest);
        const TItem scene = Scene(bodies);
        const BodyFigures f = MeasureBody(scene, k);
        CLOSE(f.Height, scene.Objs(k).Pos.Z);
        CLOSE(f.Speed, speed);
        CLOSE(f.Kinetic, kinetic);
        if (nearest < 0) {
            VERIFY(!f.Nearest);
        } else {
            VERIFY(f.Nearest.has_value());
            CLOSE(*f.Nearest, nearest);
        }
    }

    void figureText_data() {
        AddColumn<double>("value");
        AddColumn<std::string>("text");
        NewRow("zero") << 0.0 << "0";
        NewRow("negative zero") << -0.0 << "0";
        NewRow("g") << 9.807 << "9.8070";
        NewRow("five figures rounded") << 123.456789 << "123.46";
        NewRow("negative") << -0.09375 << "-0.093750";
        NewRow("smallest fixed") << 0.001 << "0.0010000";
        NewRow("below fixed") << 0.00012345678 << "1.2346e-04";
        NewRow("largest fixed") << 99999.4 << "99999";
        NewRow("rounds up into the exponent") << 99999.7 << "1.0000e+05";
        NewRow("the heavy body") << 9.99999e20 << "1.0000e+21";
        NewRow("large") << 1.23456e21 << "1.2346e+21";
        NewRow("tiny negative") << -6.67e-11 << "-6.6700e-11";
        NewRow("largest double") << 1.7976931348623157e308 << "1.7977e+308";
        NewRow("not a number") << NaN << "NAN";
        NewRow("infinite") << Inf << "INF";
        NewRow("minus infinite") << -Inf << "-INF";
        NewRow("a throw's total") << 7790.6 << "7790.6";
        NewRow("the smallest double") << 4.9406564584124654e-324 << "4.9407e-324";
    }
    void figureText() {
        FETCH(double, value);
        FETCH(std::string, text);
        COMPARE(FormatFigure(value), text);
        // The toolkit sets the C library's locale to the user's; the text stays the same.
        const std::string previous = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) SKIP("locale ru_RU.UTF-8 not installed");
        const std::string russian = FormatFigure(value);
        std::setlocale(LC_ALL, previous.c_str());
        COMPARE(russian, text);
    }

    // A sum below Rounding times its largest term is the terms' rounding error, shown as 0; a
    // small true value above it stays. Each row's figure is worked out by MeasureScene.
    void zeroThreshold_data() {
        AddColumn<std::vector<Body>>("bodies");
        AddColumn<std::string>("figure");
        AddColumn<double>("expected"); // exactly
        // 3 x 0.1 is 0.30000000000000004, 1 x 0.3 is 0.3: a plain sum is 5.55e-17.
        NewRow("momentum of 3 kg at 0.1 and 1 kg at -0.3")
            << std::vector<Body>{{3, 0, {0, 0, 0}, {0.1, 0, 0}}, {1, 0, {1, 0, 0}, {-0.3, 0, 0}}}
            << "momentum X" << 0.0;
        NewRow("a momentum 1e-10 of its terms stays")
            << std::vector<Body>{{1, 0, {0, 0, 0}, {1, 0, 0}},
                                 {1, 0, {1, 0, 0}, {-(1 - 1e-10), 0, 0}}}
            << "momentum X" << 1 - (1 - 1e-10);
        NewRow("a small momentum alone stays")
            << std::vector<Body>{{1, 0, {0, 0, 0}, {1e-20, 0, 0}}} << "momentum X" << 1e-20;
        // Every body moves straight away from the centre of mass, at speeds in proportion to
        // the distance: no angular momentum, but the plain sums leave rounding behind.
        NewRow("bodies moving straight out")
            << std::vector<Body>{{3, 0, {0.1, 0.7, 1.3}, {0.3, 2.1, 3.9}},
                                 {7, 0, {-1.1, 0.3, 2.9}, {-3.3, 0.9, 8.7}},
                                 {0.9, 0, {2.3, -1.7, 0.1}, {6.9, -5.1, 0.3}}}
            << "spin length" << 0.0;
        NewRow("a pair whose momenta cancel")
            << std::vector<Body>{{3, 0, {1e5, 0, 0}, {0.1, 0, 0}},
                                 {1, 0, {-1e5, 0, 0}, {-0.3, 0, 0}}}
            << "centre velocity X" << 0.0;
        // The centre of a symmetric pair about the origin, at positions with no exact binary
        // value.
        NewRow("a centre at the origin")
            << std::vector<Body>{{3, 0, {0.1, 0, 0}, {}}, {1, 0, {-0.3, 0, 0}, {}}} << "centre X"
            << 0.0;
    }
    void zeroThreshold() {
        FETCH(std::vector<Body>, bodies);
        FETCH(std::string, figure);
        FETCH(double, expected);
        const SceneFigures f = MeasureScene(Scene(bodies), Nature(0, 0, 0));
        const double actual = figure == "momentum X"          ? f.Momentum.X
                              : figure == "spin length"       ? Length(f.Spin)
                              : figure == "centre velocity X" ? f.CentreVelocity.X
                                                              : f.Centre.X;
        COMPARE(actual, expected);
    }

    // Three bodies of 10 kg at random places, as the program adds them, dropped for 5 s: the
    // true momentum along X and Y and the angular momentum about the centre of mass stay 0,
    // while free fall gives a momentum of hundreds along Z. The zero rule judges a component
    // on the whole vector's scale, so their rounding noise reads 0.
    void randomBodiesDropped_data() {
        AddColumn<unsigned>("seed");
        for (unsigned seed : {1u, 7u, 2027u})
            NewRow(("seed " + std::to_string(seed)).c_str()) << seed;
    }
    void randomBodiesDropped() {
        FETCH(unsigned, seed);
        TestModel t;
        Model& m = *t;
        Reset(m);
        m.Nature.g = 9.807;
        unsigned state = seed;
        const auto coordinate = [&state] {
            state = state * 1103515245u + 12345u;
            return static_cast<double>((state >> 8) % 200001) / 1000 - 100;
        };
        for (int k = 0; k < 3; ++k) {
            const double x = coordinate(), y = coordinate(), z = coordinate();
            Put(m, {x, y, z});
        }
        m.SubSteps = 100;
        const int ticks = static_cast<int>(std::lround(5 / (m.Tempo.Rate * m.Tempo.Dt)));
        for (int tick = 0; tick < ticks; ++tick)
            StepAll(m);
        const SceneFigures f = MeasureScene(m.Scene, m.Nature);
        COMPARE(f.Momentum.X, 0.0);
        COMPARE(f.Momentum.Y, 0.0);
        VERIFY(std::fabs(f.Momentum.Z + 30 * 9.807 * 5) < 30 * 9.807 * 5 * 0.05);
        COMPARE(f.Spin.X, 0.0);
        COMPARE(f.Spin.Y, 0.0);
        COMPARE(f.Spin.Z, 0.0);
    }

    // Lengths and kinetic energies overflow only where the true value does, and are the
    // motion's own SpeedOf to the bit wherever that does not overflow or underflow.
    void magnitudes_data() {
        AddColumn<Vec3>("v");
        AddColumn<double>("length");
        NewRow("3, 4, 12") << Vec3{3, 4, 12} << 13.0;
        NewRow("components near 1e154") << Vec3{1e154, 1e154, 0} << 1.4142135623730951e154;
        NewRow("1e300 along Y") << Vec3{0, 1e300, 0} << 1e300;
        NewRow("1e300 along every axis") << Vec3{1e300, 1e300, 1e300} << 1.7320508075688772e300;
        NewRow("the largest double twice")
            << Vec3{1.7976931348623157e308, 1.7976931348623157e308, 0} << Inf;
        NewRow("momentum of 1e300 kg at 50 m/s")
            << Vec3{2.58e301, -6.21e300, 0} << 2.6536844198208646e301;
        NewRow("components near 1e-170") << Vec3{3e-170, 4e-170, 0} << 5e-170;
        NewRow("an infinite component") << Vec3{Inf, 1, NaN} << NaN;
        NewRow("zero") << Vec3{} << 0.0;
    }
    void magnitudes() {
        FETCH(Vec3, v);
        FETCH(double, length);
        const double actual = Length(v);
        NEAR(actual, length);
        const double plain = SpeedOf(v);
        if (std::isfinite(plain) && plain >= 1e-150) COMPARE(actual, plain);
    }

    void kineticEnergy_data() {
        AddColumn<double>("mass");
        AddColumn<Vec3>("v");
        AddColumn<double>("kinetic");
        NewRow("10 kg at 25 m/s") << 10.0 << Vec3{0, 0, 25} << 3125.0;
        NewRow("1e300 kg at 18,600 m/s") << 1e300 << Vec3{18600, 0, 0} << 1.7298e308;
        NewRow("1e300 kg at 1e5 m/s, truly beyond") << 1e300 << Vec3{1e5, 0, 0} << Inf;
        NewRow("1e-300 kg at 1e200 m/s") << 1e-300 << Vec3{0, 1e200, 0} << 5e99;
        NewRow("10 kg at 1e300 m/s, truly beyond") << 10.0 << Vec3{0, 1e300, 0} << Inf;
        NewRow("1e300 kg at 1e-170 m/s") << 1e300 << Vec3{1e-170, 0, 0} << 5e-41;
        NewRow("mass 0 at an infinite speed") << 0.0 << Vec3{Inf, 0, 0} << NaN;
    }
    void kineticEnergy() {
        FETCH(double, mass);
        FETCH(Vec3, v);
        FETCH(double, kinetic);
        const TItem scene = Scene({{mass, 0, {0, 0, 0}, v}});
        NEAR(MeasureBody(scene, 1).Kinetic, kinetic);
        NEAR(MeasureScene(scene, Nature(0, 0, 0)).Kinetic, kinetic);
    }

    // The trails and arrows join the sprites' centres: the centre must be the one the
    // projection gives the sprite, ScrX + CurW / 2, wherever the sprite is on the surface.
    void spriteCentreIsTheSprites() {
        for (int base : {19, 20}) {
            for (double x = SpriteFarthestX; x <= SpriteNearestX; x += 12.5) {
                for (double y : {-200.0, -3.5, 0.0, 2.5, 150.25}) {
                    TObj o;
                    o.BaseW = o.BaseH = base;
                    o.Pos = {x, y, ObliqueDownPerX * x - 40};
                    o.Project(SurfaceWidth, SurfaceHeight);
                    const auto c = SpriteCentre(o.Pos, SurfaceWidth, SurfaceHeight);
                    VERIFY(c.has_value());
                    COMPARE(c->X, o.ScrX + o.CurW / 2);
                    COMPARE(c->Y, o.ScrY + o.CurH / 2);
                }
            }
        }
    }

    void noCentre_data() {
        AddColumn<Vec3>("pos");
        AddColumn<bool>("oblique"); // whether ObliqueCentre still gives a point
        NewRow("beyond X 400") << Vec3{400.5, 0, 0} << true;
        NewRow("below X -300") << Vec3{-300.5, 0, 0} << true;
        NewRow("NaN") << Vec3{0, NaN, 0} << false;
        NewRow("infinite") << Vec3{0, 0, Inf} << false;
        NewRow("huge") << Vec3{0, 1e10, 0} << false;
    }
    void noCentre() {
        FETCH(Vec3, pos);
        FETCH(bool, oblique);
        VERIFY(!SpriteCentre(pos, SurfaceWidth, SurfaceHeight));
        COMPARE(ObliqueCentre(pos, SurfaceWidth, SurfaceHeight).has_value(), oblique);
    }
};

CORE_TEST_MAIN(FiguresTest, DATA_TEST(sceneFigures), TEST(potentialIsTheForceLaw),
               DATA_TEST(bodyFigures), DATA_TEST(zeroThreshold), DATA_TEST(randomBodiesDropped),
               DATA_TEST(magnitudes), DATA_TEST(kineticEnergy), DATA_TEST(figureText),
               TEST(spriteCentreIsTheSprites), DATA_TEST(noCentre))
