/*
 * Checks the six ready-made experiments that Menuu.Init builds into slots 1 to 6. One test looks
 * at the slots as a whole and at what the building leaves behind in the live model, a table checks
 * the stored bodies bit by bit, and the last test copies a slot back into the scene and runs one
 * tick. Nature and Scene are initialised before Menuu, whose Init is given the whole model to work
 * on.
 */
#include "support/CoreTest.h"
#include "support/DoubleBits.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/motion/StepKernel.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

// A model just after the experiments are built. Tempo is not set here, so a test that steps the
// model has to initialise it first.
struct Built {
    TestModel t;
    Built() {
        t->Nature.Init();
        t->Scene.Init();
        t->Menuu.Init(*t);
    }
};

// Entry k - 1 belongs to slot k.
const char* Titles[] = {
    "- Движение тела по орбите в плоскости YZ",
    "- Движение тела брошенного под углом к горизонту",
    "- Движение тела брошенного вертикально вверх",
    "- Движение двух тел по круговой траектории в плоскости YZ",
    "- Движение тела по орбите в плоскости XZ",
    "- Движение двух тел по круговой траектории в плоскости XZ",
};

} // namespace

class ExperimentsTest {
  public:
    void slotsAfterBuilding() {
        Built b;
        const TMenuu& menuu = b.t->Menuu;
        COMPARE(menuu.Cur, 0);
        // Count covers all ten slots, the four empty ones included.
        COMPARE(menuu.Count, 10);
        const int bodies[] = {2, 1, 1, 2, 2, 2};
        const double g[] = {0, 9.8, 9.8, 0, 0, 0};
        for (int k = 1; k <= 6; ++k) {
            const TSaves& slot = menuu.Saves[k];
            // Used and Titles start at 0 for slot 1, while Saves is indexed by the slot number
            // itself, with Saves[0] as a slot of its own.
            VERIFY(menuu.Used[k - 1]);
            COMPARE(menuu.Titles[k - 1], std::string(Titles[k - 1]));
            COMPARE(slot.Item.Count, bodies[k - 1]);
            // The body added last stays the current one.
            COMPARE(slot.Item.Current, bodies[k - 1]);
            COMPARE(slot.Counter, bodies[k - 1]);
            COMPARE(Bits(slot.Nature.g), Bits(g[k - 1]));
            // gVec is the same in all six slots, even where g is 0, so it does not tell whether a
            // scene has gravity.
            COMPARE(Bits(slot.Nature.gVec.Z), Bits(-9.807));
            COMPARE(slot.Nature.Time, 0.0);
            COMPARE(slot.Nature.Name, std::string("Окружающая среда"));
            for (int n = 1; n <= slot.Item.Count; ++n) {
                COMPARE(slot.Item.Objs(n).Name, "Объект " + std::to_string(n));
                COMPARE(slot.Item.Objs(n).Charge, 0.0);
            }
        }
        for (int k = 7; k <= 10; ++k) {
            VERIFY(!menuu.Used[k - 1]);
            VERIFY(menuu.Titles[k - 1].empty());
            COMPARE(menuu.Saves[k].Item.Count, 0);
            COMPARE(menuu.Saves[k].Counter, 0);
        }
        // Building counts bodies in each experiment's own slot, so the numbering in slot 0 is
        // still unused.
        COMPARE(menuu.Saves[0].Counter, 0);
        // Every entry the builds appended has gone again.
        COMPARE(b.t.Host.Entries, std::vector<std::string>{"Окружающая среда"});
        COMPARE(b.t->Scene.Count, 0);
    }

    void bodyValues_data() {
        AddColumn<int>("slot");
        AddColumn<int>("body");
        AddColumn<double>("mass");
        AddColumn<Vec3>("pos");
        AddColumn<Vec3>("v");
        AddColumn<Vec3>("newV");
        AddColumn<double>("speed");
        // Given as bits because the mass is compared bit by bit, and a rounded decimal could miss
        // it.
        const double heavy = std::bit_cast<double>(std::uint64_t{0x4480F0CF064DD58E});
        NewRow("1.1") << 1 << 1 << 9.99999e20 << Vec3{0, 0, 0.01} << Vec3{} << Vec3{} << 0.0;
        NewRow("1.2") << 1 << 2 << 10.0 << Vec3{0, 0, 100.01} << Vec3{0, 25.8271, 0}
                      << Vec3{0, 25.8271, 0} << 25.8271;
        // The one row where V and NewV differ. Speed is the length of NewV: 25 * 25 + 40 * 40 =
        // 2225.
        NewRow("2.1") << 2 << 1 << 10.0 << Vec3{0, -100, 0} << Vec3{0, 25.8271, 40.8271}
                      << Vec3{0, 25, 40} << std::sqrt(2225.0);
        NewRow("3.1") << 3 << 1 << 10.0 << Vec3{0, 0, 0} << Vec3{0, 0, 40.8271}
                      << Vec3{0, 0, 40.8271} << 40.8271;
        // The pair has equal masses, opposite places and opposite velocities, so its total
        // momentum is zero and its centre of mass stays at the origin.
        NewRow("4.1") << 4 << 1 << heavy << Vec3{0, 100, 0} << Vec3{0, 0, 14.435}
                      << Vec3{0, 0, 14.435} << 14.435;
        NewRow("4.2") << 4 << 2 << heavy << Vec3{0, -100, 0} << Vec3{0, 0, -14.435}
                      << Vec3{0, 0, -14.435} << 14.435;
        NewRow("5.1") << 5 << 1 << 9.99999e20 << Vec3{0, 0, 0.01} << Vec3{} << Vec3{} << 0.0;
        NewRow("5.2") << 5 << 2 << 10.0 << Vec3{0, 0, 100.01} << Vec3{25.8271, 0, 0}
                      << Vec3{25.8271, 0, 0} << 25.8271;
        NewRow("6.1") << 6 << 1 << heavy << Vec3{100, 0, 0} << Vec3{0, 0, 14.435}
                      << Vec3{0, 0, 14.435} << 14.435;
        NewRow("6.2") << 6 << 2 << heavy << Vec3{-100, 0, 0} << Vec3{0, 0, -14.435}
                      << Vec3{0, 0, -14.435} << 14.435;
    }
    void bodyValues() {
        FETCH(int, slot);
        FETCH(int, body);
        FETCH(double, mass);
        FETCH(Vec3, pos);
        FETCH(Vec3, v);
        FETCH(Vec3, newV);
        FETCH(double, speed);
        Built b;
        const TObj& o = b.t->Menuu.Saves[slot].Item.Objs(body);
        // Comparing bits allows no tolerance and also tells 0.0 from -0.0.
        auto same = [](const Vec3& a, const Vec3& e) {
            return Bits(a.X) == Bits(e.X) && Bits(a.Y) == Bits(e.Y) && Bits(a.Z) == Bits(e.Z);
        };
        COMPARE(Bits(o.Mass), Bits(mass));
        VERIFY(same(o.Pos, pos));
        VERIFY(same(o.V, v));
        VERIFY(same(o.NewV, newV));
        COMPARE(Bits(o.Speed), Bits(speed));
        // The slot holds the places of the first drawing after a load.
        TObj p = o;
        // Projects a copy, so the places stored in the slot are compared with freshly computed
        // ones.
        p.Project(SurfaceWidth, SurfaceHeight);
        COMPARE(o.ScrX, p.ScrX);
        COMPARE(o.ScrY, p.ScrY);
        COMPARE(o.CurW, p.CurW);
    }

    // The angled throw shows the speed of (0, 25, 40) but moves with V.
    void angledThrowMovesWithV() {
        Built b;
        Model& m = *b.t;
        m.Scene = m.Menuu.Saves[2].Item;
        // Scene and Nature are copied together, since g belongs to Nature and the fall checked
        // below needs this slot's 9.8.
        m.Nature = m.Menuu.Saves[2].Nature;
        m.Tempo.Init();
        m.SubSteps = 100;
        StepAll(m);
        const TObj& o = m.Scene.Objs(1);
        VERIFY(std::fabs(o.V.Y - 25.8271) < 1e-12);
        // Gravity acts on Z alone, so V.Y is unchanged while V.Z loses g times one tick. The small
        // tolerance leaves room for rounding over the sub-steps.
        VERIFY(std::fabs(o.V.Z - (40.8271 - 9.8 * BaseDt)) < 1e-12);
        // Moving with NewV's 25 instead would be off by 0.8271 * BaseDt, far more than the
        // tolerance.
        VERIFY(std::fabs(o.Pos.Y - (-100 + 25.8271 * BaseDt)) < 1e-9);
    }
};

CORE_TEST_MAIN(ExperimentsTest, TEST(slotsAfterBuilding), DATA_TEST(bodyValues),
               TEST(angledThrowMovesWithV))
