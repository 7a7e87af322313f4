#pragma once

#include <QImage>

#include "core/model/SceneRecord.h"

class Trails;

// Sprite drawing on a Format_RGB32 surface. Each body keeps in its Back the surface under
// its sprite, so a frame touches only the sprite rectangles and the grid is never redrawn.
// Rectangles are clipped to the surface; a body whose Image or Back is missing is skipped.

// Puts every body's saved background back at (OldScrX, OldScrY), opaque, at Back's size.
void EraseSprites(kinemor::TItem& scene, QImage& surface);

// Makes the current places the old ones, then saves the surface under every body's new
// rectangle into its Back. Call it only while no sprite is on the surface.
void GrabBacks(kinemor::TItem& scene, QImage& surface);

// Draws the sprites in Order, stretched and transparent; a body below the floor gets the
// grid lines of its Back laid over it, or those of floorGrid when one is given (a Back that
// holds the bodies' paths as well). Expects SortByDepth and GrabBacks to have run.
void DrawSprites(kinemor::TItem& scene, QImage& surface, const QImage* floorGrid = nullptr);

// One whole frame: SortByDepth, EraseSprites, GrabBacks, DrawSprites. With trails, the paths
// go onto the sprite-free surface before the backgrounds are saved, so they lie under every
// sprite and the sprites' erasing keeps them; join says the frame is a tick's.
void DrawFrame(kinemor::TItem& scene, QImage& surface, Trails* trails = nullptr, bool join = false);
