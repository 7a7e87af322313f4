#include "ui/display/SurfaceHost.h"

#include "core/model/Tuning.h"
#include "ui/display/Compositor.h"
#include "ui/display/DataFiles.h"
#include "ui/display/Sprites.h"
#include "ui/display/Surface.h"

SurfaceHost::SurfaceHost() : surface_(MakeSurface(SurfaceWidth, SurfaceHeight)) {}

void SurfaceHost::ClearAndDrawGrid() {
    surface_ = MakeSurface(SurfaceWidth, SurfaceHeight);
    DrawGrid(surface_);
    SurfaceChanged();
}

LoadedSprite SurfaceHost::LoadSprite(int digit) {
    if (!folder_.isEmpty()) return LoadSpriteFile(folder_, digit);
    return LoadSpriteFile(ChooseDataFile(QStringLiteral("obj%1.bmp").arg(digit)), digit);
}

void SurfaceHost::EraseSprites() {
    if (!scene_) return;
    ::EraseSprites(*scene_, surface_);
    SurfaceChanged();
}

void SurfaceHost::GrabBacks() {
    if (scene_) ::GrabBacks(*scene_, surface_);
}

void SurfaceHost::DrawScene() {
    Frame(false);
}

void SurfaceHost::DrawTickScene() {
    Frame(true);
}

void SurfaceHost::Frame(bool join) {
    if (scene_) {
        DrawFrame(*scene_, surface_, trailsOn_ ? &trails_ : nullptr, join);
        ++frames_;
        SurfaceChanged();
    }
    ModelChanged();
}

void SurfaceHost::SetTrails(bool on) {
    if (on == trailsOn_) return;
    WipeTrails();
    trailsOn_ = on;
    // The paths start where the bodies stand now.
    if (on && scene_) trails_.Draw(*scene_, surface_, false);
}

void SurfaceHost::WipeTrails() {
    const bool drawn = trails_.Drawn();
    trails_.Forget();
    if (!drawn || !scene_) return;
    // A frame on a fresh grid: the erase puts back backgrounds that hold paths, and the grab
    // then saves the clean grid under every sprite.
    surface_ = MakeSurface(SurfaceWidth, SurfaceHeight);
    DrawGrid(surface_);
    ::GrabBacks(*scene_, surface_);
    DrawFrame(*scene_, surface_);
    if (trailsOn_) trails_.Draw(*scene_, surface_, false);
    SurfaceChanged();
}
