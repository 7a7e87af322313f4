#pragma once

#include <string>

#include "core/model/SpriteRefs.h"
#include "core/model/Vec3.h"

struct Model;

// One body.
struct TObj {
    std::string Name;
    double Mass = 0;
    double Charge = 0;
    double Speed = 0;
    Vec3 V;
    Vec3 NewV;
    SpriteImageRef Image;
    int BaseH = 0;
    int BaseW = 0;
    int CurH = 0;
    int CurW = 0;
    int BmpH = 0;
    int BmpW = 0;
    Vec3 Pos;
    int ScrX = 0;
    int ScrY = 0;
    int OldScrX = 0;
    int OldScrY = 0;
    SpriteBackRef Back;
    TRect SrcRect;
    TRect DstRect;

    // Gives the record a new body: defaults, name, sprite objects, place.
    void Init(Model& m);
    // Releases the body's sprite objects and takes its number back.
    void FreeImages(Model& m);
    // One integration sub-step of this body, which is body i of the working scene.
    void Move(Model& m, int i);
    // Sprite size and screen place from the position, on a surface of w x h pixels.
    void Project(int w, int h);
    void KeepScreen();
};
