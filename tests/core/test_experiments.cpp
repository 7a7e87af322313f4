#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>

#include "support/Scripted.h"

Q_DECLARE_METATYPE(Vec3)

namespace {

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

struct Built {
    TestModel t;
    Built() {
        t->Nature.Init();
        t->Scene.Init();
        t->Menuu.Init(*t);
    }
};

const char* Titles[] = {
    "- Движение тела по орбите в плоскости YZ",
    "- Движение тела брошенного под углом к горизонту",
    "- Движение тела брошенного вертикально вверх",
    "- Движение двух тел по круговой траектории в плоскости YZ",
    "- Движение тела по орбите в плоскости XZ",
    "- Движение двух тел по круговой траектории в плоскости XZ",
};

} // namespace

class ExperimentsTest : public QObject {
    Q_OBJECT
private slots:
    void slotsAfterBuilding() {
        Built b;
        const TMenuu& menuu = b.t->Menuu;
        QCOMPARE(menuu.Cur, 0);
        QCOMPARE(menuu.Count, 10);
        const int bodies[] = {2, 1, 1, 2, 2, 2};
        const double g[] = {0, 9.8, 9.8, 0, 0, 0};
        for (int k = 1; k <= 6; ++k) {
            const TSaves& slot = menuu.Saves[k];
            QVERIFY(menuu.Used[k - 1]);
            QCOMPARE(QString::fromStdString(menuu.Titles[k - 1]), QString::fromUtf8(Titles[k - 1]));
            QCOMPARE(slot.Item.Count, bodies[k - 1]);
            QCOMPARE(slot.Item.Current, bodies[k - 1]);
            QCOMPARE(slot.Counter, bodies[k - 1]);
            QCOMPARE(Bits(slot.Nature.g), Bits(g[k - 1]));
            QCOMPARE(Bits(slot.Nature.gVec.Z), Bits(-9.807));
            QCOMPARE(slot.Nature.Time, 0.0);
            QCOMPARE(QString::fromStdString(slot.Nature.Name), QStringLiteral("Окружающая среда"));
            for (int n = 1; n <= slot.Item.Count; ++n) {
                QCOMPARE(QString::fromStdString(slot.Item.Objs(n).Name),
                         QStringLiteral("Объект %1").arg(n));
                QCOMPARE(slot.Item.Objs(n).Charge, 0.0);
            }
        }
        for (int k = 7; k <= 10; ++k) {
            QVERIFY(!menuu.Used[k - 1]);
            QVERIFY(menuu.Titles[k - 1].empty());
            QCOMPARE(menuu.Saves[k].Item.Count, 0);
            QCOMPARE(menuu.Saves[k].Counter, 0);
        }
        QCOMPARE(menuu.Saves[0].Counter, 0);
        // Every entry the builds appended has gone again.
        QCOMPARE(b.t.Host.Entries, std::vector<std::string>{"Окружающая среда"});
        QCOMPARE(b.t->Scene.Count, 0);
    }

    void bodyValues_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("body");
        QTest::addColumn<double>("mass");
        QTest::addColumn<Vec3>("pos");
        QTest::addColumn<Vec3>("v");
        QTest::addColumn<Vec3>("newV");
        QTest::addColumn<double>("speed");
        const double heavy = std::bit_cast<double>(std::uint64_t{0x4480F0CF064DD58E});
        QTest::newRow("1.1") << 1 << 1 << 9.99999e20 << Vec3{0, 0, 0.01} << Vec3{} << Vec3{} << 0.0;
        QTest::newRow("1.2") << 1 << 2 << 10.0 << Vec3{0, 0, 100.01} << Vec3{0, 25.8271, 0}
                             << Vec3{0, 25.8271, 0} << 25.8271;
        QTest::newRow("2.1") << 2 << 1 << 10.0 << Vec3{0, -100, 0} << Vec3{0, 25.8271, 40.8271}
                             << Vec3{0, 25, 40} << std::sqrt(2225.0);
        QTest::newRow("3.1") << 3 << 1 << 10.0 << Vec3{0, 0, 0} << Vec3{0, 0, 40.8271}
                             << Vec3{0, 0, 40.8271} << 40.8271;
        QTest::newRow("4.1") << 4 << 1 << heavy << Vec3{0, 100, 0} << Vec3{0, 0, 14.435}
                             << Vec3{0, 0, 14.435} << 14.435;
        QTest::newRow("4.2") << 4 << 2 << heavy << Vec3{0, -100, 0} << Vec3{0, 0, -14.435}
                             << Vec3{0, 0, -14.435} << 14.435;
        QTest::newRow("5.1") << 5 << 1 << 9.99999e20 << Vec3{0, 0, 0.01} << Vec3{} << Vec3{} << 0.0;
        QTest::newRow("5.2") << 5 << 2 << 10.0 << Vec3{0, 0, 100.01} << Vec3{25.8271, 0, 0}
                             << Vec3{25.8271, 0, 0} << 25.8271;
        QTest::newRow("6.1") << 6 << 1 << heavy << Vec3{100, 0, 0} << Vec3{0, 0, 14.435}
                             << Vec3{0, 0, 14.435} << 14.435;
        QTest::newRow("6.2") << 6 << 2 << heavy << Vec3{-100, 0, 0} << Vec3{0, 0, -14.435}
                             << Vec3{0, 0, -14.435} << 14.435;
    }
    void bodyValues() {
        QFETCH(int, slot);
        QFETCH(int, body);
        QFETCH(double, mass);
        QFETCH(Vec3, pos);
        QFETCH(Vec3, v);
        QFETCH(Vec3, newV);
        QFETCH(double, speed);
        Built b;
        const TObj& o = b.t->Menuu.Saves[slot].Item.Objs(body);
        auto same = [](const Vec3& a, const Vec3& e) {
            return Bits(a.X) == Bits(e.X) && Bits(a.Y) == Bits(e.Y) && Bits(a.Z) == Bits(e.Z);
        };
        QCOMPARE(Bits(o.Mass), Bits(mass));
        QVERIFY(same(o.Pos, pos));
        QVERIFY(same(o.V, v));
        QVERIFY(same(o.NewV, newV));
        QCOMPARE(Bits(o.Speed), Bits(speed));
        // The slot holds the places of the first drawing after a load.
        TObj p = o;
        p.Project(SurfaceWidth, SurfaceHeight);
        QCOMPARE(o.ScrX, p.ScrX);
        QCOMPARE(o.ScrY, p.ScrY);
        QCOMPARE(o.CurW, p.CurW);
    }

    // The angled throw shows the speed of (0, 25, 40) but moves with V.
    void angledThrowMovesWithV() {
        Built b;
        Model& m = *b.t;
        m.Scene = m.Menuu.Saves[2].Item;
        m.Nature = m.Menuu.Saves[2].Nature;
        m.Tempo.Init();
        m.SubSteps = 100;
        m.Tempo.StepAll(m);
        const TObj& o = m.Scene.Objs(1);
        QVERIFY(std::fabs(o.V.Y - 25.8271) < 1e-12);
        QVERIFY(std::fabs(o.V.Z - (40.8271 - 9.8 * BaseDt)) < 1e-12);
        QVERIFY(std::fabs(o.Pos.Y - (-100 + 25.8271 * BaseDt)) < 1e-9);
    }
};

QTEST_APPLESS_MAIN(ExperimentsTest)
#include "test_experiments.moc"
