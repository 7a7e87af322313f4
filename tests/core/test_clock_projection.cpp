#include <QtTest>

#include <cmath>
#include <limits>

#include "core/text/ClockText.h"
#include "core/model/BodyRecord.h"

class ClockProjectionTest : public QObject {
    Q_OBJECT
private slots:
    void clockText_data() {
        QTest::addColumn<double>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << " 00:00:00";
        QTest::newRow("one tick") << 0.08 << " 00:00:08";
        QTest::newRow("one second") << 1.0 << " 00:01:40";
        QTest::newRow("36 s") << 36.0 << " 01:00:00";
        QTest::newRow("360 s") << 360.0 << " 10:00:00";
        QTest::newRow("three hour digits") << 3600.0 << " 100:00:00";
        QTest::newRow("one tick back") << -0.08 << "-00:00:08";
        QTest::newRow("negative rounding to zero") << -0.001 << "-00:00:00";
        QTest::newRow("an eighth: half to even") << 0.125 << " 00:00:12";
        QTest::newRow("three eighths: half to even") << 0.375 << " 00:00:38";
        QTest::newRow("past 32-bit hundredths") << 3.0e7 << " 833333:20:00";
        QTest::newRow("huge") << 1e300 << " --:--:--";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << " --:--:--";
        QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity() << "---:--:--";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << " --:--:--";
    }
    void clockText() {
        QFETCH(double, time);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(ClockText(time)), text);
    }

    void project_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("curW");
        QTest::addColumn<int>("scrX");
        QTest::addColumn<int>("scrY");
        QTest::newRow("origin") << 0.0 << 0.0 << 0.0 << 20 << 20 << 169 << 167;
        QTest::newRow("x 100") << 100.0 << 0.0 << 0.0 << 20 << 30 << 77 << 212;
        QTest::newRow("x 5: 20.5 to even") << 5.0 << 0.0 << 0.0 << 20 << 20 << 165 << 170;
        QTest::newRow("x 15: 21.5 to even") << 15.0 << 0.0 << 0.0 << 20 << 22 << 155 << 173;
        QTest::newRow("x 400 projected") << 400.0 << 0.0 << 0.0 << 20 << 60 << -198 << 347;
        QTest::newRow("x above 400") << 400.5 << 0.0 << 0.0 << 20 << 20 << -300 << -300;
        QTest::newRow("x -300 projected") << -300.0 << 0.0 << 0.0 << 20 << -10 << 444 << 32;
        QTest::newRow("x below -300") << -300.5 << 0.0 << 0.0 << 20 << 20 << -300 << -300;
        QTest::newRow("z up") << 0.0 << 0.0 << 10.0 << 20 << 20 << 169 << 157;
        QTest::newRow("y right") << 0.0 << 10.0 << 0.0 << 20 << 20 << 179 << 167;
        QTest::newRow("x 2") << 2.0 << 0.0 << 0.0 << 20 << 20 << 167 << 168;
        QTest::newRow("y huge") << 0.0 << 1e300 << 0.0 << 20 << 20 << -300 << -300;
        QTest::newRow("z not a number")
            << 0.0 << 0.0 << std::numeric_limits<double>::quiet_NaN() << 20 << 20 << -300 << -300;
        QTest::newRow("x not a number")
            << std::numeric_limits<double>::quiet_NaN() << 0.0 << 0.0 << 20 << 20 << -300 << -300;
        QTest::newRow("x infinite")
            << std::numeric_limits<double>::infinity() << 0.0 << 0.0 << 20 << 20 << -300 << -300;
    }
    void project() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(int, base);
        QFETCH(int, curW);
        QFETCH(int, scrX);
        QFETCH(int, scrY);
        TObj o;
        o.BaseW = o.BaseH = base;
        o.Pos = {x, y, z};
        o.Project(359, 354);
        QCOMPARE(o.CurW, curW);
        QCOMPARE(o.CurH, curW);
        QCOMPARE(o.ScrX, scrX);
        QCOMPARE(o.ScrY, scrY);
        // Projecting again gives the same; KeepScreen records the place.
        o.Project(359, 354);
        QCOMPARE(o.ScrX, scrX);
        o.KeepScreen();
        QCOMPARE(o.OldScrX, scrX);
        QCOMPARE(o.OldScrY, scrY);
    }
};

QTEST_APPLESS_MAIN(ClockProjectionTest)
#include "test_clock_projection.moc"
