#pragma once

#include <QImage>
#include <array>
#include <utility>
#include <vector>

#include "core/measure/KeptRuns.h"

#include "core/model/SceneRecord.h"
#include "core/model/ScreenPoint.h"

// The paths of the bodies, drawn into the drawing surface between the floor grid and the
// sprites: each drawn tick joins a body's sprite centre to its centre at the tick before with a
// line PathWidth pixels wide in a colour taken from its sprite, light enough for a projector. The
// surface itself holds the paths, so a long run takes no more memory; only the last centre of each
// body is kept. A path's width in the surface's pixels: a one-pixel line vanishes on a class
// projector. The surface grows with the program's scale, and the path with it.
inline constexpr int PathWidth = 2;

// The least relative luminance of a path's colour (against black, 0 to 1): below it a path is
// hard to see from the back of a class.
inline constexpr double LeastPathLuminance = 0.35;

// The relative luminance of a colour, from its linearised sRGB channels.
double RelativeLuminance(QRgb colour);

class Trails {
  public:
    Trails();

    // Forgets every last centre: the next frame starts every path afresh.
    void Forget();

    // Notes where every body is, and on a tick (join) draws the segment from its last centre.
    // A body without a centre on the surface (off it, not finite, or of a negative or
    // non-finite mass) leaves a gap; a body of mass 0 moves, and leaves its path. Called while no
    // sprite is on the surface.
    void Draw(const kinemor::TItem& scene, QImage& surface, bool join);

    // Whether a segment has been drawn since Forget: only then has the surface anything to wipe.
    bool Drawn() const { return drawn_; }

    // While recording, every segment drawn is noted as well, so a finished run can be kept.
    void Record(bool on) { recording_ = on; }
    // The segments noted since the last call, or since recording began.
    std::vector<kinemor::PathSegment> TakeRecorded() { return std::exchange(recorded_, {}); }

    // The floor grid alone: a body below the floor shows this grid over its sprite, not the
    // paths that its background holds as well.
    const QImage& Grid() const { return grid_; }

    // The colour of a path for a sprite picture: its visible pixels' mean, its brightest channel
    // lifted to 230, then mixed with white, keeping its hue, until its relative luminance
    // reaches LeastPathLuminance.
    static QRgb PathColour(const kinemor::TObj& body);

  private:
    struct Last {
        bool Known = false;
        kinemor::ScreenPoint At;
        QRgb Colour = 0;
        bool Coloured = false;
    };
    std::array<Last, kinemor::MaxBodies + 1> last_;
    QImage grid_;
    bool drawn_ = false;
    bool recording_ = false;
    std::vector<kinemor::PathSegment> recorded_;
};
