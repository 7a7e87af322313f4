#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <vector>

#include "core/measure/KeptRuns.h"
#include "core/measure/PathMarks.h"

// The marks of a throw on the drawing surface, drawn into it as the paths are (under the
// sprites, wiped with them): a small ring at the mark and its label beside it. The paths and
// marks of kept runs are drawn thinner and dimmer.

// The ring's radius and its line's width, in the surface's pixels.
inline constexpr int MarkRadius = 4;
// The label's size in the surface's pixels, which grow with the program's scale.
inline constexpr int MarkLabelPixels = 11;
// A mark's colour, and the share of it a kept run's marks and paths keep.
inline constexpr QRgb MarkColour = 0xffffe680u;
inline constexpr double KeptShare = 0.5;

QFont MarkFont();

// Where a mark's label goes on a w x h surface for a mark at (x, y): above and to the right of
// the ring, or below it, or to its left, or a row further up or down, the first of these that
// covers none of the labels taken so far; each moved inside the surface where it would leave it.
QRect MarkLabelPlace(int x, int y, QSize label, QSize surface,
                     const std::vector<QRect>& taken = {});

// Draws a mark when its place is on the surface, its label clear of those in taken, to which
// it is added; returns whether it drew.
bool DrawMark(QImage& surface, const kinemor::PathMark& mark, std::vector<QRect>& taken,
              bool kept = false);

// A kept run: its segments one pixel wide in their colours at KeptShare, then its marks.
void DrawKeptRun(QImage& surface, const kinemor::KeptRun& run, std::vector<QRect>& taken);

// A colour at a share of its strength.
QRgb Dimmed(QRgb colour, double share);
