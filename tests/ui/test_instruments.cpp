#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <limits>
#include <vector>

#include "core/engine/SceneFigures.h"
#include "core/model/ScreenPoint.h"
#include "core/text/FigureText.h"
#include "support/DrivenProgram.h"
#include "ui/app/EnergyGraph.h"
#include "ui/app/InstrumentsWindow.h"
#include "ui/app/SurfaceView.h"
#include "ui/display/Surface.h"
#include "ui/display/Trails.h"
#include "ui/display/VelocityArrows.h"

namespace {

// The surface after 50 ticks of experiment 2, from the program as it was before "Сервис" had
// items.
constexpr const char* PristineHash = "e1aef99f35cd2cd930360bb62a16e42058936e3a";

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

QByteArray Hash(const QImage& image) {
    return QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(image.constBits()),
                                                   image.sizeInBytes()),
                                    QCryptographicHash::Sha1)
        .toHex();
}

// The program with an experiment loaded, its run driven tick by tick, and its instruments.
struct Program : DrivenProgram {
    TFormInstruments& Instruments() { return windows->Instruments(); }
    QString Figure(const char* name) {
        return Instruments().findChild<QLabel*>(QLatin1String(name))->text();
    }
};

double Distance(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    const double t = len2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0);
    const QPointF foot = a + t * d;
    return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

} // namespace

class InstrumentsTest : public QObject {
    Q_OBJECT
  private slots:
    // With "Сервис" untouched the throw of experiment 2 draws exactly what the program drew
    // before the instruments existed: the hash was taken from that program.
    void offLeavesTheSurfaceAsItWas() {
        Program p;
        for (const char* name : {"N27", "N28"}) {
            QVERIFY(p.Item(name)->isCheckable());
            QVERIFY(!p.Item(name)->isChecked());
        }
        p.Load("N17");
        p.Play();
        p.Run(50);
        QCOMPARE(Hash(p.Surface()), QByteArray(PristineHash));
        QCOMPARE(p.Shown(), p.Surface());
        QVERIFY(!p.Instruments().isVisible());
    }

    void menuOrder() {
        Program p;
        QMenu* service = p.main->findChild<QMenu*>("N3");
        QStringList items;
        for (QAction* a : service->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{"Следы", "Векторы скорости", "-", "Приборы..."}));
    }

    // Alt, the arrow keys and Enter check "Следы", as they reach every other command.
    void reachedByKeyboard() {
        Program p;
        QVERIFY(p.ShowActive());
        QWidget* start = p.Find("Play_");
        start->setFocus(Qt::TabFocusReason);
        QTest::keyPress(start, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(start, Qt::Key_Alt);
        QMenuBar* bar = p.main->menuBar();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_Down);
        QMenu* service = p.main->findChild<QMenu*>("N3");
        QVERIFY(service->isVisible());
        QAction* trails = p.Item("N27");
        for (int i = 0; i < 4 && service->activeAction() != trails; ++i)
            QTest::keyClick(service, Qt::Key_Down);
        QCOMPARE(service->activeAction(), trails);
        QTest::keyClick(service, Qt::Key_Return);
        QVERIFY(trails->isChecked());
        QVERIFY(p.main->Drawing().TrailsOn());
    }

    // Each tick joins the body's sprite centres as the projection gives them; after Stop the
    // surface is the one the scene started with.
    void trailsLieOnTheSegments() {
        Program p;
        p.Load("N17");
        const QImage start = p.Surface().copy();
        p.Item("N27")->setChecked(true);
        QCOMPARE(p.Surface(), start);
        std::vector<QPointF> centres;
        const auto note = [&] {
            const auto c = SpriteCentre(p.m().Scene.Objs(1).Pos, SurfaceWidth, SurfaceHeight);
            QVERIFY(c.has_value());
            centres.emplace_back(c->X, c->Y);
        };
        note();
        p.Play();
        for (int i = 0; i < 50; ++i) {
            p.Run(1);
            note();
        }
        const QImage under = p.Underneath();
        const QImage grid = CleanGrid();
        int traced = 0;
        for (int y = 0; y < under.height(); ++y)
            for (int x = 0; x < under.width(); ++x) {
                if (under.pixel(x, y) == grid.pixel(x, y)) continue;
                ++traced;
                double nearest = 1e9;
                for (size_t i = 1; i < centres.size(); ++i)
                    nearest =
                        std::min(nearest, Distance(QPointF(x, y), centres[i - 1], centres[i]));
                // The path's square brush reaches PathWidth - 1 pixels right of and below
                // the line.
                QVERIFY2(nearest <= 0.75 + (PathWidth - 1) * std::sqrt(2.0),
                         qPrintable(QStringLiteral("(%1, %2) is %3 px off the path")
                                        .arg(x)
                                        .arg(y)
                                        .arg(nearest)));
            }
        QVERIFY(traced > 50);
        const QRgb colour = under.pixel(centres[10].toPoint());
        QVERIFY(colour != grid.pixel(centres[10].toPoint()));
        for (const QPointF& c : centres)
            if (c.x() >= 0 && c.y() >= 0 && c.x() < SurfaceWidth && c.y() < SurfaceHeight)
                QCOMPARE(under.pixel(c.toPoint()), colour);
        p.Find("Stop")->click();
        QCOMPARE(p.Surface(), start);
    }

    void wipes_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("unchecked") << "N27";
        QTest::newRow("stop") << "Stop";
        QTest::newRow("the snapshot's open button") << "ToolButton3";
        QTest::newRow("the second open button") << "ToolButton12";
        QTest::newRow("an experiment") << "N18";
    }
    void wipes() {
        QFETCH(QString, how);
        Program p;
        p.Load("N17");
        p.Item("N27")->setChecked(true);
        p.Play();
        p.Run(20);
        QVERIFY(p.Underneath() != CleanGrid());
        if (how == "N27")
            p.Item("N27")->setChecked(false);
        else if (how == "N18")
            p.Load("N18");
        else if (how.startsWith("ToolButton"))
            QTest::mouseClick(p.main->findChild<QWidget*>(how), Qt::LeftButton);
        else
            p.Find(how)->click();
        QCOMPARE(p.Underneath(), CleanGrid());
        // Still checked, the paths start again from where the bodies are.
        if (how != "N27") {
            p.Play();
            p.Run(5);
            QVERIFY(p.Underneath() != CleanGrid());
        }
    }

    // A body added during a run starts a path of its own; it is not joined to anything else.
    void addedBodyStartsItsOwnTrail() {
        Program p;
        p.Load("N18"); // the vertical throw, straight up over the origin
        p.Item("N27")->setChecked(true);
        p.Play();
        p.Run(3);
        p.main->N12Click(); // at the origin: the script has run out
        const TObj& added = p.m().Scene.Objs(p.m().Scene.Count);
        QCOMPARE(added.Pos.X, 0.0);
        p.Run(3);
        const QImage under = p.Underneath();
        // The first body rises from (0, 0, 0) and the new one falls from there: both paths lie on
        // the vertical through the origin's centre.
        const auto origin = SpriteCentre({}, SurfaceWidth, SurfaceHeight);
        const QImage grid = CleanGrid();
        for (int y = 0; y < under.height(); ++y)
            for (int x = 0; x < under.width(); ++x)
                if (under.pixel(x, y) != grid.pixel(x, y))
                    // The path is PathWidth pixels wide from the centre's column rightwards.
                    QVERIFY(x >= origin->X && x < origin->X + PathWidth);
    }

    // Below the floor a body shows the grid over its sprite, not its own path: the vertical
    // throw comes back down through the floor along the line it went up.
    void pathStaysUnderABodyBelowTheFloor() {
        QImage surfaces[2];
        ScreenPoint centre;
        for (int on = 0; on < 2; ++on) {
            Program p;
            p.Load("N18");
            p.Item("N27")->setChecked(on == 1);
            p.Play();
            p.Run(115);
            const TObj& ball = p.m().Scene.Objs(1);
            QVERIFY(ball.Pos.Z < 0);
            centre = *SpriteCentre(ball.Pos, SurfaceWidth, SurfaceHeight);
            surfaces[on] = p.Surface().copy();
        }
        QVERIFY(surfaces[1] != surfaces[0]);
        QCOMPARE(surfaces[1].pixel(centre.X, centre.Y), surfaces[0].pixel(centre.X, centre.Y));
    }

    // The arrow ends at the view of Pos + V x 1 s; unchecked, none of it is left.
    void arrowEndsOneSecondAhead() {
        Program p;
        p.Load("N26"); // the orbit: the light body moves at 25.8 m/s
        p.Play();
        p.Run(10);
        const QImage surface = p.Surface().copy();
        p.Item("N28")->setChecked(true);
        QCOMPARE(p.Surface(), surface);
        const QImage shown = p.Shown();
        const TObj& planet = p.m().Scene.Objs(2);
        const Vec3 later{planet.Pos.X + planet.V.X, planet.Pos.Y + planet.V.Y,
                         planet.Pos.Z + planet.V.Z};
        const auto end = ObliqueCentre(later, SurfaceWidth, SurfaceHeight);
        const auto from = SpriteCentre(planet.Pos, SurfaceWidth, SurfaceHeight);
        QVERIFY(end && from);
        QVERIFY(std::hypot(end->X - from->X, end->Y - from->Y) > 20);
        QCOMPARE(shown.pixel(end->X, end->Y), ArrowColour);
        // Half way along the shaft the arrow is there as well, and only in the shown picture.
        const QPoint middle((end->X + from->X) / 2, (end->Y + from->Y) / 2);
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                near = near || shown.pixel(middle + QPoint(dx, dy)) == ArrowColour;
        QVERIFY(near);
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x)
                QVERIFY(surface.pixel(x, y) != ArrowColour);
        p.Run(5);
        p.Item("N28")->setChecked(false);
        QCOMPARE(p.Shown(), p.Surface());
    }

    // A body the motion cannot follow gets no path and no arrow; the sums name what they are.
    // A finite velocity, however large, still has its arrow, cut at the surface's edge.
    void badBodies_data() {
        QTest::addColumn<double>("mass");
        QTest::addColumn<Vec3>("pos");
        QTest::addColumn<Vec3>("v");
        QTest::addColumn<QString>("kinetic");
        QTest::addColumn<bool>("arrow");
        QTest::newRow("negative mass") << -1.0 << Vec3{0, 0, 50} << Vec3{0, 20, 0}
                                       << QString::fromStdString(FormatFigure(-200)) << false;
        QTest::newRow("NaN velocity")
            << 10.0 << Vec3{0, 0, 50} << Vec3{NaN, 0, 0} << "NAN" << false;
        QTest::newRow("infinite velocity")
            << 10.0 << Vec3{0, 0, 50} << Vec3{0, Inf, 0} << "INF" << false;
        QTest::newRow("overflowing kinetic energy")
            << 10.0 << Vec3{0, 0, 50} << Vec3{0, 1e300, 0} << "INF" << true;
        QTest::newRow("NaN position")
            << 10.0 << Vec3{NaN, 0, 0} << Vec3{0, 1, 0} << "5.0000" << false;
        QTest::newRow("far away") << 10.0 << Vec3{0, 1e200, 0} << Vec3{0, 1, 0} << "5.0000"
                                  << false;
    }
    void badBodies() {
        QFETCH(double, mass);
        QFETCH(Vec3, pos);
        QFETCH(Vec3, v);
        QFETCH(QString, kinetic);
        QFETCH(bool, arrow);
        Program p;
        p.Item("N27")->setChecked(true);
        p.Item("N28")->setChecked(true);
        p.Item("N30")->trigger();
        TObj& body = p.m().Scene.Objs(1);
        body.Mass = mass;
        body.Pos = pos;
        body.V = v;
        body.Project(SurfaceWidth, SurfaceHeight);
        p.main->DrawScene();
        QCOMPARE(p.Figure("BodyKinetic"), kinetic);
        QCOMPARE(VelocityArrows(p.m().Scene, SurfaceWidth, SurfaceHeight).size(), size_t(arrow));
        // A few ticks: whatever the motion makes of it, nothing is traced and nothing breaks.
        p.Play();
        p.Run(3);
        QCOMPARE(p.Underneath(), CleanGrid());
        QVERIFY(VelocityArrows(p.m().Scene, SurfaceWidth, SurfaceHeight).empty());
        (void)p.Shown();
        QVERIFY(RecordedErrors().isEmpty());
    }

    // An arrow whose end lies far off the surface is cut at its edge.
    void farArrowIsCut() {
        Program p;
        TObj& body = p.m().Scene.Objs(1);
        body.V = {0, 1e8, 0};
        const auto arrows = VelocityArrows(p.m().Scene, SurfaceWidth, SurfaceHeight);
        QCOMPARE(arrows.size(), size_t(1));
        QVERIFY(!arrows[0].Head);
        QCOMPARE(arrows[0].Shaft.p2().x(), double(SurfaceWidth - 1));
        p.Item("N28")->setChecked(true);
        (void)p.Shown();
    }

    // The window shows the hand-computed figures of a known scene: 2 kg and 3 kg 2 m apart
    // with Gconst 1 and no free fall.
    void windowShowsTheFigures() {
        Program p;
        p.main->N12Click();
        Model& m = p.m();
        m.Nature.Gconst = 1;
        m.Nature.g = 0;
        TObj& a = m.Scene.Objs(1);
        TObj& b = m.Scene.Objs(2);
        a.Mass = 2;
        a.Pos = {0, 0, 0};
        a.V = {0, 1, 0};
        b.Mass = 3;
        b.Pos = {2, 0, 0};
        b.V = {0, -1, 0};
        SaveSlot(m, 0);
        m.Scene.Current = 1;
        p.Item("N30")->trigger();
        TFormInstruments& w = p.Instruments();
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("Приборы"));
        QVERIFY(p.main->isEnabled());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        const std::pair<const char*, const char*> shown[] = {
            {"Kinetic", "2.5000"},
            {"Potential", "-0.093750"},
            {"Total", "2.4062"},
            {"Change", "0"},
            {"MomentumX", "0"},
            {"MomentumY", "-1.0000"},
            {"MomentumLength", "1.0000"},
            {"CentreX", "1.2000"},
            {"CentreVelocityY", "-0.20000"},
            {"SpinZ", "-4.8000"},
            {"SpinLength", "4.8000"},
            {"BodyHeight", "0"},
            {"BodySpeed", "1.0000"},
            {"BodyKinetic", "1.0000"},
            {"BodyNearest", "2.0000"},
        };
        for (const auto& [name, text] : shown)
            QCOMPARE(p.Figure(name), QString::fromLatin1(text));
        QCOMPARE(w.findChild<QGroupBox*>("BodyBox")->title(),
                 QStringLiteral("Тело: ") + QString::fromStdString(a.Name));

        // A mass typed into the panel reaches the window without a tick.
        TypeAndEnd(p.Editt(1), QStringLiteral("4"), Qt::Key_Return);
        QTRY_COMPARE(p.Figure("Kinetic"), QStringLiteral("3.5000"));
        QCOMPARE(p.Figure("Change"), QStringLiteral("0.90625"));

        // The run's change of the total energy against the snapshot.
        p.Play();
        p.Run(5);
        const SceneFigures now = MeasureScene(m.Scene, m.Nature);
        const SceneFigures then = MeasureScene(m.Menuu.Saves[0].Item, m.Menuu.Saves[0].Nature);
        QCOMPARE(p.Figure("Change"), QString::fromStdString(FormatFigure(now.Total - then.Total)));
        QCOMPARE(p.Figure("Time"), QString::fromStdString(FormatFigure(m.Nature.Time)));
    }

    // Open or closed, the window leaves the motion bit for bit as it is.
    void windowDoesNotTouchTheRun() {
        std::vector<Vec3> runs[2];
        for (int open = 0; open < 2; ++open) {
            Program p;
            p.Load("N26");
            if (open) p.Item("N30")->trigger();
            p.Play();
            p.Run(20);
            for (int k = 1; k <= p.m().Scene.Count; ++k)
                runs[open].push_back(p.m().Scene.Objs(k).Pos);
            if (open) QCOMPARE(p.Instruments().Graph().Samples(), 21);
        }
        QCOMPARE(runs[0].size(), runs[1].size());
        for (size_t i = 0; i < runs[0].size(); ++i)
            QVERIFY(std::memcmp(&runs[0][i], &runs[1][i], sizeof(Vec3)) == 0);
    }

    void graphWipedAndBounded() {
        Program p;
        p.Load("N17");
        p.Item("N30")->trigger();
        p.Play();
        p.Run(30);
        EnergyGraph& graph = p.Instruments().Graph();
        QCOMPARE(graph.Samples(), 31);
        p.Find("Stop")->click();
        QCOMPARE(graph.Samples(), 1);
        for (int i = 0; i < EnergyGraph::Capacity + 10; ++i)
            graph.Add(i, 1, 2, 3);
        QCOMPARE(graph.Samples(), EnergyGraph::Capacity);
    }

    // A screen reader hears each value after its caption, the graph's three energies and the
    // check items' state.
    void screenReader() {
        Program p;
        p.Item("N30")->trigger();
        auto* kinetic = p.Instruments().findChild<QLabel*>("Kinetic");
        QCOMPARE(kinetic->accessibleName(),
                 QStringLiteral("Кинетическая энергия, Дж: ") + kinetic->text());
        auto* spin = p.Instruments().findChild<QLabel*>("SpinLength");
        QVERIFY(spin->accessibleName().startsWith(QStringLiteral("Момент импульса")));
        QWidget* graph = p.Instruments().findChild<QWidget*>("EnergyGraph");
        const QString description = graph->accessibleDescription();
        for (const char* name : {"Kinetic", "Potential", "Total"})
            QVERIFY2(description.contains(p.Figure(name)), qPrintable(description));
        QVERIFY(description.contains(QStringLiteral("Кинетическая")));
        QVERIFY(description.contains(QStringLiteral("потенциальная")));
        QVERIFY(description.contains(QStringLiteral("полная")));

        QMenu* service = p.main->findChild<QMenu*>("N3");
        p.Item("N27")->setChecked(true);
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(service);
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->childCount(), 4);
        QAccessibleInterface* trails = menu->child(0);
        QCOMPARE(trails->text(QAccessible::Name), QStringLiteral("Следы"));
        QVERIFY(trails->state().checkable);
        QVERIFY(trails->state().checked);
        QAccessibleInterface* arrows = menu->child(1);
        QCOMPARE(arrows->text(QAccessible::Name), QStringLiteral("Векторы скорости"));
        QVERIFY(arrows->state().checkable);
        QVERIFY(!arrows->state().checked);
    }
};

KINEMOR_APP_TEST_MAIN(InstrumentsTest)
#include "test_instruments.moc"
