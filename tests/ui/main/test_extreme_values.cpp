// Values at the ends of the 64-bit range typed into the running program: runs forward and
// backward, stops and experiment loads must go on without a crash or an error box, leave the
// grid intact under the sprites, and show every value as a readable text.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <bit>
#include <cstdint>
#include <limits>

#include "core/text/NumberText.h"
#include "support/AppTest.h"
#include "support/DoubleBits.h"
#include "support/Scripted.h"
#include "support/StartedProgram.h"
#include "ui/about/StartupNotice.h"
#include "ui/display/Surface.h"
#include "ui/main/MainWindow.h"
#include "ui/panel/PropertyPanel.h"
#include "ui/panel/VectorEditor.h"

using namespace kinemor;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Largest = std::numeric_limits<double>::max();

// A digit string, as a user has to type a number of this size: the fields take no exponent.
QString Digits(const char* leading, int zeros) {
    return QString::fromLatin1(leading) + QString(zeros, u'0');
}

// The program after start-up with the notice dismissed, and a second body at the origin.
struct Program : StartedProgram {
    Program() : StartedProgram(FirstBodyAt40_20_10()) {
        main->N12Click();
        Choose(1);
        RecordedErrors().clear();
    }

    // Every tick runs, whether the timer is on or not.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            main->Play_On_TimerTimer();
    }

    // The value the panel's field in `row` shows for the entry Current names.
    double Shown(int row) {
        const Model& model = m();
        if (model.Scene.Current == 0) {
            const double values[] = {model.Nature.g, model.Nature.E, model.Nature.B};
            return values[row - 1];
        }
        const TObj& o = model.Scene.Objs(model.Scene.Current);
        const double values[] = {o.Mass, o.Charge, o.Speed, o.Pos.X, o.Pos.Y, o.Pos.Z};
        return values[row - 1];
    }
};

QImage CleanGrid() {
    QImage grid = MakeSurface(SurfaceWidth, SurfaceHeight);
    DrawGrid(grid);
    return grid;
}

// Every shown field holds the text of its value, the clock a time or its dashes, and the
// grid under the sprites is whole.
void CheckWindow(Program& p, const char* phase) {
    const int rows = p.m().Scene.Current == 0 ? 3 : 6;
    for (int row = 1; row <= rows; ++row) {
        const QString text = p.Editt(row)->text();
        QVERIFY2(text == QString::fromStdString(FormatNumber(p.Shown(row))),
                 qPrintable(QStringLiteral("%1: row %2 shows '%3'").arg(phase).arg(row).arg(text)));
    }
    static const QRegularExpression clock(QStringLiteral("^[ -](\\d{2,}:\\d{2}:\\d{2}|--:--:--)$"));
    QVERIFY2(clock.match(p.MaskTime()->text()).hasMatch(), qPrintable(p.MaskTime()->text()));

    p.main->EraseSprites();
    QVERIFY2(p.main->Surface() == CleanGrid(), phase);
    p.main->DrawScene();
    QVERIFY2(RecordedErrors().isEmpty(), qPrintable(RecordedErrors().join(u'\n')));
}

// Tabs from the first field through the last shown one; nothing may be reported.
void TabThroughFields(Program& p) {
    const int rows = p.m().Scene.Current == 0 ? 3 : 6;
    p.Editt(1)->setFocus(Qt::MouseFocusReason);
    for (int row = 1; row <= rows; ++row) {
        QCOMPARE(QApplication::focusWidget(), p.Editt(row));
        QTest::keyClick(p.Editt(row), Qt::Key_Tab);
    }
    QVERIFY2(RecordedErrors().isEmpty(), qPrintable(RecordedErrors().join(u'\n')));
}

} // namespace

// A failed check inside a helper ends only the helper; this ends the test function too.
#define CHECK_WINDOW(p, phase)                                                                     \
    do {                                                                                           \
        CheckWindow(p, phase);                                                                     \
        if (QTest::currentTestFailed()) return;                                                    \
    } while (false)

class ExtremeValuesTest : public QObject {
    Q_OBJECT
  private slots:
    // Each edit is "entry:row:text", typed into the panel; then the velocity of body 1, typed
    // into the vector editor's X field, and the number of Step_ clicks.
    void runsBothWaysStopsAndLoads_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QString>("velocityX");
        QTest::addColumn<int>("faster");

        const QString e300 = Digits("1", 300);
        // Its digits whole; QString::number, unlike the C library, writes them the same in any
        // locale.
        const QString largest = QString::number(Largest, 'f', 0);
        QTest::newRow("mass 0") << QStringList{"1:1:0"} << QString() << 0;
        QTest::newRow("both masses 0") << QStringList{"1:1:0", "2:1:0"} << QString() << 0;
        QTest::newRow("mass 1e300") << QStringList{"1:1:" + e300} << QString() << 0;
        QTest::newRow("X 1e300") << QStringList{"1:4:" + e300} << QString() << 0;
        QTest::newRow("X -1e300") << QStringList{"1:4:-" + e300} << QString() << 0;
        QTest::newRow("Y 1e300, Z -1e300")
            << QStringList{"1:5:" + e300, "1:6:-" + e300} << QString() << 0;
        QTest::newRow("g 1e300") << QStringList{"0:1:" + e300} << QString() << 0;
        QTest::newRow("g -1e300") << QStringList{"0:1:-" + e300} << QString() << 0;
        // The force M g is past the largest double: the velocity is infinite after one sub-step.
        QTest::newRow("mass 1e300 under g 1e300")
            << QStringList{"1:1:" + e300, "0:1:" + e300} << QString() << 0;
        // Mass 0 divides by zero: the sub-step gives a velocity that is not a number.
        QTest::newRow("mass 0 under g 1e300")
            << QStringList{"1:1:0", "0:1:" + e300} << QString() << 0;
        // The speed overflows when the velocity is stored; the place overflows within the
        // first tick at speed factor 9.
        QTest::newRow("velocity 1e308 from X 1.7e308 at rate 9")
            << QStringList{"1:4:" + Digits("17", 307)} << Digits("1", 308) << 8;
        QTest::newRow("largest velocity") << QStringList{} << largest << 0;
        QTest::newRow("largest velocity toward a heavy body")
            << QStringList{"2:1:" + e300, "2:4:41"} << largest << 8;
    }
    void runsBothWaysStopsAndLoads() {
        QFETCH(QStringList, edits);
        QFETCH(QString, velocityX);
        QFETCH(int, faster);
        Program p;
        QVERIFY(p.ShowActive());

        for (const QString& edit : edits) {
            const QStringList parts = edit.split(u':');
            p.Choose(parts[0].toInt());
            TypeAndEnd(p.Editt(parts[1].toInt()), parts[2], Qt::Key_Return);
        }
        QVERIFY2(RecordedErrors().isEmpty(), qPrintable(RecordedErrors().join(u'\n')));
        p.Choose(1);
        if (!velocityX.isEmpty()) {
            QTest::mouseClick(p.Find(QStringLiteral("Button3")), Qt::LeftButton);
            QVERIFY(QTest::qWaitForWindowActive(p.formV));
            TypeAndEnd(p.Edit(1), velocityX, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(p.formV->isHidden());
            QCOMPARE(p.m().Scene.Objs(1).V.X, velocityX.toDouble());
            QVERIFY(p.ShowActive());
        }
        for (int i = 0; i < faster; ++i)
            QTest::mouseClick(p.Find(QStringLiteral("Step_")), Qt::LeftButton);
        CHECK_WINDOW(p, "edited");

        QTest::mouseClick(p.Find(QStringLiteral("Play_")), Qt::LeftButton);
        p.Ticks(5);
        CHECK_WINDOW(p, "forward");
        QTest::mouseClick(p.Find(QStringLiteral("Pause")), Qt::LeftButton);
        // Whatever the run made of the values, leaving the fields reports nothing.
        TabThroughFields(p);
        if (QTest::currentTestFailed()) return;
        CHECK_WINDOW(p, "paused");

        QTest::mouseClick(p.Find(QStringLiteral("_Play")), Qt::LeftButton);
        p.Ticks(5);
        CHECK_WINDOW(p, "backward");
        QTest::mouseClick(p.Find(QStringLiteral("Stop")), Qt::LeftButton);
        p.Ticks(2);
        CHECK_WINDOW(p, "stopped");

        p.main->ExperimentClick(1);
        CHECK_WINDOW(p, "experiment loaded");
        QTest::mouseClick(p.Find(QStringLiteral("Play_")), Qt::LeftButton);
        p.Ticks(3);
        CHECK_WINDOW(p, "experiment running");
        QTest::mouseClick(p.Find(QStringLiteral("Stop")), Qt::LeftButton);
    }

    // A field that shows a value no text can name: tabbing through stores nothing and reports
    // nothing, however often; a number typed over it is stored.
    void nonFiniteFieldsLetTheUserThrough_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("typed"); // what typing 7 and Enter leaves

        QTest::newRow("mass INF") << 1 << 1 << Inf << "       INF" << 7.0;
        QTest::newRow("mass NAN") << 1 << 1 << NaN << "       NAN" << 7.0;
        QTest::newRow("charge -INF") << 1 << 2 << -Inf << "      -INF" << 7.0;
        // The speed field is read-only: nothing can be typed over it.
        QTest::newRow("speed INF") << 1 << 3 << Inf << "       INF" << Inf;
        QTest::newRow("speed NAN") << 1 << 3 << NaN << "       NAN" << NaN;
        QTest::newRow("X NAN") << 1 << 4 << NaN << "       NAN" << 7.0;
        QTest::newRow("Y largest double") << 1 << 5 << Largest << " 1.8E+0308" << 7.0;
        QTest::newRow("Z -INF") << 1 << 6 << -Inf << "      -INF" << 7.0;
        QTest::newRow("g INF") << 0 << 1 << Inf << "       INF" << 7.0;
        QTest::newRow("E NAN") << 0 << 2 << NaN << "       NAN" << 7.0;
        QTest::newRow("B -INF") << 0 << 3 << -Inf << "      -INF" << -Inf;
    }
    void nonFiniteFieldsLetTheUserThrough() {
        QFETCH(int, entry);
        QFETCH(int, row);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(double, typed);
        Program p;
        QVERIFY(p.ShowActive());
        p.Choose(entry);
        double* fields[2][6] = {{&p.m().Nature.g, &p.m().Nature.E, &p.m().Nature.B},
                                {&p.m().Scene.Objs(1).Mass, &p.m().Scene.Objs(1).Charge,
                                 &p.m().Scene.Objs(1).Speed, &p.m().Scene.Objs(1).Pos.X,
                                 &p.m().Scene.Objs(1).Pos.Y, &p.m().Scene.Objs(1).Pos.Z}};
        double& stored = *fields[entry][row - 1];
        stored = value;
        p.main->RefreshAllViews();
        QLineEdit* field = p.Editt(row);
        QCOMPARE(field->text(), text);

        for (int pass = 0; pass < 2; ++pass) {
            field->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(field, Qt::Key_Tab);
            QVERIFY(!field->hasFocus());
        }
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(RecordedErrors(), QStringList());
        QCOMPARE(Bits(stored), Bits(value));
        QCOMPARE(field->text(), text);

        TypeAndEnd(field, QStringLiteral("7"), Qt::Key_Return);
        QCOMPARE(RecordedErrors(), QStringList());
        QCOMPARE(Bits(stored), Bits(typed));
        QCOMPARE(field->text(), QString::fromStdString(FormatNumber(typed)));
        p.main->EraseSprites();
        QVERIFY(p.main->Surface() == CleanGrid());
    }

    void vectorEditorLetsTheUserThrough() {
        Program p;
        QVERIFY(p.ShowActive());
        TObj& body = p.m().Scene.Objs(1);
        body.V = {Inf, NaN, -Inf};
        body.Speed = Inf;
        p.main->RefreshAllViews();
        QTest::mouseClick(p.Find(QStringLiteral("Button3")), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(p.formV));
        QCOMPARE(p.Edit(1)->text(), QStringLiteral("       INF"));
        QCOMPARE(p.Edit(2)->text(), QStringLiteral("       NAN"));
        QCOMPARE(p.Edit(3)->text(), QStringLiteral("      -INF"));

        p.Edit(1)->setFocus(Qt::MouseFocusReason);
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(QApplication::focusWidget(), p.Edit(i));
            QTest::keyClick(p.Edit(i), Qt::Key_Tab);
        }
        QCOMPARE(RecordedErrors(), QStringList());
        QCOMPARE(Bits(p.formV->EditVec.Y), Bits(NaN));

        TypeAndEnd(p.Edit(2), QStringLiteral("3"), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(p.formV->isHidden());
        QCOMPARE(RecordedErrors(), QStringList());
        QCOMPARE(body.V.X, Inf);
        QCOMPARE(body.V.Y, 3.0);
        QCOMPARE(body.V.Z, -Inf);
        QCOMPARE(p.Editt(3)->text(), QStringLiteral("       INF"));
    }

    void clockShowsDashesPastItsRange_data() {
        QTest::addColumn<double>("time");
        QTest::addColumn<QString>("text");
        QTest::newRow("INF") << Inf << " --:--:--";
        QTest::newRow("-INF") << -Inf << "---:--:--";
        QTest::newRow("NAN") << NaN << " --:--:--";
        QTest::newRow("1e300") << 1e300 << " --:--:--";
        QTest::newRow("-1e300") << -1e300 << "---:--:--";
    }
    void clockShowsDashesPastItsRange() {
        QFETCH(double, time);
        QFETCH(QString, text);
        Program p;
        p.m().Nature.Time = time;
        p.main->RefreshAllViews();
        QCOMPARE(p.MaskTime()->text(), text);
        // A run goes on from there without a crash; the clock keeps its dashes.
        p.main->Play_Click();
        QVERIFY(p.PlayTimer()->isActive());
        p.Ticks(2);
        QCOMPARE(p.MaskTime()->text(), text);
    }
};

KINEMOR_APP_TEST_MAIN(ExtremeValuesTest)
#include "test_extreme_values.moc"
