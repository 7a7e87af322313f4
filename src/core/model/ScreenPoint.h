#pragma once

#include <optional>

#include "core/model/Vec3.h"

namespace kinemor {

// A pixel of the drawing surface: x to the right, y down from the top-left corner.
struct ScreenPoint {
    int X = 0;
    int Y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// The oblique view: Y runs to the right and Z up, one pixel a metre, and X, towards the viewer,
// slants down to the left by these pixels a metre (across, not cos 30°).
inline constexpr double ObliqueLeftPerX = 0.8666;
inline constexpr double ObliqueDownPerX = 0.5;
// A sprite gains this many pixels of width and of height for every 100 m of X.
inline constexpr double SpriteGrowthPer100X = 10;
// The sprite of a body with X outside [SpriteFarthestX, SpriteNearestX] is not drawn: Project
// gives it its base size and puts its corner at (OffSurfaceCorner, OffSurfaceCorner), above and to
// the left of the surface.
inline constexpr double SpriteNearestX = 400;
inline constexpr double SpriteFarthestX = -300;
inline constexpr int OffSurfaceCorner = -300;

// The pixel the oblique view puts a point of the scene on, rounded as a sprite's centre is
// (W2 + Y - ObliqueLeftPerX X, H2 - Z + ObliqueDownPerX X) on a w x h surface; none when it is
// not finite or lies more than a billion pixels away, where no drawing may go.
std::optional<ScreenPoint> ObliqueCentre(const Vec3& pos, int w, int h);

// The centre of a body's sprite as Project places it: ObliqueCentre, and none where Project
// sends the sprite off the surface (X outside [SpriteFarthestX, SpriteNearestX]).
std::optional<ScreenPoint> SpriteCentre(const Vec3& pos, int w, int h);

// Whether a point lies on a w x h surface.
inline bool OnSurface(const ScreenPoint& p, int w, int h) {
    return p.X >= 0 && p.X < w && p.Y >= 0 && p.Y < h;
}

} // namespace kinemor
