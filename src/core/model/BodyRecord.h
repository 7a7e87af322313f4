#pragma once

#include <string>

#include "core/model/SpriteRefs.h"
#include "core/model/Vec3.h"

namespace kinemor {

struct Model;

// TObj: one body. A plain value: a copy shares the two sprite objects (Image, Back)
// with the original, so a body saved into a slot draws with the same pictures.
struct TObj {
    std::string Name;     // "Объект <n>", also the caption of the body's selector entry
    double Mass = 0;      // kg; attracts the others and divides the force into the acceleration
    double Charge = 0;    // C; enters the Coulomb term
    double Speed = 0;     // m/s, the length of V; shown, never turned back into V
    Vec3 V;               // velocity, m/s
    Vec3 NewV;            // m/s, the velocity within one sub-step; copied back into V at its end
    SpriteImageRef Image; // the picture as loaded from the sprite file
    int Picture = 0;      // which sprite file the picture came from, 1 to 3 ("obj<n>.bmp")
    int BaseH = 0;        // px, the picture's height as loaded
    int BaseW = 0;        // px, the picture's width as loaded
    int CurH = 0;         // px, the height as drawn, scaled with depth
    int CurW = 0;         // px, the width as drawn, scaled with depth
    int BmpH = 0;         // px, as loaded; kept for completeness, never read
    int BmpW = 0;         // px, as loaded; kept for completeness, never read
    Vec3 Pos;             // position, m; Z is up
    int ScrX = 0;         // px, the sprite's left edge on the drawing surface
    int ScrY = 0;         // px, the sprite's top edge on the drawing surface
    int OldScrX = 0;      // px, left edge where Back was last taken from the surface
    int OldScrY = 0;      // px, top edge where Back was last taken from the surface
    SpriteBackRef Back;   // the surface under the sprite, put back to erase it
    TRect SrcRect;        // the whole of Back; kept for completeness, never read
    TRect DstRect;        // the surface rectangle copied into Back; kept, never read

    // Gives the record a new body: defaults, name, sprite objects, place.
    void Init(Model& m);
    // Releases the body's sprite objects and takes its number back.
    void FreeImages(Model& m);
    // Sprite size and screen place from the position, on a surface of w x h pixels.
    void Project(int w, int h);
    void KeepScreen();
};

} // namespace kinemor
