// The kinematics lesson: the graph's choices of the shown body, its data for a spreadsheet,
// the marks of a throw on the surface, and the kept paths of earlier runs.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <numbers>
#include <set>

#include "core/measure/RunMarks.h"
#include "core/text/AxisTicks.h"
#include "support/DrivenProgram.h"
#include "ui/display/MarkDrawing.h"
#include "ui/instruments/EnergyGraph.h"
#include "ui/instruments/InstrumentsWindow.h"

using namespace kinemor;

namespace {

constexpr double G = 9.8;
// Experiment 3's throw: straight up at this speed.
constexpr double V0 = 40.8271;

struct Lesson : DrivenProgram {
    TFormInstruments& Instruments() { return windows->Instruments(); }
    EnergyGraph& Graph() { return Instruments().Graph(); }
    QComboBox* GraphChoice() { return Instruments().findChild<QComboBox*>("GraphChoice"); }
    QString Figure(const char* name) {
        return Instruments().findChild<QLabel*>(QLatin1String(name))->text();
    }
    // The graph's choice as the user makes it: the list's keys from the first entry down.
    void ChooseGraph(int choice) {
        QComboBox* box = GraphChoice();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < choice; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    }
    // The first body's velocity set and saved as the snapshot, as the floppy disk does.
    void Aim(double speed, double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        TObj& ball = m().Scene.Objs(1);
        ball.V = ball.NewV = {0, speed * std::cos(a), speed * std::sin(a)};
        QTest::mouseClick(main->findChild<QToolButton*>("ToolButton6"), Qt::LeftButton);
    }
    void Throw(int ticks) {
        Play();
        Run(ticks);
    }
};

// The pixels of a colour in an image.
int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
    return n;
}

void CheckLabels(const std::vector<EnergyGraph::Label>& labels, bool across) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            QVERIFY2(!labels[i].At.intersects(labels[j].At),
                     qPrintable(labels[i].Text + " over " + labels[j].Text));
            QVERIFY(labels[i].Text != labels[j].Text);
        }
    Q_UNUSED(across);
}

} // namespace

class KinematicsTest : public QObject {
    Q_OBJECT
  private slots:
    // Each choice draws the shown body's own quantity: the height's parabola, the vertical
    // velocity's line of slope −g beside the constant horizontal one, the distance growing
    // evenly; its axis title names the unit, its ticks are round and stand still for a while.
    void graphChoices_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("energies") << int(EnergyGraph::Energies) << "Энергии"
                                  << "Энергия, Дж";
        QTest::newRow("height") << int(EnergyGraph::Height) << "Высота Z"
                                << "Высота Z, м";
        QTest::newRow("velocities") << int(EnergyGraph::Velocities) << "Скорости Vx, Vy, Vz"
                                    << "Скорость, м/с";
        QTest::newRow("distance") << int(EnergyGraph::Distance) << "Расстояние по горизонтали"
                                  << "Расстояние, м";
    }
    void graphChoices() {
        QFETCH(int, choice);
        QFETCH(QString, name);
        QFETCH(QString, title);
        Lesson p;
        p.Load("N17"); // the throw at an angle
        p.Item("N30")->trigger();
        p.ChooseGraph(choice);
        QCOMPARE(p.GraphChoice()->currentText(), name);
        QCOMPARE(int(p.Graph().Chosen()), choice);
        p.Play();
        int changes = 0;
        AxisRange shown = p.Graph().ValueAxis();
        for (int tick = 0; tick < 60; ++tick) {
            p.Run(1);
            const AxisRange& now = p.Graph().ValueAxis();
            if (now.Min != shown.Min || now.Max != shown.Max) ++changes;
            shown = now;
        }
        QVERIFY2(changes <= 6, qPrintable(QString::number(changes)));
        QVERIFY(p.Graph().ValueTitle().startsWith(title.section(',', 0, 0)));
        QCOMPARE(p.Graph().ValueTitle(), title);
        for (const AxisTick& t : Ticks(p.Graph().ValueAxis()))
            QVERIFY(QString::fromStdString(t.Text).indexOf('e') < 0);
        const TObj& ball = p.m().Scene.Objs(1);
        const auto pieces = [&](EnergyGraph::Line line) { return p.Graph().Pieces(line); };
        switch (choice) {
        case EnergyGraph::Height: {
            const auto z = pieces(EnergyGraph::HeightLine);
            QCOMPARE(int(z.size()), 1);
            QCOMPARE(z[0].back().y(), ball.Pos.Z);
            break;
        }
        case EnergyGraph::Velocities: {
            const auto vz = pieces(EnergyGraph::VzLine);
            const auto vy = pieces(EnergyGraph::VyLine);
            QCOMPARE(int(vz.size()), 1);
            const QPointF a = vz[0][10], b = vz[0][50];
            QVERIFY(std::fabs((b.y() - a.y()) / (b.x() - a.x()) + G) < 1e-6);
            QCOMPARE(vy[0].front().y(), vy[0].back().y());
            QCOMPARE(pieces(EnergyGraph::SpeedLine)[0].back().y(), SpeedOf(ball.V));
            break;
        }
        case EnergyGraph::Distance: {
            const auto l = pieces(EnergyGraph::DistanceLine);
            QCOMPARE(l[0].front().y(), 0.0);
            // 25.8271 m/s along Y, evenly.
            const QPointF last = l[0].back();
            QVERIFY(std::fabs(last.y() - 25.8271 * last.x()) < 1e-6 * last.y());
            break;
        }
        default:
            QCOMPARE(int(pieces(EnergyGraph::TotalLine).size()), 1);
        }
    }

    // Another body chosen in the selector: its lines start at the switch, after a gap; the
    // energies, of the whole scene, run on.
    void bodySwitchLeavesAGap() {
        Lesson p;
        p.Load("N26"); // the orbit, shown on its light body
        p.Item("N30")->trigger();
        p.ChooseGraph(EnergyGraph::Height);
        p.Throw(10);
        p.Choose(1);
        const double switched = p.m().Nature.Time;
        p.Run(10);
        const auto z = p.Graph().Pieces(EnergyGraph::HeightLine);
        QCOMPARE(int(z.size()), 1);
        // From the switch on: its own sample, or the next tick's.
        QVERIFY(z[0].front().x() >= switched && z[0].front().x() <= switched + 0.08 + 1e-9);
        QCOMPARE(z[0].back().y(), p.m().Scene.Objs(1).Pos.Z);
        QCOMPARE(int(p.Graph().Pieces(EnergyGraph::TotalLine).size()), 1);
    }

    // "Копировать данные" read back as a spreadsheet reads it under the user's locale: every
    // data cell a number there, with the locale's own decimal mark; the times to the tick's
    // hundredths, without the clock's noise.
    void clipboardReadsAsNumbers_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QChar>("mark");
        QTest::newRow("ru_RU") << "ru_RU" << QChar(',');
        QTest::newRow("C") << "C" << QChar('.');
    }
    void clipboardReadsAsNumbers() {
        QFETCH(QString, locale);
        QFETCH(QChar, mark);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        Lesson p;
        p.Load("N17");
        p.Item("N30")->trigger();
        p.Throw(80);
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(p.Instruments().findChild<QPushButton*>("CopyData"), Qt::LeftButton);
        const QStringList rows = QGuiApplication::clipboard()->text().split('\n');
        QLocale::setDefault(before);
        const QLocale sheet(locale);
        QCOMPARE(rows.size(), p.Graph().Samples() + 2);
        QCOMPARE(rows[0].split('\t').size(), 12);
        const QChar other = mark == ',' ? QChar('.') : QChar(',');
        for (int r = 1; r < rows.size() - 1; ++r) {
            const QStringList cells = rows[r].split('\t');
            QCOMPARE(cells.size(), 12);
            for (const QString& cell : cells) {
                bool ok = false;
                sheet.toDouble(cell, &ok);
                QVERIFY2(ok, qPrintable(rows[r]));
                QVERIFY2(!cell.contains(other), qPrintable(cell));
            }
            const QString time = cells[0];
            const int decimals =
                time.contains(mark) ? int(time.size() - time.indexOf(mark) - 1) : 0;
            QVERIFY2(decimals <= 2, qPrintable(time));
        }
    }

    // The marks of experiment 3's throw: its top at v0²/2g and v0/g, its landing at 2·v0/g,
    // drawn under the ball and shown in «Приборы»; nothing of them with the item off.
    void marksOfAThrow_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void marksOfAThrow() {
        QFETCH(bool, on);
        Lesson p;
        QVERIFY(!p.Item("N32")->isChecked());
        p.Load("N18");
        p.Item("N30")->trigger();
        if (on) p.Item("N32")->trigger();
        p.Throw(110);
        const MarkTracker& tracker = p.main->Marks().Tracker();
        const FlightFigures& f = tracker.Figures();
        QVERIFY(f.Highest && f.FlightTime && f.Range);
        QVERIFY(std::fabs(*f.Highest - V0 * V0 / (2 * G)) < 1e-3 * *f.Highest);
        QVERIFY(std::fabs(tracker.Marks()[0].Time - V0 / G) < 1e-3 * V0 / G);
        QVERIFY(std::fabs(*f.FlightTime - 2 * V0 / G) < 1e-3 * 2 * V0 / G);
        // The figures, 85.04 m and 8.33 s, to 0.1 %: the motion's own sub-steps differ from
        // the formulas by less.
        QVERIFY2(std::fabs(p.Figure("BodyHighest").toDouble() - 85.04) < 0.085,
                 qPrintable(p.Figure("BodyHighest")));
        QVERIFY2(std::fabs(p.Figure("BodyFlightTime").toDouble() - 8.332) < 0.0083,
                 qPrintable(p.Figure("BodyFlightTime")));
        QCOMPARE(p.Figure("BodyRange"), QStringLiteral("0"));
        const QImage under = p.Underneath();
        QCOMPARE(Count(under, MarkColour) > 0, on);
        if (!on) QCOMPARE(under, CleanGrid());
        // Stop wipes the marks with the run.
        QTest::mouseClick(p.Find("Stop"), Qt::LeftButton);
        QCOMPARE(p.Underneath(), CleanGrid());
    }

    // A mark's label lies inside the surface wherever its mark is.
    void labelStaysOnTheSurface_data() {
        QTest::addColumn<QPoint>("mark");
        QTest::newRow("middle") << QPoint(180, 180);
        QTest::newRow("top right corner") << QPoint(358, 0);
        QTest::newRow("top left corner") << QPoint(0, 0);
        QTest::newRow("bottom right corner") << QPoint(358, 353);
        QTest::newRow("right edge") << QPoint(340, 100);
    }
    void labelStaysOnTheSurface() {
        QFETCH(QPoint, mark);
        const QSize surface(359, 354);
        const QRect label = MarkLabelPlace(mark.x(), mark.y(), QSize(140, 13), surface);
        QVERIFY(QRect(QPoint(0, 0), surface).contains(label));
        QCOMPARE(label.size(), QSize(140, 13));
        // Never over its own ring.
        QVERIFY(!label.contains(mark));
    }

    // A body whose values no number can name leaves no mark and no figure, and the run goes on.
    void notFiniteLeavesNoMark() {
        Lesson p;
        p.Load("N18");
        p.Item("N32")->trigger();
        p.Item("N30")->trigger();
        p.m().Scene.Objs(1).V.Z = std::numeric_limits<double>::quiet_NaN();
        p.Throw(20);
        QVERIFY(p.main->Marks().Tracker().Marks().empty());
        QCOMPARE(p.Figure("BodyHighest"), QStringLiteral("—"));
        QCOMPARE(Count(p.Underneath(), MarkColour), 0);
        QVERIFY(RecordedErrors().isEmpty());
    }

    // Three throws at 30°, 45° and 60° leave three distinct paths after Stop, the latest runs'
    // drawn dimmer; loading an experiment or unchecking the item wipes them.
    void keptPaths_data() {
        QTest::addColumn<QString>("wipe");
        QTest::newRow("an experiment loaded") << "N17";
        QTest::newRow("the item unchecked") << "N33";
    }
    void keptPaths() {
        QFETCH(QString, wipe);
        Lesson p;
        p.Load("N17");
        p.Item("N27")->trigger();
        p.Item("N32")->trigger();
        p.Item("N33")->trigger();
        std::set<std::vector<std::pair<int, int>>> paths;
        for (double angle : {30.0, 45.0, 60.0}) {
            p.Aim(30, angle);
            p.Throw(80);
            QTest::mouseClick(p.Find("Stop"), Qt::LeftButton);
        }
        const KeptRuns& kept = p.main->Drawing().Kept();
        QCOMPARE(int(kept.Runs().size()), 3);
        for (const KeptRun& run : kept.Runs()) {
            QVERIFY(!run.Segments.empty());
            QCOMPARE(int(run.Marks.size()), 2); // the top and the landing
            std::vector<std::pair<int, int>> path;
            for (const PathSegment& s : run.Segments)
                path.push_back({s.To.X, s.To.Y});
            paths.insert(path);
        }
        QCOMPARE(int(paths.size()), 3);
        // On the surface after Stop: the kept paths, dimmer than a path is drawn.
        const QImage under = p.Underneath();
        const QRgb colour = kept.Runs()[0].Segments[0].Colour;
        QVERIFY(Count(under, Dimmed(0xff000000u | colour, KeptShare)) > 0);
        QCOMPARE(Count(under, colour), 0);
        QVERIFY(Count(under, Dimmed(MarkColour, KeptShare)) > 0);
        p.Item(qPrintable(wipe))->trigger();
        QVERIFY(p.main->Drawing().Kept().Empty());
        QCOMPARE(p.Underneath(), CleanGrid());
    }

    // With the item off, Stop wipes the path as it always has.
    void notKeptWhenOff() {
        Lesson p;
        p.Load("N17");
        p.Item("N27")->trigger();
        p.Throw(40);
        QVERIFY(p.Underneath() != CleanGrid());
        QTest::mouseClick(p.Find("Stop"), Qt::LeftButton);
        QVERIFY(p.main->Drawing().Kept().Empty());
        QCOMPARE(p.Underneath(), CleanGrid());
    }

    // An axis with one sample, or values that hardly differ, reads at any size: its labels
    // distinct, never over each other, at least two where the graph has room for two.
    void labelsReadAtAnySize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QVector<double>>("times");
        QTest::addColumn<double>("energy");
        const QVector<double> one{2.3199992}, close{2.3199992, 2.3199993},
            run{0, 0.08, 0.16, 0.24, 0.32};
        for (const QSize size :
             {QSize(320, 180), QSize(214, 120), QSize(600, 400), QSize(90, 60)}) {
            const QString at = QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable("one sample, " + at)) << size << one << 16108.2;
            QTest::newRow(qPrintable("10^-7 apart, " + at)) << size << close << 16108.2;
            QTest::newRow(qPrintable("3e24 J, " + at)) << size << run << 3e24;
        }
    }
    void labelsReadAtAnySize() {
        QFETCH(QSize, size);
        QFETCH(QVector<double>, times);
        QFETCH(double, energy);
        EnergyGraph graph;
        graph.resize(size);
        for (double t : times)
            graph.Add(t, energy, energy / 2, 1.5 * energy);
        const auto timeLabels = graph.TimeLabels();
        const auto valueLabels = graph.ValueLabels();
        CheckLabels(timeLabels, true);
        CheckLabels(valueLabels, false);
        if (size.width() >= 200) {
            QVERIFY2(timeLabels.size() >= 2, qPrintable(QString::number(timeLabels.size())));
            QVERIFY2(valueLabels.size() >= 2, qPrintable(QString::number(valueLabels.size())));
        }
        for (const auto& l : timeLabels)
            QVERIFY(QRect(QPoint(0, 0), size).contains(l.At) || size.width() < 200);
        QVERIFY(!graph.ValueTitle().contains(QLatin1Char('e')));
        (void)graph.grab();
    }
};

KINEMOR_APP_TEST_MAIN(KinematicsTest)
#include "test_kinematics.moc"
