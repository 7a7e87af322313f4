#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <algorithm>

#include "support/StartedProgram.h"

using namespace kinemor;

namespace {

// The program after start-up, the notice dismissed; the run advances by Ticks, each one
// what a firing of the play timer does.
struct Running : StartedProgram {
    TMain* w = main;
    QPushButton* button(const char* name) {
        return w->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    bool playEnabled() {
        const bool forward = button("Play_")->isEnabled();
        if (forward != button("_Play")->isEnabled()) qFatal("play buttons disagree");
        return forward;
    }
    QTimer* timer() { return PlayTimer(); }
    QString steping() { return w->findChild<QLineEdit*>("Steping")->text(); }
    QString clockText() { return w->findChild<QLineEdit*>("MaskTime")->text(); }
    QList<QAction*> experimentItems() {
        QMenu* menu = w->findChild<QMenu*>("N16");
        return menu->actions();
    }
    void loadExperiment(int slot) {
        emit w->findChild<QMenu*>("N16")->aboutToShow();
        experimentItems()[slot - 1]->trigger();
    }
};

} // namespace

class TransportTest : public QObject {
    Q_OBJECT
  private slots:
    void playButtonStates() {
        Running r;
        QVERIFY(r.playEnabled());
        r.click("Play_");
        QVERIFY(!r.playEnabled());
        QVERIFY(!r.m().Tempo.Stopped);
        QVERIFY(r.timer()->isActive());
        r.click("Pause");
        QVERIFY(r.m().Tempo.Stopped);
        QVERIFY(r.playEnabled());
        r.click("Pause");
        QVERIFY(!r.m().Tempo.Stopped);
        QVERIFY(!r.playEnabled());
        r.click("Stop");
        QVERIFY(r.m().Tempo.Stopped);
        QVERIFY(r.playEnabled());
        r.click("_Play");
        QVERIFY(!r.playEnabled());
        QCOMPARE(r.m().Tempo.Dt, -BaseDt);
    }

    void pauseTwiceRightAfterStartUp() {
        Running r;
        r.click("Pause");
        QVERIFY(r.m().Tempo.Stopped);
        QVERIFY(r.playEnabled());
        r.click("Pause");
        QVERIFY(!r.m().Tempo.Stopped);
        QVERIFY(!r.playEnabled());
        // The timer was never started, so nothing moves: what the event loop has pending
        // starts no tick either.
        QVERIFY(!r.timer()->isActive());
        const double z = r.m().Scene.Objs(1).Pos.Z;
        QCoreApplication::processEvents();
        QVERIFY(!r.timer()->isActive());
        QCOMPARE(r.m().Scene.Objs(1).Pos.Z, z);
        r.click("Stop");
        QVERIFY(r.playEnabled());
    }

    void backwardPauseForwardGoesOnBackward() {
        Running r;
        r.click("_Play");
        r.Ticks(3);
        r.click("Pause");
        const double time = r.m().Nature.Time;
        QVERIFY(time < 0);
        r.click("Play_");
        // A new snapshot is taken at the press, with the paused clock.
        QCOMPARE(r.m().Menuu.Saves[0].Nature.Time, time);
        QCOMPARE(r.m().Tempo.Dt, -BaseDt);
        r.Ticks(3);
        QVERIFY(r.m().Nature.Time < time);
    }

    // The buttons reach the core's rules (their cases are the core's own table) and the screen
    // shows the outcome: one road through every case, the speed display and the play buttons
    // checked after each press.
    void wiring_data() {
        QTest::addColumn<QStringList>("presses"); // a button, and the speed after it
        QTest::addColumn<QList<int>>("rates");
        QStringList presses;
        QList<int> rates;
        const auto press = [&](const char* button, int times, int firstRate, int step) {
            for (int k = 0; k < times; ++k) {
                presses << QString::fromLatin1(button);
                rates << std::clamp(firstRate + k * step, 1, 9);
            }
        };
        press("Step_", 2, 2, +1); // before the first run
        press("Stop", 1, 3, 0);
        press("Step_", 7, 4, +1); // while halted, up to 9 and no further
        press("_Step", 9, 8, -1); // while halted, down to 1 and no further
        press("Play_", 1, 1, 0);
        press("Step_", 4, 2, +1); // during a forward run: faster
        press("_Step", 5, 4, -1); // slower, down to 1
        press("Pause", 1, 1, 0);
        press("Pause", 1, 1, 0);
        press("Stop", 1, 1, 0);
        press("_Play", 1, 1, 0);
        press("_Step", 4, 2, +1); // during a backward run: faster
        press("Step_", 5, 4, -1); // slower, down to 1
        QTest::newRow("every button in every case") << presses << rates;
    }
    void wiring() {
        QFETCH(QStringList, presses);
        QFETCH(QList<int>, rates);
        Running r;
        for (int i = 0; i < presses.size(); ++i) {
            r.click(qPrintable(presses[i]));
            const QString at = QString::number(i) + QStringLiteral(": ") + presses[i];
            QVERIFY2(r.m().Tempo.Rate == rates[i], qPrintable(at));
            QVERIFY2(r.steping() == QString::number(rates[i]), qPrintable(at));
            QVERIFY2(r.playEnabled() == r.m().PlayEnabled, qPrintable(at));
        }
    }

    void backwardSpeedUpThenSlowDown() {
        Running r;
        r.click("_Play");
        r.click("_Step");
        r.click("_Step");
        QCOMPARE(r.m().Tempo.Rate, 3);
        r.click("Step_");
        QCOMPARE(r.m().Tempo.Rate, 2);
    }

    void stopDuringBackwardRunRestoresSnapshot() {
        Running r;
        const Vec3 start = r.m().Scene.Objs(1).Pos;
        r.click("_Play");
        r.Ticks(4);
        QVERIFY(r.m().Nature.Time < 0);
        r.click("Stop");
        QCOMPARE(r.m().Nature.Time, 0.0);
        QCOMPARE(r.clockText(), QStringLiteral(" 00:00:00"));
        QCOMPARE(r.m().Scene.Objs(1).Pos.Z, start.Z);
        QCOMPARE(r.m().Tempo.Dt, BaseDt);
        // The timer goes on firing while halted, and its ticks change nothing; the next
        // forward play runs forward.
        QVERIFY(r.timer()->isActive());
        r.Ticks(2);
        QCOMPARE(r.m().Nature.Time, 0.0);
        QCOMPARE(r.m().Scene.Objs(1).Pos.Z, start.Z);
        r.click("Play_");
        r.Ticks(4);
        QVERIFY(r.m().Nature.Time > 0);
    }

    void escapePressesStop() {
        Running r;
        r.w->show();
        QApplication::setActiveWindow(r.w);
        QVERIFY(QTest::qWaitForWindowActive(r.w));
        r.click("Play_");
        QTest::keyClick(r.w, Qt::Key_Escape);
        QVERIFY(r.m().Tempo.Stopped);
        QVERIFY(r.playEnabled());
        // A disabled window refuses the key.
        r.click("Play_");
        r.w->setEnabled(false);
        QTest::keyClick(r.w, Qt::Key_Escape);
        QVERIFY(!r.m().Tempo.Stopped);
        r.w->hide();
    }

    void experimentsMenuFollowsTheSlots() {
        Running r;
        emit r.w->findChild<QMenu*>("N16")->aboutToShow();
        const QList<QAction*> items = r.experimentItems();
        QCOMPARE(items.size(), 10);
        for (int i = 0; i < 6; ++i) {
            QVERIFY(items[i]->isEnabled());
            QCOMPARE(items[i]->text(), QString::fromStdString(r.m().Menuu.Titles[i]));
        }
        QCOMPARE(items[2]->text(), QStringLiteral("- Движение тела брошенного вертикально вверх"));
        for (int i = 6; i < 10; ++i) {
            QVERIFY(!items[i]->isEnabled());
            QCOMPARE(items[i]->text(), QStringLiteral("- Пусто -"));
        }
    }

    void experimentOpensOnItsBody_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("current");
        QTest::newRow("orbit in YZ") << 1 << 2;
        QTest::newRow("angled throw") << 2 << 1;
        QTest::newRow("pair in XZ") << 6 << 1;
    }
    void experimentOpensOnItsBody() {
        QFETCH(int, slot);
        QFETCH(int, current);
        Running r;
        r.loadExperiment(slot);
        QCOMPARE(r.m().Scene.Current, current);
        QComboBox* selector = r.w->findChild<QComboBox*>("ComboBox1");
        QCOMPARE(selector->currentIndex(), current);
        QCOMPARE(selector->currentText(), QStringLiteral("Объект %1").arg(current));
        QCOMPARE(r.m().Menuu.Cur, 0);
        QCOMPARE(r.m().Menuu.Saves[0].Item.Count, r.m().Menuu.Saves[slot].Item.Count);
    }

    // The angled throw shows the speed it was stored with until the first sub-step.
    void angledThrowShowsItsStoredSpeed() {
        Running r;
        r.loadExperiment(2);
        QCOMPARE(r.w->findChild<QLineEdit*>("Editt3")->text(), QStringLiteral("   47.1699"));
        r.click("Play_");
        r.Ticks(3);
        r.click("Pause");
        QVERIFY(r.w->findChild<QLineEdit*>("Editt3")->text() != QStringLiteral("   47.1699"));
        QVERIFY(r.m().Scene.Objs(1).Pos.Y > -100);
    }

    void nextBodyAfterAnExperimentContinuesItsNumbering() {
        Running r;
        r.loadExperiment(4);
        r.w->N12Click();
        QCOMPARE(QString::fromStdString(r.m().Scene.Objs(3).Name), QStringLiteral("Объект 3"));
    }

    // The pupil's road: load the vertical throw, run it, watch it rise, stop.
    void verticalThrowRunsAndStops() {
        Running r;
        r.w->N12Click();
        r.loadExperiment(3);
        QCOMPARE(r.m().Scene.Count, 1);
        r.click("Play_");
        r.Ticks(12);
        const double z = r.m().Scene.Objs(1).Pos.Z;
        QVERIFY(r.m().Nature.Time > 0);
        QVERIFY(z > 0);
        QVERIFY(r.clockText() != QStringLiteral(" 00:00:00"));
        QVERIFY(r.m().Scene.Objs(1).V.Z < 40.8271);
        r.click("Stop");
        // Back at the experiment's start, not at the scene before it.
        QCOMPARE(r.m().Scene.Count, 1);
        QCOMPARE(r.m().Scene.Objs(1).Pos.Z, 0.0);
        QCOMPARE(r.m().Scene.Objs(1).V.Z, 40.8271);
        QCOMPARE(r.m().Nature.Time, 0.0);
        const int subSteps = r.m().SubSteps;
        QVERIFY(r.timer()->isActive());
        r.Ticks(2);
        QCOMPARE(r.m().Scene.Objs(1).Pos.Z, 0.0);
        QCOMPARE(r.m().SubSteps, subSteps);
    }

    void loadingWhileRunningGoesOn() {
        Running r;
        r.click("Play_");
        r.Ticks(4);
        r.loadExperiment(3);
        QCOMPARE(r.m().Nature.Time, 0.0);
        QVERIFY(!r.m().Tempo.Stopped);
        QVERIFY(r.timer()->isActive());
        QVERIFY(!r.playEnabled());
        r.Ticks(4);
        QVERIFY(r.m().Nature.Time > 0);
        QVERIFY(r.m().Scene.Objs(1).Pos.Z > 0);
    }
};

KINEMOR_APP_TEST_MAIN(TransportTest)
#include "test_transport.moc"
