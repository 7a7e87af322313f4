#pragma once

#include <QLineF>
#include <QRgb>
#include <vector>

#include "core/model/SceneRecord.h"
#include "core/model/ScreenPoint.h"

class QPainter;

// One body's velocity arrow: from its sprite's centre to the view of where it would be one
// second later at its present velocity, Pos + V x 1 s, so its length reads in metres per
// second at the body's depth. Shaft is that line cut to the surface; the head is drawn only
// when the end lies on the surface. An end too far for the view to place (a billion pixels)
// still gives a shaft to the surface's edge along the true direction; To is then From.
struct VelocityArrow {
    kinemor::ScreenPoint From;
    kinemor::ScreenPoint To;
    QLineF Shaft;
    bool Head = false;
};

// The arrows of bodies 1 to Count on a w x h surface. A body without a sprite centre on the
// surface, of a negative or non-finite mass, with a velocity that is not finite or that moves
// its view by less than a pixel has none; mass 0, a test particle, has one. Nothing lies more
// than a few pixels off the surface.
std::vector<VelocityArrow> VelocityArrows(const kinemor::TItem& scene, int w, int h);

// Draws arrows over whatever the painter shows: they are an overlay, never part of the surface.
void PaintVelocityArrows(QPainter& painter, const std::vector<VelocityArrow>& arrows);

// The arrows' colour, apart from the grid's white and the sprites' reds, greens and blues,
// with a dark outline that parts it from the white grid as well; widths in the surface's
// pixels, which grow with the program's scale.
inline constexpr QRgb ArrowColour = 0xFFFFD040u;
inline constexpr QRgb ArrowOutlineColour = 0xFF202020u;
inline constexpr int ArrowWidth = 2;
inline constexpr int ArrowOutline = 1;
