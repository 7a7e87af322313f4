#pragma once

#include <QImage>
#include <QPoint>
#include <QRgb>

// A drawing surface of w x h pixels in Format_RGB32, filled black.
QImage MakeSurface(int w, int h);

// Offset of the grid's i-th line of constant X (i from -6 to 6) from the surface's centre.
QPoint GridRowOffset(int i);

// Draws the white floor grid centred on the surface: 13 lines of constant X, then 13 of
// constant Y, one pixel wide and not antialiased. Lines reaching past an edge are clipped.
void DrawGrid(QImage& surface);

// The one pixel line of the surface, for the grid and the paths alike: the pixels from `from`
// towards `to`, each the top-left of a width x width square, not antialiased. With `last` off
// the end point is left out, as a pen's line-to leaves the pixel where the pen stays. Pixels off
// the surface are left out.
void PixelLine(QImage& surface, QPoint from, QPoint to, QRgb colour, int width, bool last);
