/*
 * Checks two pure conversions against tables: a time in seconds to the clock's text, and a body's
 * position to its place and size on the drawing surface. Both tables concentrate on halves that
 * round to even, on the limits of the accepted range and on values that are not finite, where a
 * fixed fallback is expected in place of a number.
 */
#include "support/CoreTest.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/model/BodyRecord.h"
#include "core/model/Tuning.h"
#include "core/text/ClockText.h"

using namespace kinemor;

class ClockProjectionTest {
  public:
    void clockText_data() {
        AddColumn<double>("time");
        AddColumn<std::string>("text");
        NewRow("zero") << 0.0 << " 00:00:00";
        NewRow("one tick") << BaseDt << " 00:00:08";
        // The last field counts hundredths of a second and carries at 60 into the middle one,
        // which carries at 60 into the first: 1 s is 100 hundredths, 1 * 60 + 40.
        NewRow("one second") << 1.0 << " 00:01:40";
        NewRow("36 s") << 36.0 << " 01:00:00";
        NewRow("360 s") << 360.0 << " 10:00:00";
        NewRow("three hour digits") << 3600.0 << " 100:00:00";
        NewRow("one tick back") << -BaseDt << "-00:00:08";
        // The sign comes from the time itself, not from the rounded count, so a negative time that
        // rounds to 0 keeps its minus.
        NewRow("negative rounding to zero") << -0.001 << "-00:00:00";
        NewRow("an eighth: half to even") << 0.125 << " 00:00:12";
        NewRow("three eighths: half to even") << 0.375 << " 00:00:38";
        // 3.0e7 s is 3.0e9 hundredths, too many for a signed 32-bit int: 833333 * 3600 + 20 * 60.
        NewRow("past 32-bit hundredths") << 3.0e7 << " 833333:20:00";
        NewRow("huge") << 1e300 << " --:--:--";
        NewRow("infinite") << std::numeric_limits<double>::infinity() << " --:--:--";
        NewRow("minus infinite") << -std::numeric_limits<double>::infinity() << "---:--:--";
        NewRow("not a number") << std::numeric_limits<double>::quiet_NaN() << " --:--:--";
    }
    void clockText() {
        FETCH(double, time);
        FETCH(std::string, text);
        COMPARE(ClockText(time), text);
    }

    void project_data() {
        AddColumn<double>("x");
        AddColumn<double>("y");
        AddColumn<double>("z");
        AddColumn<int>("base");
        AddColumn<int>("curW");
        AddColumn<int>("scrX");
        AddColumn<int>("scrY");
        NewRow("origin") << 0.0 << 0.0 << 0.0 << 20 << 20 << 169 << 167;
        // The size grows by a tenth of x: 20 + 100 / 10 = 30. The centre moves left by about 0.87
        // x and down by x / 2: from 177 to 227, less half the size, gives 212.
        NewRow("x 100") << 100.0 << 0.0 << 0.0 << 20 << 30 << 77 << 212;
        NewRow("x 5: 20.5 to even") << 5.0 << 0.0 << 0.0 << 20 << 20 << 165 << 170;
        NewRow("x 15: 21.5 to even") << 15.0 << 0.0 << 0.0 << 20 << 22 << 155 << 173;
        NewRow("x 400 projected") << 400.0 << 0.0 << 0.0 << 20 << 60 << -198 << 347;
        NewRow("x above 400") << 400.5 << 0.0 << 0.0 << 20 << 20 << -300 << -300;
        // Both limits, -300 and 400, are still projected. Here the size is 20 - 30 = -10, so a
        // negative width is a valid result.
        NewRow("x -300 projected") << -300.0 << 0.0 << 0.0 << 20 << -10 << 444 << 32;
        // Outside the limits the body keeps its base size and is put at -300, -300, as it is for a
        // coordinate that is huge or not a number.
        NewRow("x below -300") << -300.5 << 0.0 << 0.0 << 20 << 20 << -300 << -300;
        NewRow("z up") << 0.0 << 0.0 << 10.0 << 20 << 20 << 169 << 157;
        NewRow("y right") << 0.0 << 10.0 << 0.0 << 20 << 20 << 179 << 167;
        NewRow("x 2") << 2.0 << 0.0 << 0.0 << 20 << 20 << 167 << 168;
        NewRow("y huge") << 0.0 << 1e300 << 0.0 << 20 << 20 << -300 << -300;
        NewRow("z not a number") << 0.0 << 0.0 << std::numeric_limits<double>::quiet_NaN() << 20
                                 << 20 << -300 << -300;
        NewRow("x not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0 << 0.0 << 20
                                 << 20 << -300 << -300;
        NewRow("x infinite") << std::numeric_limits<double>::infinity() << 0.0 << 0.0 << 20 << 20
                             << -300 << -300;
    }
    void project() {
        FETCH(double, x);
        FETCH(double, y);
        FETCH(double, z);
        FETCH(int, base);
        FETCH(int, curW);
        FETCH(int, scrX);
        FETCH(int, scrY);
        TObj o;
        o.BaseW = o.BaseH = base;
        o.Pos = {x, y, z};
        o.Project(359, 354);
        COMPARE(o.CurW, curW);
        COMPARE(o.CurH, curW);
        COMPARE(o.ScrX, scrX);
        COMPARE(o.ScrY, scrY);
        // Projecting again gives the same; KeepScreen records the place.
        o.Project(359, 354);
        COMPARE(o.ScrX, scrX);
        o.KeepScreen();
        COMPARE(o.OldScrX, scrX);
        COMPARE(o.OldScrY, scrY);
    }
};

CORE_TEST_MAIN(ClockProjectionTest, DATA_TEST(clockText), DATA_TEST(project))
