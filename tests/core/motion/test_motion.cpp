#include "support/CoreTest.h"
#include "support/DoubleBits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/motion/StepKernel.h"
#include "support/HandScene.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

// A scene of bodies placed by hand, at rest, with the environment's defaults.
void Place(Model& m, std::initializer_list<Vec3> positions, double mass = 10) {
    Reset(m);
    for (const Vec3& p : positions)
        Put(m, p, {}, mass);
}

} // namespace

class MotionTest {
  public:
    void freeFallOneTick() {
        TestModel t;
        Model& m = *t;
        Place(m, {{0, 0, 0}});
        m.SubSteps = 100;
        StepAll(m);
        const TObj& o = m.Scene.Objs(1);
        const double g = m.Nature.g;
        const double h = m.Tempo.SubDt;
        COMPARE(Bits(h), Bits(1 * BaseDt / 100));
        COMPARE(o.V.X, 0.0);
        COMPARE(o.V.Y, 0.0);
        VERIFY(std::fabs(o.V.Z - (-g * BaseDt)) < 1e-14);
        VERIFY(std::fabs(o.Speed - g * BaseDt) < 1e-14);
        VERIFY(std::fabs(o.Pos.Z - (-5100 * g * h * h)) < 1e-14);
        // The drop exceeds the exact free fall by the factor 1.02.
        VERIFY(std::fabs(o.Pos.Z / (-g * BaseDt * BaseDt / 2) - 1.02) < 1e-12);
    }

    void forwardThenBackwardIsNotSymmetric() {
        TestModel t;
        Model& m = *t;
        Place(m, {{0, 0, 0}});
        m.SubSteps = 100;
        StepAll(m);
        m.Tempo.Dt = -BaseDt;
        StepAll(m);
        const TObj& o = m.Scene.Objs(1);
        const double h = BaseDt / 100;
        VERIFY(m.Tempo.SubDt < 0);
        VERIFY(std::fabs(o.V.Z) < 1e-14);
        VERIFY(std::fabs(o.Pos.Z - (-200 * m.Nature.g * h * h)) < 1e-14);
    }

    // Bodies closer than the cut-off do not act on each other; at exactly the
    // cut-off they do. Free fall is switched off so that any velocity is attraction.
    void closePairs_data() {
        AddColumn<double>("dx");
        AddColumn<bool>("attracts");
        const double edge = std::sqrt(PairCutOff); // its square is exactly the cut-off
        NewRow("just below the cut-off") << std::nextafter(edge, 0.0) << false;
        NewRow("exactly at the cut-off") << edge << true;
        NewRow("coincident") << 0.0 << false;
        NewRow("well apart") << 5.0 << true;
    }
    void closePairs() {
        FETCH(double, dx);
        FETCH(bool, attracts);
        TestModel t;
        Model& m = *t;
        Place(m, {{0, 0, 0}, {dx, 0, 0}}, 1e12);
        m.Nature.g = 0;
        m.SubSteps = 1;
        StepAll(m);
        const TObj& a = m.Scene.Objs(1);
        const TObj& b = m.Scene.Objs(2);
        VERIFY(std::isfinite(a.V.X) && std::isfinite(b.V.X));
        if (attracts) {
            VERIFY(a.V.X > 0);
            // Body 2 is judged against body 1 already moved closer, so only body 1 is checked.
        } else {
            COMPARE(Bits(a.V.X), Bits(0.0));
            COMPARE(Bits(b.V.X), Bits(0.0));
            COMPARE(Bits(b.Pos.X), Bits(dx));
        }
    }

    // Bodies are advanced in place: body 2 feels body 1 where body 1 has just moved to.
    void laterBodiesSeeMovedPositions() {
        // Three heavy bodies without free fall; body 1 starts moving sideways.
        auto threeBodies = [](Model& model) {
            Place(model, {{0, 0, 0}, {3, 0, 0}, {6, 1, 0}}, 1e12);
            model.Nature.g = 0;
            model.Scene.Objs(1).V = {0, 2, 0};
            model.SubSteps = 1;
        };
        TestModel t;
        Model& m = *t;
        threeBodies(m);
        TestModel t2;
        Model& ref = *t2;
        threeBodies(ref);

        StepAll(m);
        // Move body 2 alone, once against body 1 unmoved and once against body 1 moved.
        Move(ref, 2);
        const Vec3 againstUnmoved = ref.Scene.Objs(2).V;
        threeBodies(ref);
        ref.Scene.Objs(1) = m.Scene.Objs(1);
        Move(ref, 2);
        const Vec3 againstMoved = ref.Scene.Objs(2).V;

        const Vec3 got = m.Scene.Objs(2).V;
        COMPARE(Bits(got.X), Bits(againstMoved.X));
        COMPARE(Bits(got.Y), Bits(againstMoved.Y));
        VERIFY(Bits(got.Y) != Bits(againstUnmoved.Y));
    }

    // The starting speeds of the orbit and circling-pair set-ups match the attraction at the
    // first sub-step; and a charged pair, worked out by hand from the law as the motion writes
    // it: along the line of the pair both terms go as 1 / d^5, the attraction G × M / d^5 towards
    // the heavy body, 6.67e-11 × 1e21 / 1e10 = 6.67 m/s², and for charges of one sign the
    // Coulomb term K × Q × q / (m × d^5) away from it, 8.99e9 × 2 × 3 / (10 × 1e10) = 0.5394:
    // 6.1306 m/s² towards it in all. (A speed of 0 leaves out the orbit's check.)
    void firstSubStepAccelerations_data() {
        AddColumn<double>("heavyMass");
        AddColumn<double>("lightMass");
        AddColumn<double>("distance");
        AddColumn<double>("k");
        AddColumn<double>("heavyCharge");
        AddColumn<double>("lightCharge");
        AddColumn<double>("expected");
        AddColumn<double>("speed");
        NewRow("orbit") << 9.99999e20 << 10.0 << 100.0 << 0.0 << 0.0 << 0.0 << 6.67 << 25.8271;
        NewRow("circling pair") << 1e22 << 1e22 << 200.0 << 0.0 << 0.0 << 0.0 << 2.084375 << 14.435;
        NewRow("charged pair") << 1e21 << 10.0 << 100.0 << 8.99e9 << 2.0 << 3.0 << 6.1306 << 0.0;
        NewRow("charged pair, unlike charges")
            << 1e21 << 10.0 << 100.0 << 8.99e9 << 2.0 << -3.0 << 7.2094 << 0.0;
    }
    void firstSubStepAccelerations() {
        FETCH(double, heavyMass);
        FETCH(double, lightMass);
        FETCH(double, distance);
        FETCH(double, k);
        FETCH(double, heavyCharge);
        FETCH(double, lightCharge);
        FETCH(double, expected);
        FETCH(double, speed);
        TestModel t;
        Model& m = *t;
        Place(m, {{0, 0, 0.01}, {0, 0, 0.01 + distance}});
        m.Nature.g = 0;
        m.Nature.K = k;
        m.Scene.Objs(1).Mass = heavyMass;
        m.Scene.Objs(2).Mass = lightMass;
        m.Scene.Objs(1).Charge = heavyCharge;
        m.Scene.Objs(2).Charge = lightCharge;
        m.SubSteps = 100;
        Move(m, 2);
        const double a = -m.Scene.Objs(2).V.Z / m.Tempo.SubDt;
        VERIFY2(std::fabs(a - expected) < 1e-4, std::to_string(a));
        if (speed > 0) VERIFY(std::fabs(a / (speed * speed / 100) - 1) < 1e-3);
    }

    // Fields that are only shown do not enter the motion.
    void shownFieldsDoNotMove() {
        TestModel t1, t2;
        Place(*t1, {{0, 0, 0}, {10, 5, 3}});
        Place(*t2, {{0, 0, 0}, {10, 5, 3}});
        TNature& n = t2->Nature;
        n.gVec = {1, 2, 3};
        n.E = 5;
        n.EVec = {4, 4, 4};
        n.B = 7;
        n.BVec = {9, 9, 9};
        StepAll(*t1);
        StepAll(*t2);
        for (int k = 1; k <= 2; ++k) {
            COMPARE(Bits(t1->Scene.Objs(k).Pos.Z), Bits(t2->Scene.Objs(k).Pos.Z));
            COMPARE(Bits(t1->Scene.Objs(k).V.X), Bits(t2->Scene.Objs(k).V.X));
        }
    }

    // A massless body and overflowing values give IEEE infinities or NaNs in the
    // record, never a crash, and the body is placed off the surface.
    void degenerateValues_data() {
        AddColumn<double>("mass");
        AddColumn<double>("coordinate");
        NewRow("mass 0") << 0.0 << 5.0;
        NewRow("huge coordinate") << 10.0 << 1e300;
        NewRow("huge mass") << 1e300 << 5.0;
    }
    void degenerateValues() {
        FETCH(double, mass);
        FETCH(double, coordinate);
        TestModel t;
        Model& m = *t;
        Place(m, {{0, 0, 0}, {coordinate, 1, 1}});
        m.Scene.Objs(1).Mass = mass;
        m.Scene.Objs(1).V = {1e300, -1e300, 1e300};
        for (int k = 0; k < 3; ++k)
            StepAll(m);
        const TObj& o = m.Scene.Objs(1);
        VERIFY(!std::isfinite(o.Pos.X) || std::fabs(o.Pos.X) > 400);
        COMPARE(o.ScrX, -300);
        COMPARE(o.ScrY, -300);
        COMPARE(o.CurW, o.BaseW);
    }

    void noSubStepsMeansNoMotion() {
        TestModel t;
        Model& m = *t;
        Place(m, {{1, 2, 3}});
        m.SubSteps = 0;
        StepAll(m);
        COMPARE(Bits(m.Scene.Objs(1).Pos.Z), Bits(3.0));
    }

    // The speed shown is the length of the velocity the tick ended with, for every body, on the
    // reference and on the kernel StepAll chose (nine bodies: a vector kernel where there is
    // one); a tick without sub-steps leaves it as it was, as it leaves the velocity.
    void speedAfterTheTick_data() {
        AddColumn<int>("subSteps");
        AddColumn<bool>("reference");
        NewRow("100 sub-steps, reference") << 100 << true;
        NewRow("100 sub-steps, StepAll") << 100 << false;
        NewRow("one sub-step, StepAll") << 1 << false;
        NewRow("no sub-steps, StepAll") << 0 << false;
    }
    void speedAfterTheTick() {
        FETCH(int, subSteps);
        FETCH(bool, reference);
        TestModel t;
        Model& m = *t;
        Reset(m);
        for (int k = 0; k < 9; ++k) {
            Put(m, {7.0 * k, 3.0 * (k % 3), 2.0 * k}, {1.0 * k, -2.0, 0.5 * (k % 4)},
                1e12 * (1 + k))
                .Speed = -1; // no length: any value taken shows
        }
        m.SubSteps = subSteps;
        if (reference)
            StepAllWith(m, StepKernel::Reference);
        else
            StepAll(m);
        for (int k = 1; k <= 9; ++k) {
            const TObj& o = m.Scene.Objs(k);
            const double expected =
                subSteps > 0 ? std::sqrt(o.V.X * o.V.X + o.V.Y * o.V.Y + o.V.Z * o.V.Z) : -1;
            COMPARE(Bits(o.Speed), Bits(expected));
        }
    }
};

CORE_TEST_MAIN(MotionTest, TEST(freeFallOneTick), TEST(forwardThenBackwardIsNotSymmetric),
               DATA_TEST(closePairs), TEST(laterBodiesSeeMovedPositions),
               DATA_TEST(firstSubStepAccelerations), TEST(shownFieldsDoNotMove),
               DATA_TEST(degenerateValues), TEST(noSubStepsMeansNoMotion),
               DATA_TEST(speedAfterTheTick))
