#pragma once

#include <QImage>
#include <QPoint>

// A drawing surface of w x h pixels in Format_RGB32, filled black.
QImage MakeSurface(int w, int h);

// Offset of the grid's i-th line of constant X (i from -6 to 6) from the surface's centre.
QPoint GridRowOffset(int i);

// Draws the white floor grid centred on the surface: 13 lines of constant X, then 13 of
// constant Y, one pixel wide and not antialiased. Lines reaching past an edge are clipped.
void DrawGrid(QImage& surface);
