#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>

#include "support/Scripted.h"

class PacingTest : public QObject {
    Q_OBJECT
private slots:
    void nextInterval_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("subStepsBefore");
        QTest::addColumn<int>("subStepsAfter");
        QTest::addColumn<double>("wait");
        QTest::newRow("fast tick") << 1000 << 1030 << 100 << 110 << 50.0;
        QTest::newRow("just under budget") << 1000 << 1079 << 100 << 110 << 1.0;
        QTest::newRow("exactly the budget") << 1000 << 1080 << 100 << 90 << 0.0;
        QTest::newRow("slow tick") << 1000 << 1120 << 100 << 90 << 1.0;
        QTest::newRow("slow from 10 hits the floor") << 0 << 200 << 10 << 5 << 1.0;
        QTest::newRow("slow at the floor stays") << 0 << 200 << 5 << 5 << 1.0;
        QTest::newRow("fast from the floor") << 0 << 10 << 5 << 15 << 70.0;
        QTest::newRow("across midnight") << 86399990 << 20 << 100 << 110 << 50.0;
        QTest::newRow("slow across midnight") << 86399990 << 200 << 100 << 90 << 1.0;
    }
    void nextInterval() {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, subStepsBefore);
        QFETCH(int, subStepsAfter);
        QFETCH(double, wait);
        TTempo tempo;
        tempo.StartMs = start;
        tempo.EndMs = end;
        int subSteps = subStepsBefore;
        QCOMPARE(tempo.NextInterval(subSteps), wait);
        QCOMPARE(subSteps, subStepsAfter);
    }

    void slowTicksWalkDownToTheFloor() {
        TTempo tempo;
        tempo.EndMs = 500;
        int subSteps = 100;
        QList<int> seen;
        for (int k = 0; k < 12; ++k) {
            tempo.NextInterval(subSteps);
            seen << subSteps;
        }
        QCOMPARE(seen, (QList<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 5, 5, 5}));
    }

    void rateStaysWithinBounds() {
        TTempo tempo;
        tempo.Init();
        QCOMPARE(tempo.Rate, 1);
        QCOMPARE(std::bit_cast<std::uint64_t>(tempo.Dt), std::bit_cast<std::uint64_t>(0.08));
        QVERIFY(!tempo.Stopped);
        tempo.Slower();
        QCOMPARE(tempo.Rate, 1);
        for (int k = 0; k < 10; ++k) tempo.Faster();
        QCOMPARE(tempo.Rate, 9);
        tempo.Slower();
        QCOMPARE(tempo.Rate, 8);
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
        QCOMPARE(m.Nature.Time, 0.0);
        QCOMPARE(m.Scene.Objs(1).Pos.Z, 0.0);
        QCOMPARE(m.SubSteps, 100);
        QCOMPARE(t.Host.Draws, 0);
        QVERIFY(timer.Enabled);
        QCOMPARE(timer.Interval, 37);
    }

    void tickAdvancesClockAndPaces_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("dt");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<double>("time");
        QTest::newRow("rate 3 forward") << 3 << BaseDt << 1 << 0.24;
        QTest::newRow("rate 1 backward") << 1 << -BaseDt << 2 << -0.16;
    }
    void tickAdvancesClockAndPaces() {
        QFETCH(int, rate);
        QFETCH(double, dt);
        QFETCH(int, ticks);
        QFETCH(double, time);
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
        QVERIFY(std::fabs(m.Nature.Time - time) < 1e-12);
        QCOMPARE(t.Host.Draws, ticks);
        QCOMPARE(m.SubSteps, 100 + 10 * ticks);
        QCOMPARE(timer.Interval, 50);
        QVERIFY(timer.Enabled);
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
        QCOMPARE(timer.Interval, 0);
        QVERIFY(timer.Enabled);
        QCOMPARE(m.SubSteps, 90);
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
        QVERIFY(host.SawDisabled);
        QVERIFY(!timer.Enabled);
    }
};

QTEST_APPLESS_MAIN(PacingTest)
#include "test_pacing.moc"
