#pragma once

// A vector of the scene: X, Y, Z; Z is vertical and free fall pulls along -Z.
struct Vec3 {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// Left, top, right, bottom.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};
