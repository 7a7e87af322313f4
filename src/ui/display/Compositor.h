#pragma once

#include <QImage>

#include "core/model/SceneRecord.h"

// Sprite drawing on a Format_RGB32 surface. Each body keeps in its Back the surface under
// its sprite, so a frame touches only the sprite rectangles and the grid is never redrawn.
// Rectangles are clipped to the surface; a body whose Image or Back is missing is skipped.

// Puts every body's saved background back at (OldScrX, OldScrY), opaque, at Back's size.
void EraseSprites(TItem& scene, QImage& surface);

// Makes the current places the old ones, then saves the surface under every body's new
// rectangle into its Back. Call it only while no sprite is on the surface.
void GrabBacks(TItem& scene, QImage& surface);

// Draws the sprites in Order, stretched and transparent; a body below the floor gets the
// grid lines of its Back laid over it. Expects SortByDepth and GrabBacks to have run.
void DrawSprites(TItem& scene, QImage& surface);

// One whole frame: SortByDepth, EraseSprites, GrabBacks, DrawSprites.
void DrawFrame(TItem& scene, QImage& surface);
