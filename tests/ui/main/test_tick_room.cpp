// The room a tick leaves a screen reader: while "Озвучивать опыт" is checked or an assistive
// client listens, what the accessibility bus delivers during a tick (queued calls on the main
// thread) is answered before the tick ends, and a command given that way ends the tick with
// its outcome shown; otherwise the questions wait for the tick's end, as the pacing has it.
#include <QAccessible>
#include <QAction>
#include <QtTest>
#include <functional>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "support/AppTest.h"
#include "support/StartedProgram.h"
#include "ui/display/SurfaceView.h"

using namespace kinemor;

namespace {

void SetClientListening(bool on) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

// Ten bodies at speed 9, running, the play timer off: the test runs each tick itself, so that
// whatever is answered before the tick handler returns was answered inside the tick.
struct CrowdedRun : StartedProgram {
    CrowdedRun() {
        for (int k = 0; k < 10; ++k)
            main->N12Click();
        for (int k = 0; k < 8; ++k)
            Find(QStringLiteral("Step_"))->click();
        Find(QStringLiteral("Play_"))->click();
        PlayTimer()->stop();
    }
    ~CrowdedRun() { SetClientListening(false); }
    QTimer* PlayTimer() { return main->findChild<QTimer*>(QStringLiteral("Play_On_Timer")); }
    void Narrate(bool on) { main->findChild<QAction*>(QStringLiteral("N31"))->setChecked(on); }
    // Posts work as the accessibility bus delivers a call, then runs one tick; true when the
    // work ran before the tick handler returned.
    bool AnsweredInsideATick(const std::function<void()>& work) {
        bool returned = false;
        bool inside = false;
        bool ran = false;
        QMetaObject::invokeMethod(
            main,
            [&] {
                inside = !returned;
                ran = true;
                work();
            },
            Qt::QueuedConnection);
        main->Play_On_TimerTimer();
        returned = true;
        if (!ran) QCoreApplication::processEvents();
        return ran && inside;
    }
    QAccessibleInterface* Face(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget);
    }
};

} // namespace

class TickRoomTest : public QObject {
    Q_OBJECT
  private slots:
    void questionInsideTheTick_data() {
        QTest::addColumn<bool>("narration");
        QTest::addColumn<bool>("client");
        QTest::addColumn<bool>("inside");
        QTest::newRow("neither: at the tick's end") << false << false << false;
        QTest::newRow("the narration on") << true << false << true;
        QTest::newRow("a screen reader listening") << false << true << true;
        QTest::newRow("both") << true << true << true;
    }
    void questionInsideTheTick() {
        QFETCH(bool, narration);
        QFETCH(bool, client);
        QFETCH(bool, inside);
        CrowdedRun p;
        p.Narrate(narration);
        SetClientListening(client);
        QString said;
        QVERIFY(p.main->findChild<SurfaceView*>() != nullptr);
        const bool answered = p.AnsweredInsideATick([&] {
            said = p.Face(p.main->findChild<SurfaceView*>())->text(QAccessible::Description);
        });
        QCOMPARE(answered, inside);
        QCOMPARE(said, QStringLiteral("Идёт опыт"));
        // The tick still ran to its end and paced the next one.
        QVERIFY(p.PlayTimer()->isActive());
        QVERIFY(p.m().Nature.Time > 0);
        QVERIFY(RecordedErrors().isEmpty());
    }

    // A button pressed inside a tick (the press an accessibility client asks for is a click
    // on a short timer, which the room runs like any event): the tick ends there, the
    // command's outcome stands, and the surface shows the bodies where the model has them.
    void commandInsideTheTick_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("halted");
        QTest::addColumn<int>("rate");
        QTest::newRow("pause") << QStringLiteral("Pause") << true << 9;
        QTest::newRow("stop") << QStringLiteral("Stop") << true << 9;
        QTest::newRow("slower") << QStringLiteral("_Step") << false << 8;
    }
    void commandInsideTheTick() {
        QFETCH(QString, button);
        QFETCH(bool, halted);
        QFETCH(int, rate);
        CrowdedRun p;
        p.Narrate(true);
        const double before = p.m().Nature.Time;
        const int subSteps = p.m().SubSteps;
        QVERIFY(p.AnsweredInsideATick([&] { p.Find(button)->click(); }));
        QCOMPARE(p.m().Tempo.Stopped, halted);
        QCOMPARE(p.m().Tempo.Rate, rate);
        QCOMPARE(p.PlayTimer()->isActive(), !halted);
        // A cut tick leaves the pacing where it was.
        QCOMPARE(p.m().SubSteps, subSteps);
        if (button == QStringLiteral("Stop")) {
            QCOMPARE(p.m().Nature.Time, 0.0);
        } else {
            // Part of the tick's sub-steps, the clock with them.
            QVERIFY(p.m().Nature.Time > before);
            QVERIFY(p.m().Nature.Time < before + 9 * BaseDt);
        }
        const QImage shown = p.main->Surface().copy();
        p.main->DrawScene();
        QCOMPARE(shown, p.main->Surface());
        QVERIFY(RecordedErrors().isEmpty());
    }

    // The play timer firing inside a tick's room starts no tick within it.
    void noTickInsideATick() {
        CrowdedRun p;
        p.Narrate(true);
        const double before = p.m().Nature.Time;
        QVERIFY(p.AnsweredInsideATick([&] { p.main->Play_On_TimerTimer(); }));
        QCOMPARE(p.m().Nature.Time, 9 * BaseDt + before);
    }
};

KINEMOR_APP_TEST_MAIN(TickRoomTest)
#include "test_tick_room.moc"
