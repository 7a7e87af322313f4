#include "core/engine/SceneFigures.h"

#include <cmath>

namespace {

// The squared distance below which the sub-step lets a pair feel no force.
constexpr double CutOff = PairCutOff;

Vec3 Scaled(const Vec3& v, double f) {
    return {v.X * f, v.Y * f, v.Z * f};
}
Vec3 Minus(const Vec3& a, const Vec3& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
void Add(Vec3& sum, const Vec3& v) {
    sum.X += v.X;
    sum.Y += v.Y;
    sum.Z += v.Z;
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
double Squared(const Vec3& v) {
    return v.X * v.X + v.Y * v.Y + v.Z * v.Z;
}

} // namespace

double Length(const Vec3& v) {
    return std::sqrt(Squared(v));
}

double PairPotential(const TNature& nature, const TObj& a, const TObj& b) {
    double s = Squared(Minus(b.Pos, a.Pos));
    // Written so that a NaN distance stays NaN instead of taking the cut-off's value.
    if (s < CutOff) s = CutOff;
    return -(nature.Gconst * a.Mass * b.Mass - nature.K * a.Charge * b.Charge) / (4 * s * s);
}

SceneFigures MeasureScene(const TItem& scene, const TNature& nature) {
    SceneFigures f;
    Vec3 weighted;
    for (int i = 1; i <= scene.Count; ++i) {
        const TObj& body = scene.Objs(i);
        f.Kinetic += body.Mass * Squared(body.V) / 2;
        f.Potential += body.Mass * nature.g * body.Pos.Z;
        for (int j = i + 1; j <= scene.Count; ++j)
            f.Potential += PairPotential(nature, body, scene.Objs(j));
        f.Mass += body.Mass;
        Add(f.Momentum, Scaled(body.V, body.Mass));
        Add(weighted, Scaled(body.Pos, body.Mass));
    }
    f.Total = f.Kinetic + f.Potential;
    f.Centre = Scaled(weighted, 1 / f.Mass);
    f.CentreVelocity = Scaled(f.Momentum, 1 / f.Mass);
    for (int i = 1; i <= scene.Count; ++i) {
        const TObj& body = scene.Objs(i);
        const Vec3 r = Minus(body.Pos, f.Centre);
        const Vec3 v = Minus(body.V, f.CentreVelocity);
        Add(f.Spin, Scaled(Cross(r, v), body.Mass));
    }
    return f;
}

BodyFigures MeasureBody(const TItem& scene, int k) {
    const TObj& body = scene.Objs(k);
    BodyFigures f;
    f.Height = body.Pos.Z;
    f.Speed = Length(body.V);
    f.Kinetic = body.Mass * Squared(body.V) / 2;
    for (int j = 1; j <= scene.Count; ++j) {
        if (j == k) continue;
        const double d = Length(Minus(scene.Objs(j).Pos, body.Pos));
        // A NaN distance is kept: the figure must not pretend the body is alone.
        if (!f.Nearest || d < *f.Nearest || std::isnan(d)) f.Nearest = d;
    }
    return f;
}
