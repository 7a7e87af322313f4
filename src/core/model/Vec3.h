#pragma once

#include <cmath>

namespace kinemor {

// A vector of the scene: X, Y, Z; Z is vertical and free fall pulls along -Z.
struct Vec3 {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// The length of a velocity: a body's speed. Summed in the order X, Y, Z, as every place that
// shows a speed must agree with the motion's own to the bit.
inline double SpeedOf(const Vec3& v) {
    return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
}

// Left, top, right, bottom.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

} // namespace kinemor
