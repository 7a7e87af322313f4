#include "ui/display/VelocityArrows.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace kinemor;

namespace {

// Liang-Barsky: cuts the segment a-b to the rectangle [0, w-1] x [0, h-1]; false when nothing
// of it is left. Ends far off the surface never reach the painter as huge coordinates.
bool CutToSurface(QPointF& a, QPointF& b, int w, int h) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x(), w - 1 - a.x(), a.y(), h - 1 - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF start = a;
    a = start + t0 * QPointF(dx, dy);
    b = start + t1 * QPointF(dx, dy);
    return true;
}

// Where the arrow of a velocity points from its start, in surface pixels, when its end (one
// second ahead) lies past the projection's limit: along the view of the velocity, scaled to
// Reach pixels. Scaling the velocity by its largest component first keeps the view finite at
// any finite speed; none when the velocity moves the view nowhere.
std::optional<QPointF> FarDirection(const Vec3& v) {
    const double largest = std::max({std::fabs(v.X), std::fabs(v.Y), std::fabs(v.Z)});
    if (!(largest > 0)) return std::nullopt;
    const double x = v.X / largest;
    const double y = v.Y / largest;
    const double z = v.Z / largest;
    const QPointF d(y - 0.8666 * x, -(z - 0.5 * x));
    const double across = std::max(std::fabs(d.x()), std::fabs(d.y()));
    if (!(across > 0)) return std::nullopt;
    constexpr double Reach = 1e6; // far past any surface's edge, far below a huge coordinate
    return d * (Reach / across);
}

} // namespace

std::vector<VelocityArrow> VelocityArrows(const TItem& scene, int w, int h) {
    std::vector<VelocityArrow> arrows;
    for (int k = 1; k <= scene.Count; ++k) {
        const TObj& body = scene.Objs(k);
        // Mass 0 is a test particle and moves; a negative or non-finite mass is not followed.
        if (!std::isfinite(body.Mass) || !(body.Mass >= 0)) continue;
        if (!std::isfinite(body.V.X) || !std::isfinite(body.V.Y) || !std::isfinite(body.V.Z))
            continue;
        const auto from = SpriteCentre(body.Pos, w, h);
        if (!from || !OnSurface(*from, w, h)) continue;
        const Vec3 later{body.Pos.X + body.V.X, body.Pos.Y + body.V.Y, body.Pos.Z + body.V.Z};
        const auto to = ObliqueCentre(later, w, h);
        QPointF a(from->X, from->Y);
        QPointF b;
        VelocityArrow arrow{*from, *from, {}, false};
        if (to) {
            if (*to == *from) continue;
            arrow.To = *to;
            arrow.Head = OnSurface(*to, w, h);
            b = QPointF(to->X, to->Y);
        } else {
            // The end lies beyond what the view can place: the shaft still leaves the surface
            // along the arrow's true direction.
            const auto d = FarDirection(body.V);
            if (!d) continue;
            b = a + *d;
        }
        if (!CutToSurface(a, b, w, h)) continue;
        arrow.Shaft = QLineF(a, b);
        arrows.push_back(arrow);
    }
    return arrows;
}

void PaintVelocityArrows(QPainter& painter, const std::vector<VelocityArrow>& arrows) {
    if (arrows.empty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Every arrow's dark outline first, then every arrow over it: the outline sets the light
    // arrow off the white grid and never covers another arrow.
    for (int pass = 0; pass < 2; ++pass) {
        QPen pen(QColor::fromRgb(pass == 0 ? ArrowOutlineColour : ArrowColour),
                 pass == 0 ? ArrowWidth + 2 * ArrowOutline : ArrowWidth);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        for (const VelocityArrow& arrow : arrows) {
            painter.drawLine(arrow.Shaft);
            if (!arrow.Head) continue;
            // Two barbs of 7 pixels at 25 degrees either side of the shaft, at its end.
            const QLineF whole(QPointF(arrow.From.X, arrow.From.Y),
                               QPointF(arrow.To.X, arrow.To.Y));
            for (double turn : {155.0, -155.0}) {
                QLineF barb =
                    QLineF::fromPolar(std::min(7.0, whole.length()), whole.angle() + turn);
                barb.translate(whole.p2());
                painter.drawLine(barb);
            }
        }
    }
    painter.restore();
}
