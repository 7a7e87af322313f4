#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEngine>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "core/measure/SceneFigures.h"
#include "core/model/ScreenPoint.h"
#include "core/text/AxisTicks.h"
#include "core/text/FigureText.h"
#include "core/text/NumberText.h"
#include "support/DrivenProgram.h"
#include "ui/display/Surface.h"
#include "ui/display/SurfaceView.h"
#include "ui/display/Trails.h"
#include "ui/display/VelocityArrows.h"
#include "ui/instruments/EnergyGraph.h"
#include "ui/instruments/InstrumentsWindow.h"

using namespace kinemor;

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

// A paint device that draws nothing and notes every polyline painted on it, with its pen.
class PolylineRecorder : public QPaintDevice {
  public:
    struct Polyline {
        QColor Colour;
        std::vector<QPointF> Points;
    };
    explicit PolylineRecorder(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const std::vector<Polyline>& Polylines() const { return engine_.Lines; }

  protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 1000;
        }
    }

  private:
    class Engine : public QPaintEngine {
      public:
        Engine() : QPaintEngine(AllFeatures) {}
        std::vector<Polyline> Lines;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& changed) override {
            if (changed.state() & DirtyPen) pen_ = changed.pen();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem&) override {}
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
            if (mode == PolylineMode) Lines.push_back({pen_.color(), {points, points + count}});
        }
        Type type() const override { return User; }

      private:
        QPen pen_;
    };
    QSize size_;
    mutable Engine engine_;
};

// The program with an experiment loaded, its run driven tick by tick, and its instruments.
struct Program : DrivenProgram {
    // What the screen holds of the surface: only what was repainted since, unlike Shown, which
    // paints the view afresh.
    QImage OnScreen() {
        auto* view = main->findChild<SurfaceView*>("Image1");
        const QPoint at = view->mapTo(main, QPoint(0, 0));
        return main->screen()
            ->grabWindow(main->winId(), at.x(), at.y(), view->width(), view->height())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    }
    TFormInstruments& Instruments() { return windows->Instruments(); }
    QString Figure(const char* name) {
        return Instruments().findChild<QLabel*>(QLatin1String(name))->text();
    }
};

// Counts the paint events of the widgets `count` is told of, while it lives.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(std::function<void(QWidget*)> count) : count_(std::move(count)) {
        qApp->installEventFilter(this);
    }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType())
            count_(static_cast<QWidget*>(object));
        return false;
    }

  private:
    std::function<void(QWidget*)> count_;
};
// A field's text without the blanks that right-align it.
QString Trimmed(QLineEdit* field) {
    return field->text().trimmed();
}

// The ticks of an axis are round and their labels are their values: the step is 1, 2, 2.5 or 5
// times a power of ten, every tick a whole number of steps, every label read back times the
// axis's power of ten the tick's value, and never an exponent in a label.
void CheckRoundTicks(const AxisRange& axis) {
    QVERIFY(std::isfinite(axis.Min) && std::isfinite(axis.Max) && axis.Min < axis.Max);
    QVERIFY2(axis.Unit == 1 || axis.Unit == 2 || axis.Unit == 25 || axis.Unit == 5,
             qPrintable(QString::number(axis.Unit)));
    const int power = AxisPower(axis);
    for (const AxisTick& t : Ticks(axis)) {
        bool ok = false;
        const QString text = QString::fromStdString(t.Text);
        QVERIFY2(!text.contains(QLatin1Char('e')), qPrintable(text));
        QCOMPARE((power == 0 ? text : text + QStringLiteral("e%1").arg(power)).toDouble(&ok),
                 t.Value);
        QVERIFY(ok);
        const double steps = t.Value / axis.Step;
        QVERIFY2(std::fabs(steps - std::round(steps)) < 1e-6, t.Text.c_str());
        QVERIFY(t.Value >= axis.Min && t.Value <= axis.Max);
    }
}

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
        for (const char* name : {"N27", "N28", "N31", "N32", "N33"}) {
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
        QCOMPARE(items,
                 (QStringList{"Следы", "Векторы скорости", "-", "Приборы...", "Озвучивать опыт",
                              "Отметки на траектории", "Сохранять следы прошлых опытов"}));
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

    // An edit in the panel while no run goes repaints the arrows on the screen at once: the
    // planet's arrow moves with its X typed anew, and stays with a mass of 0 (a body of mass 0
    // still moves, so it keeps its arrow).
    void panelEditRepaintsTheArrows_data() {
        QTest::addColumn<QString>("halt");
        QTest::addColumn<int>("field");         // the panel's field typed into, Editt1 to Editt6
        QTest::addColumn<QStringList>("texts"); // typed in turn into it
        QTest::newRow("stopped, X moved") << "Stop" << 4 << QStringList{"40"};
        QTest::newRow("stopped, X moved twice") << "Stop" << 4 << QStringList{"40", "-60"};
        QTest::newRow("paused, X moved") << "Pause" << 4 << QStringList{"-60"};
        QTest::newRow("stopped, mass 0") << "Stop" << 1 << QStringList{"0"};
        QTest::newRow("paused, mass 0 then 10") << "Pause" << 1 << QStringList{"0", "10"};
    }
    void panelEditRepaintsTheArrows() {
        QFETCH(QString, halt);
        QFETCH(int, field);
        QFETCH(QStringList, texts);
        Program p;
        p.Load("N26"); // the orbit, opened on the planet
        QVERIFY(p.ShowActive());
        p.Item("N28")->setChecked(true);
        p.Play();
        p.Run(10);
        p.Find(halt)->click();
        QCOMPARE(p.m().Scene.Current, 2);
        const TObj& planet = p.m().Scene.Objs(2);
        const auto arrowEnd = [&] {
            return ObliqueCentre(
                {planet.Pos.X + planet.V.X, planet.Pos.Y + planet.V.Y, planet.Pos.Z + planet.V.Z},
                SurfaceWidth, SurfaceHeight);
        };
        auto end = arrowEnd();
        QVERIFY(end);
        QTRY_COMPARE(p.OnScreen().pixel(end->X, end->Y), ArrowColour);
        for (const QString& text : texts) {
            TypeAndEnd(p.Editt(field), text, Qt::Key_Return);
            const auto moved = arrowEnd();
            QVERIFY(moved);
            QTRY_COMPARE(p.OnScreen().pixel(moved->X, moved->Y), ArrowColour);
            // The arrow left its old place.
            if (moved->X != end->X || moved->Y != end->Y)
                QTRY_VERIFY(p.OnScreen().pixel(end->X, end->Y) != ArrowColour);
            end = moved;
        }
    }

    // A velocity given in the vector editor while no run goes turns the arrow at once: the
    // editor's Ok draws no frame, so only the change port repaints the overlay.
    void vectorEditorTurnsTheArrow() {
        Program p;
        p.Load("N26"); // the orbit, opened on the planet
        QVERIFY(p.ShowActive());
        p.Item("N28")->setChecked(true);
        p.Play();
        p.Run(10);
        p.Find("Stop")->click();
        const TObj& planet = p.m().Scene.Objs(2);
        const auto arrowEnd = [&] {
            return ObliqueCentre(
                {planet.Pos.X + planet.V.X, planet.Pos.Y + planet.V.Y, planet.Pos.Z + planet.V.Z},
                SurfaceWidth, SurfaceHeight);
        };
        const auto before = arrowEnd();
        QVERIFY(before);
        QTRY_COMPARE(p.OnScreen().pixel(before->X, before->Y), ArrowColour);
        QTest::mouseClick(p.Find("Button3"), Qt::LeftButton);
        QVERIFY(p.formV->isVisible() && QTest::qWaitForWindowActive(p.formV));
        auto* vx = p.formV->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        auto* vy = p.formV->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        auto* vz = p.formV->findChild<QLineEdit*>(QStringLiteral("Edit3"));
        TypeAndEnd(vx, QStringLiteral("-30"), Qt::Key_Tab);
        TypeAndEnd(vy, QStringLiteral("0"), Qt::Key_Tab);
        TypeAndEnd(vz, QStringLiteral("20"), Qt::Key_Tab);
        QTest::mouseClick(p.formV->findChild<QPushButton*>(QStringLiteral("Ok")), Qt::LeftButton);
        QTRY_VERIFY(!p.formV->isVisible());
        QCOMPARE(planet.V.X, -30.0);
        const auto after = arrowEnd();
        QVERIFY(after && (after->X != before->X || after->Y != before->Y));
        QTRY_COMPARE(p.OnScreen().pixel(after->X, after->Y), ArrowColour);
        QTRY_VERIFY(p.OnScreen().pixel(before->X, before->Y) != ArrowColour);
    }

    // At rest the program repaints nothing: halted after a run with the window open, over a few
    // seconds of the event loop, in which the play timer goes on firing.
    void haltedProgramRepaintsNothing_data() {
        QTest::addColumn<QString>("halt");
        QTest::newRow("paused") << "Pause";
        QTest::newRow("stopped") << "Stop";
    }
    void haltedProgramRepaintsNothing() {
        QFETCH(QString, halt);
        Program p;
        p.Load("N17");
        QVERIFY(p.ShowActive());
        p.Item("N28")->setChecked(true);
        p.Item("N30")->trigger();
        TFormInstruments& w = p.Instruments();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        p.Find("Play_")->click();
        QTRY_VERIFY(w.Graph().Samples() > 5);
        p.Find(halt)->click();

        auto* view = p.main->findChild<SurfaceView*>("Image1");
        int paints = 0;
        PaintCounter counter([&](QWidget* widget) {
            if (widget == &w || w.isAncestorOf(widget) || widget == view) ++paints;
        });
        // What the halt itself asked for is painted first.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        paints = 0;
        // Counted from here: the firings at rest, each one a chance to paint that must be missed.
        int firings = 0;
        connect(p.PlayTimer(), &QTimer::timeout, [&] { ++firings; });
        constexpr int RestFirings = 30;
        QTRY_VERIFY_WITH_TIMEOUT(firings >= RestFirings || paints > 0, 20000);
        // A paint that the last firing asked for comes once the loop has gone round again.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY2(paints == 0,
                 qPrintable(QString::number(paints) + QStringLiteral(" paints at rest, after ") +
                            QString::number(firings) + QStringLiteral(" firings")));
        QVERIFY(p.PlayTimer()->isActive());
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
        // The "Save" tool button: the snapshot, from which the change is counted.
        QTest::mouseClick(p.main->findChild<QWidget*>("ToolButton6"), Qt::LeftButton);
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
            {"Change", "—"},
            {"ChangePerCent", "—"},
            {"Reference", "—"},
            {"MomentumX", "0"},
            {"MomentumY", "-1.0000"},
            {"MomentumLength", "1.0000"},
            {"CentreX", "1.2000"},
            {"CentreVelocityY", "-0.20000"},
            {"SpinZ", "-4.8000"},
            {"SpinLength", "4.8000"},
            {"BodyHeight", "0.0000"},
            {"BodySpeed", "1.0000"},
            {"BodyKinetic", "1.0000"},
            {"BodyNearest", "2.0000"},
        };
        for (const auto& [name, text] : shown)
            QCOMPARE(p.Figure(name), QString::fromUtf8(text));
        QCOMPARE(w.findChild<QGroupBox*>("BodyBox")->title(),
                 QStringLiteral("Тело: ") + QString::fromStdString(a.Name));

        // The change's figures carry the rule of their count as their tool tip.
        for (const char* ruled : {"Change", "ChangePerCent", "Reference"})
            QVERIFY(w.findChild<QLabel*>(ruled)->toolTip().contains(
                QStringLiteral("Опорная энергия: работа силы тяжести")));
        // A mass typed into the panel reaches the window at once, without a tick; before a
        // run there is no change to count.
        TypeAndEnd(p.Editt(1), QStringLiteral("4"), Qt::Key_Return);
        QCOMPARE(p.Figure("Kinetic"), QStringLiteral("3.5000"));
        QCOMPARE(p.Figure("Change"), QStringLiteral("—"));

        // The run's change of the total energy against the scene it started from: the first
        // play after start-up takes no snapshot, and the run counts from the scene as it is.
        const EnergyState then = EnergyStateOf(m.Scene, m.Nature);
        p.Play();
        QCOMPARE(p.Figure("Change"), QStringLiteral("0"));
        p.Run(5);
        const EnergyState now = EnergyStateOf(m.Scene, m.Nature);
        QCOMPARE(p.Figure("Change"),
                 QString::fromStdString(FormatFigure(EnergyChangeBetween(then, now))));
        QCOMPARE(p.Figure("Time"), QString::fromStdString(FormatFigure(m.Nature.Time)));
    }

    // The change of the total energy counts from the scene the run started from: Pause and a
    // play button go on counting, although the play takes a new snapshot; Stop starts it
    // again. Experiment 3 for 100 ticks.
    void changeAcrossPauseAndPlay_data() {
        QTest::addColumn<QString>("at50"); // pressed after 50 ticks: halt, then go on
        QTest::addColumn<QString>("change");
        QTest::newRow("one run") << ""
                                 << "-1.5023";
        QTest::newRow("Pause, then Play_") << "Play_"
                                           << "-1.5023";
        QTest::newRow("Pause, then Pause") << "Pause"
                                           << "-1.5023";
        // After Stop the run starts again from the snapshot: 50 ticks of it.
        QTest::newRow("Stop, then Play_") << "Stop"
                                          << "-0.37490";
        // Either save button makes the scene then the start: the last 50 ticks alone count.
        QTest::newRow("Save during the run") << "ToolButton6"
                                             << "-0.37490";
        QTest::newRow("the second save during the run") << "ToolButton11"
                                                        << "-0.37490";
    }
    void changeAcrossPauseAndPlay() {
        QFETCH(QString, at50);
        QFETCH(QString, change);
        Program p;
        p.Load("N18");
        p.Item("N30")->trigger();
        p.Play();
        p.Run(50);
        const bool saved = at50.startsWith(QStringLiteral("ToolButton"));
        if (saved) {
            QTest::mouseClick(p.main->findChild<QWidget*>(at50), Qt::LeftButton);
            QCOMPARE(p.Figure("Change"), QStringLiteral("0"));
        } else if (!at50.isEmpty()) {
            p.Find(at50 == "Stop" ? "Stop" : "Pause")->click();
            p.Find(at50 == "Pause" ? "Pause" : "Play_")->click();
            p.PlayTimer()->stop();
        }
        p.Run(50);
        QCOMPARE(p.Figure("Change"), change);
        // The per cent are of the energy the run turned over: for the throw, the work of free
        // fall, m g times the way up and down, whichever way the run was halted.
        const double reference = p.Figure("Reference").toDouble();
        QVERIFY(reference > 0);
        QVERIFY(
            std::fabs(p.Figure("ChangePerCent").toDouble() - change.toDouble() / reference * 100) <=
            1e-3 * std::fabs(change.toDouble() / reference * 100));
    }

    // The first play after start-up takes no snapshot; bodies added before it are no change.
    void firstPlayCountsFromTheSceneThen() {
        Program p;
        for (int i = 0; i < 3; ++i)
            p.main->N12Click();
        p.Item("N30")->trigger();
        p.Play();
        QCOMPARE(p.Figure("Change"), QStringLiteral("0"));
        p.Run(3);
        const QString afterThree = p.Figure("Change");
        QVERIFY(afterThree != QStringLiteral("0"));
    }

    // The same throw started higher or lower reads the same change and the same per cent: the
    // reference ignores where the height's zero is.
    void perCentIgnoresHeight_data() {
        QTest::addColumn<double>("shift");
        QTest::newRow("1000 m up") << 1000.0;
        QTest::newRow("1000 m down") << -1000.0;
        QTest::newRow("119 m down") << -119.0;
    }
    void perCentIgnoresHeight() {
        QFETCH(double, shift);
        QString figures[2][3];
        QString totals[2];
        for (int shifted = 0; shifted < 2; ++shifted) {
            Program p;
            p.Load("N18");
            for (int k = 1; k <= p.m().Scene.Count; ++k)
                p.m().Scene.Objs(k).Pos.Z += shifted ? shift : 0;
            p.Item("N30")->trigger();
            p.Play();
            p.Run(100);
            figures[shifted][0] = p.Figure("Change");
            figures[shifted][1] = p.Figure("ChangePerCent");
            figures[shifted][2] = p.Figure("Reference");
            totals[shifted] = p.Figure("Total");
        }
        // The shift is there: the total, which counts from the height's zero, moved with it.
        QVERIFY(totals[1] != totals[0]);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(figures[1][i], figures[0][i]);
        QCOMPARE(figures[0][0], QStringLiteral("-1.5023"));
    }

    // The shown body's height and speed read exactly as the panel writes them, under a Russian
    // locale too, and no figure of the window has another separator than the panel's.
    void sameTextsAsThePanel_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("Russian") << "ru_RU.UTF-8";
    }
    void sameTextsAsThePanel() {
        QFETCH(QString, locale);
        const std::string previous = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, locale.toLatin1().constData()))
            QSKIP("the locale is not installed (scripts/setup.sh generates it)");
        struct Restore {
            std::string locale;
            ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
        } restore{previous};
        Program p;
        p.Load("N18");
        p.Item("N30")->trigger();
        p.Play();
        p.Run(40);
        QCOMPARE(p.Figure("BodyHeight"), Trimmed(p.Editt(6)));
        QCOMPARE(p.Figure("BodySpeed"), Trimmed(p.Editt(3)));
        QVERIFY(Trimmed(p.Editt(6)).contains('.'));
        for (QLabel* figure : p.Instruments().findChildren<QLabel*>()) {
            if (figure->objectName() == "Caption" || figure->objectName() == "ReferenceNote")
                continue;
            QVERIFY2(!figure->text().contains(','), qPrintable(figure->objectName()));
        }
        QVERIFY(p.Figure("Total").contains('.'));
    }

    // The body's speed is the length of its velocity, in the panel's text; its signed vertical
    // speed tells rising from falling. The panel shows the record's Speed, which the motion
    // and the vector editor work out as the square root of the sum of the squares: at 1e300
    // m/s that sum overflows, and the panel says INF where the window gives the true length.
    void bodySpeeds_data() {
        QTest::addColumn<Vec3>("v");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("vz");
        QTest::newRow("rising") << Vec3{3, 0, 4} << "5.0000"
                                << "5.0000"
                                << "4.0000";
        QTest::newRow("falling") << Vec3{0, 0, -14.05} << "14.0500"
                                 << "14.0500"
                                 << "-14.0500";
        QTest::newRow("1e154 on two axes") << Vec3{1e154, 0, 1e154} << "INF"
                                           << "1.4E+0154"
                                           << "1.0E+0154";
        QTest::newRow("1e300 along Y") << Vec3{0, 1e300, 0} << "INF"
                                       << "1.0E+0300"
                                       << "0.0000";
    }
    void bodySpeeds() {
        QFETCH(Vec3, v);
        QFETCH(QString, panel);
        QFETCH(QString, speed);
        QFETCH(QString, vz);
        Program p;
        p.Item("N30")->trigger();
        TObj& body = p.m().Scene.Objs(1);
        body.V = v;
        body.Speed = SpeedOf(v);
        p.main->RefreshAllViews();
        QCOMPARE(Trimmed(p.Editt(3)), panel);
        QCOMPARE(p.Figure("BodySpeed"), speed);
        QCOMPARE(p.Figure("BodyVz"), vz);
    }

    // The graph's ticks are round, and the time axis stands still for at least 3 s at a time
    // once the run is under way; no energy tick is negative while no energy is.
    void graphAxesStandStill() {
        Program p;
        p.Load("N18");
        p.Item("N30")->trigger();
        p.Play();
        EnergyGraph& graph = p.Instruments().Graph();
        double changedAt = 0;
        AxisRange shown = graph.TimeAxis();
        for (int i = 0; i < 300; ++i) {
            p.Run(1);
            const double now = p.m().Nature.Time;
            CheckRoundTicks(graph.TimeAxis());
            CheckRoundTicks(graph.EnergyAxis());
            double lowest = 0;
            for (const EnergySample& s : graph.Points().Samples())
                lowest = std::min({lowest, s.Kinetic, s.Potential, s.Total});
            if (lowest >= 0) QVERIFY(graph.EnergyAxis().Min >= 0);
            const AxisRange& time = graph.TimeAxis();
            QVERIFY(time.Min <= 0 && time.Max >= now);
            if (time.Min != shown.Min || time.Max != shown.Max) {
                if (changedAt >= 2.5)
                    QVERIFY2(now - changedAt >= 3, qPrintable(QString::number(now)));
                changedAt = now;
                shown = time;
            }
        }
        QVERIFY(p.m().Nature.Time > 20);
    }

    // While the window is closed the graph goes on recording; a stretch of the clock without
    // samples, and a value no axis can take, are gaps in the lines, and the axes stay finite.
    void graphGaps_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("pieces"); // of the total's line
        QTest::newRow("closed for 40 ticks") << "closed" << 1;
        QTest::newRow("3 s without samples") << "jump" << 2;
        QTest::newRow("an energy of 1.7483e+308") << "huge" << 2;
        QTest::newRow("+1e308 and -1e308") << "pair" << 2;
        QTest::newRow("NaN") << "nan" << 2;
    }
    void graphGaps() {
        QFETCH(QString, what);
        QFETCH(int, pieces);
        Program p;
        p.Load("N18");
        p.Item("N30")->trigger();
        p.Play();
        p.Run(10);
        EnergyGraph& graph = p.Instruments().Graph();
        if (what == "closed") {
            p.Instruments().close();
            p.Run(40);
            p.Item("N30")->trigger();
            QCOMPARE(graph.Samples(), 51);
            p.Run(1);
        } else {
            const double t = p.m().Nature.Time;
            if (what == "jump") graph.Add(t + 3, 1, 2, 3);
            if (what == "huge") graph.Add(t + 0.08, 1, 2, 1.7483e308);
            if (what == "pair") {
                graph.Add(t + 0.08, 1e308, 2, 3);
                graph.Add(t + 0.16, 1, -1e308, -1e308);
            }
            if (what == "nan") graph.Add(t + 0.08, 1, 2, NaN);
            graph.Add(graph.Points().Samples().back().Time + 0.08, 1, 2, 3);
        }
        QCOMPARE(static_cast<int>(graph.Pieces(EnergyGraph::TotalLine).size()), pieces);
        for (const AxisRange& axis : {graph.TimeAxis(), graph.EnergyAxis()}) {
            CheckRoundTicks(axis);
            QVERIFY(std::fabs(axis.Max) <= 1e307 && std::fabs(axis.Min) <= 1e307);
        }
        // The lines' points lie within the axes.
        for (int line = 0; line < EnergyGraph::LineCount; ++line)
            for (const auto& piece : graph.Pieces(static_cast<EnergyGraph::Line>(line)))
                for (const QPointF& point : piece) {
                    QVERIFY(point.x() >= graph.TimeAxis().Min && point.x() <= graph.TimeAxis().Max);
                    QVERIFY(point.y() >= graph.EnergyAxis().Min &&
                            point.y() <= graph.EnergyAxis().Max);
                }
        (void)p.Instruments().grab();
        QVERIFY(RecordedErrors().isEmpty());
    }

    // "Копировать данные" puts the graph's points on the clipboard as a table: a header, then
    // one row a point with the time, the three energies and the shown body's columns, values no
    // number can name as the field text writes them.
    void copiesTheTable() {
        Program p;
        p.Load("N18");
        p.Item("N30")->trigger();
        p.Play();
        p.Run(5);
        EnergyGraph& graph = p.Instruments().Graph();
        graph.Add(p.m().Nature.Time + 0.08, NaN, Inf, -Inf);
        auto* copy = p.Instruments().findChild<QPushButton*>("CopyData");
        QVERIFY(copy);
        QCOMPARE(copy->text(), QStringLiteral("Копировать данные"));
        QCOMPARE(copy->accessibleName(), QStringLiteral("Копировать данные"));
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(copy, Qt::LeftButton);
        const QStringList rows = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(rows.size(), graph.Samples() + 2); // and the empty piece after the last "\n"
        QCOMPARE(rows[0], QStringLiteral("Время, с\tКинетическая энергия, Дж\t"
                                         "Потенциальная энергия, Дж\tПолная энергия, Дж\tX, "
                                         "м\tY, м\tZ, м\tVx, м/с\tVy, м/с\tVz, м/с\t|V|, "
                                         "м/с\tРасстояние по горизонтали, м"));
        const TObj& ball = p.m().Menuu.Saves[3].Item.Objs(1);
        const double kinetic = ball.Mass * SpeedOf(ball.V) * SpeedOf(ball.V) / 2;
        const QStringList first = rows[1].split('\t');
        QCOMPARE(first.size(), 12);
        QCOMPARE(first[0], QStringLiteral("0"));
        // Written with the user's decimal mark, for the spreadsheet that reads it.
        const double firstKinetic = QLocale().toDouble(first[1]);
        QCOMPARE(firstKinetic, MeasureScene(p.m().Menuu.Saves[0].Item, p.m().Nature).Kinetic);
        QVERIFY(std::fabs(firstKinetic - kinetic) < 1e-9 * kinetic);
        QCOMPARE(rows[rows.size() - 2].split('\t').mid(1, 3), (QStringList{"NAN", "INF", "-INF"}));
        QCOMPARE(rows.last(), QString());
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

    // A full graph of jagged lines is stroked in short polylines that meet end to end: Qt's
    // raster engine keeps the room of the longest outline it has stroked, which for a thousand
    // jagged points grew the program by 0.7 MB at whatever moment of a run the lines first
    // turned jagged.
    void graphStrokesStayShort() {
        EnergyGraph graph;
        graph.resize(600, 300);
        for (int i = 0; i < EnergyGraph::Capacity; ++i) {
            const double kinetic = i % 2 == 0 ? 1e6 : 0;
            graph.Add(0.08 * i, kinetic, -kinetic, 0.5 * kinetic);
        }
        PolylineRecorder recorder(graph.size());
        graph.render(&recorder);
        const QColor total(0x20, 0x20, 0x20);
        std::vector<const PolylineRecorder::Polyline*> strokes;
        int longest = 0;
        for (const PolylineRecorder::Polyline& line : recorder.Polylines()) {
            longest = std::max(longest, static_cast<int>(line.Points.size()));
            if (line.Colour == total && line.Points.size() > 2) strokes.push_back(&line);
        }
        QVERIFY2(longest <= 64, qPrintable(QString::number(longest)));
        // The total energy's one piece, its strokes end to end: every point once, and each stroke
        // from where the one before it ended.
        QVERIFY(!strokes.empty());
        std::size_t points = strokes.front()->Points.size();
        for (std::size_t k = 1; k < strokes.size(); ++k) {
            QCOMPARE(strokes[k]->Points.front(), strokes[k - 1]->Points.back());
            points += strokes[k]->Points.size() - 1;
        }
        QCOMPARE(points, std::size_t(EnergyGraph::Capacity));
    }

    // A screen reader hears each value after its caption, the graph's three energies and the
    // check items' state.
    void screenReader() {
        Program p;
        p.Item("N30")->trigger();
        auto* kinetic = p.Instruments().findChild<QLabel*>("Kinetic");
        // The caption, the value as shown with a decimal comma, the unit in words.
        QCOMPARE(kinetic->text(), QStringLiteral("0"));
        QCOMPARE(kinetic->accessibleName(), QStringLiteral("Кинетическая энергия: 0 джоулей"));
        auto* spin = p.Instruments().findChild<QLabel*>("SpinLength");
        QVERIFY(spin->accessibleName().startsWith(QStringLiteral("Момент импульса")));
        QWidget* graph = p.Instruments().findChild<QWidget*>("EnergyGraph");
        const QString description = graph->accessibleDescription();
        QVERIFY2(description.startsWith(QStringLiteral("кинетическая энергия 0 джоулей, с начала "
                                                       "опыта 0 джоулей; потенциальная энергия ")),
                 qPrintable(description));
        QVERIFY(description.contains(QStringLiteral("; полная энергия ")));

        QMenu* service = p.main->findChild<QMenu*>("N3");
        p.Item("N27")->setChecked(true);
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(service);
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->childCount(), 7);
        const char16_t* const checkItems[] = {u"Отметки на траектории",
                                              u"Сохранять следы прошлых опытов"};
        for (int i = 0; i < 2; ++i) {
            QAccessibleInterface* item = menu->child(5 + i);
            QCOMPARE(item->text(QAccessible::Name), QString::fromUtf16(checkItems[i]));
            QVERIFY(item->state().checkable);
            QVERIFY(!item->state().checked);
        }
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
