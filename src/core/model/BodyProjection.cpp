// TObj's projection: where a body's sprite stands on the drawing surface and how large it is.
// It is arithmetic on the record alone, and the model's own operations need it: a new body
// and every body of a built-in experiment are projected as they are made.
#include <cmath>

#include "core/model/SceneRecord.h"
#include "core/model/ScreenPoint.h"

namespace kinemor {

namespace {

// Screen values are stored in 32-bit integers; a position far off the surface
// (or not a number at all) must not be converted, so such a body goes off-surface.
constexpr double ScreenLimit = 1.0e9;

bool Representable(double v) {
    return std::isfinite(v) && std::fabs(v) <= ScreenLimit;
}

// Round half to even: the current rounding mode is the default, to nearest.
int RoundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// The oblique view's point of pos on a surface whose half sizes are w2 and h2, unrounded.
double CentreX(const Vec3& pos, int w2) {
    return pos.Y - ObliqueLeftPerX * pos.X + w2;
}
double CentreY(const Vec3& pos, int h2) {
    return h2 - (pos.Z - ObliqueDownPerX * pos.X);
}

// Written as "inside the range" so that a NaN X is outside too.
bool SpriteDrawnAt(double x) {
    return x <= SpriteNearestX && x >= SpriteFarthestX;
}

} // namespace

void TObj::Project(int w, int h) {
    const int w2 = w / 2;
    const int h2 = h / 2;
    const double x = Pos.X;
    const double grow = x * SpriteGrowthPer100X / 100;
    const double sizeW = BaseW + grow;
    const double sizeH = BaseH + grow;
    const double centreX = CentreX(Pos, w2);
    const double centreY = CentreY(Pos, h2);
    if (!SpriteDrawnAt(x) || !Representable(sizeW) || !Representable(sizeH) ||
        !Representable(centreX) || !Representable(centreY)) {
        CurW = BaseW;
        CurH = BaseH;
        ScrX = OffSurfaceCorner;
        ScrY = OffSurfaceCorner;
        return;
    }
    CurW = RoundEven(sizeW);
    CurH = RoundEven(sizeH);
    ScrX = RoundEven(centreX) - CurW / 2;
    ScrY = RoundEven(centreY) - CurH / 2;
}

void TObj::KeepScreen() {
    OldScrX = ScrX;
    OldScrY = ScrY;
}

void ProjectAll(TItem& scene, int w, int h) {
    for (int i = 1; i <= scene.Count; ++i)
        scene.Objs(i).Project(w, h);
}

std::optional<ScreenPoint> ObliqueCentre(const Vec3& pos, int w, int h) {
    const double centreX = CentreX(pos, w / 2);
    const double centreY = CentreY(pos, h / 2);
    if (!Representable(centreX) || !Representable(centreY)) return std::nullopt;
    return ScreenPoint{RoundEven(centreX), RoundEven(centreY)};
}

std::optional<ScreenPoint> SpriteCentre(const Vec3& pos, int w, int h) {
    if (!SpriteDrawnAt(pos.X)) return std::nullopt;
    return ObliqueCentre(pos, w, h);
}

} // namespace kinemor
