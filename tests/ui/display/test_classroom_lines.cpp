// The paths and velocity arrows as a class sees them on a projector: wide, light lines, for
// every body that moves, and arrows that leave the surface along their true direction at any
// finite speed.
#include <QAction>
#include <QColor>
#include <QtTest>
#include <cmath>

#include "core/model/ScreenPoint.h"
#include "core/model/Tuning.h"
#include "support/DrivenProgram.h"
#include "ui/display/Sprites.h"
#include "ui/display/Surface.h"
#include "ui/display/Trails.h"
#include "ui/display/VelocityArrows.h"

using namespace kinemor;

namespace {

struct Program : DrivenProgram {
    // Body 1 alone, without free fall, at pos moving at v.
    TObj& Lone(double mass, Vec3 pos, Vec3 v) {
        m().Nature.g = 0;
        TObj& body = m().Scene.Objs(1);
        body.Mass = mass;
        body.Pos = pos;
        body.V = v;
        body.Project(SurfaceWidth, SurfaceHeight);
        main->DrawScene();
        return body;
    }
};

// A sprite of one colour on a transparent corner, as a body's picture.
TObj BodyOfColour(QRgb colour) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(colour);
    picture.setPixel(0, 7, qRgb(255, 0, 255));
    TObj body;
    body.Image = SpriteFromPicture(picture).Image;
    return body;
}

double Hue(QRgb colour) {
    return QColor::fromRgb(colour).hsvHueF();
}

} // namespace

Q_DECLARE_METATYPE(Vec3)

class ClassroomLinesTest : public QObject {
    Q_OBJECT
  private slots:
    // Light enough against black for the back of a class, keeping the sprite's hue.
    void pathColourIsLight_data() {
        QTest::addColumn<QRgb>("sprite");
        QTest::newRow("dark blue") << qRgb(0, 0, 128);
        QTest::newRow("pure blue") << qRgb(0, 0, 255);
        QTest::newRow("dark red") << qRgb(90, 0, 0);
        QTest::newRow("deep violet") << qRgb(40, 0, 60);
        QTest::newRow("green") << qRgb(0, 160, 0);
        QTest::newRow("nearly black") << qRgb(1, 1, 2);
        QTest::newRow("yellow") << qRgb(230, 230, 0);
    }
    void pathColourIsLight() {
        QFETCH(QRgb, sprite);
        const QRgb path = Trails::PathColour(BodyOfColour(sprite));
        QVERIFY2(RelativeLuminance(path) >= LeastPathLuminance,
                 qPrintable(QColor::fromRgb(path).name()));
        if (qRed(sprite) != qGreen(sprite) || qGreen(sprite) != qBlue(sprite))
            QVERIFY(std::fabs(Hue(path) - Hue(sprite)) < 0.02);
    }

    // The program's own sprites as well.
    void spritePathsAreLight() {
        Program p;
        for (int digit = 1; digit <= 3; ++digit) {
            TObj body;
            body.Image = p.main->Drawing().LoadSprite(digit).Image;
            QVERIFY(RelativeLuminance(Trails::PathColour(body)) >= LeastPathLuminance);
        }
    }

    // Across its run a path is PathWidth pixels thick, whichever way the body moves.
    void pathIsWide_data() {
        QTest::addColumn<Vec3>("v");
        QTest::newRow("to the right") << Vec3{0, 30, 0};
        QTest::newRow("up") << Vec3{0, 0, 30};
        QTest::newRow("slanting") << Vec3{0, 25, 25};
    }
    void pathIsWide() {
        QFETCH(Vec3, v);
        Program p;
        p.Lone(10, {0, -60, -60}, v);
        p.Item("N27")->setChecked(true);
        p.Play();
        p.Run(20);
        const QImage under = p.Underneath();
        const QImage grid = CleanGrid();
        // Across the path, half way along it: horizontally for an upward run, else vertically.
        const auto from = SpriteCentre({0, -60, -60}, SurfaceWidth, SurfaceHeight);
        const TObj& body = p.m().Scene.Objs(1);
        const auto to = SpriteCentre(body.Pos, SurfaceWidth, SurfaceHeight);
        QVERIFY(from && to);
        const QPoint middle((from->X + to->X) / 2, (from->Y + to->Y) / 2);
        const bool upward = v.Y == 0;
        int thickness = 0;
        for (int d = -4; d <= 4; ++d) {
            const QPoint at = middle + (upward ? QPoint(d, 0) : QPoint(0, d));
            if (under.pixel(at) != grid.pixel(at) && under.pixel(at) != qRgb(0, 0, 0)) ++thickness;
        }
        // Two pixels at the least: one vanishes on a projector.
        QVERIFY2(thickness >= 2 && thickness >= PathWidth, qPrintable(QString::number(thickness)));
        QVERIFY(thickness <= PathWidth + 1);
    }

    // A body of mass 0 moves as a test particle: it leaves its path and has its arrow.
    void masslessBodyDrawsPathAndArrow() {
        Program p;
        p.Lone(0, {0, -50, 50}, {0, 20, 0});
        p.Item("N27")->setChecked(true);
        p.Item("N28")->setChecked(true);
        QCOMPARE(VelocityArrows(p.m().Scene, SurfaceWidth, SurfaceHeight).size(), size_t(1));
        p.Play();
        p.Run(10);
        QVERIFY(p.Underneath() != CleanGrid());
        const auto arrows = VelocityArrows(p.m().Scene, SurfaceWidth, SurfaceHeight);
        QCOMPARE(arrows.size(), size_t(1));
        QVERIFY(arrows[0].Head);
        QVERIFY(RecordedErrors().isEmpty());
    }

    // The arrow is at least ArrowWidth pixels of its colour across, with the dark outline on
    // both sides, so it shows over the white grid as over the black.
    void arrowIsWideAndOutlined() {
        Program p;
        p.Lone(10, {0, -100, 0}, {0, 60, 0}); // along the grid's middle line
        p.Item("N28")->setChecked(true);
        const QImage shown = p.Shown();
        const auto from = SpriteCentre({0, -100, 0}, SurfaceWidth, SurfaceHeight);
        const int x = from->X + 40; // past the sprite, before the head
        int coloured = 0;
        int outline = 0;
        for (int y = from->Y - 5; y <= from->Y + 5; ++y) {
            if (shown.pixel(x, y) == ArrowColour) ++coloured;
            if (shown.pixel(x, y) == ArrowOutlineColour) ++outline;
        }
        QVERIFY2(coloured >= 2 && coloured >= ArrowWidth, qPrintable(QString::number(coloured)));
        QCOMPARE(outline, 2 * ArrowOutline);
    }

    // Past the view's limit the shaft still runs from the body to the surface's edge along the
    // velocity's true direction, with no head, and no coordinate huge.
    void farArrowIsCutAtTheEdge_data() {
        QTest::addColumn<double>("speed");
        QTest::addColumn<Vec3>("direction");
        for (double speed : {9e8, 1e9, 1e15, 1e300})
            for (const auto& [name, d] : {std::pair{"Y", Vec3{0, 1, 0}},
                                          {"-Y", Vec3{0, -1, 0}},
                                          {"X", Vec3{1, 0, 0}},
                                          {"Z", Vec3{0, 0, 1}},
                                          {"slant", Vec3{0.6, -0.3, 0.2}}})
                QTest::addRow("%g m/s along %s", speed, name) << speed << d;
    }
    void farArrowIsCutAtTheEdge() {
        QFETCH(double, speed);
        QFETCH(Vec3, direction);
        Program p;
        const Vec3 v{direction.X * speed, direction.Y * speed, direction.Z * speed};
        p.Lone(10, {10, 20, 30}, v);
        const auto arrows = VelocityArrows(p.m().Scene, SurfaceWidth, SurfaceHeight);
        QCOMPARE(arrows.size(), size_t(1));
        const VelocityArrow& a = arrows[0];
        QVERIFY(!a.Head);
        const QPointF start(a.From.X, a.From.Y);
        QCOMPARE(a.Shaft.p1(), start);
        const QPointF end = a.Shaft.p2();
        QVERIFY(end.x() >= 0 && end.x() <= SurfaceWidth - 1);
        QVERIFY(end.y() >= 0 && end.y() <= SurfaceHeight - 1);
        const bool atEdge = end.x() < 0.5 || end.x() > SurfaceWidth - 1.5 || end.y() < 0.5 ||
                            end.y() > SurfaceHeight - 1.5;
        QVERIFY2(atEdge, qPrintable(QStringLiteral("%1, %2").arg(end.x()).arg(end.y())));
        const QPointF truth(direction.Y - 0.8666 * direction.X, -(direction.Z - 0.5 * direction.X));
        const QPointF drawn = end - start;
        const double turn = std::atan2(truth.x() * drawn.y() - truth.y() * drawn.x(),
                                       truth.x() * drawn.x() + truth.y() * drawn.y());
        QVERIFY2(std::fabs(turn) < 0.01, qPrintable(QString::number(turn)));
        p.Item("N28")->setChecked(true);
        QVERIFY(p.Shown() != p.main->Surface());
        QVERIFY(RecordedErrors().isEmpty());
    }
};

KINEMOR_APP_TEST_MAIN(ClassroomLinesTest)
#include "test_classroom_lines.moc"
