#include "ui/display/SurfaceHost.h"

#include "core/model/Tuning.h"
#include "ui/display/Compositor.h"
#include "ui/display/DataFiles.h"
#include "ui/display/MarkDrawing.h"
#include "ui/display/Sprites.h"
#include "ui/display/Surface.h"

using namespace kinemor;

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

bool SurfaceHost::Marked() const {
    return trails_.Drawn() || marksDrawn_ || !kept_.Empty();
}

void SurfaceHost::WipeTrails() {
    const bool marked = Marked();
    trails_.Forget();
    trails_.TakeRecorded();
    marksDrawn_ = false;
    runMarks_.clear();
    if (marked) Redraw();
}

void SurfaceHost::Redraw() {
    if (!scene_) return;
    // A frame on a fresh grid: the erase puts back backgrounds that hold paths, and the grab
    // then saves the clean grid, with the kept runs on it, under every sprite.
    surface_ = MakeSurface(SurfaceWidth, SurfaceHeight);
    DrawGrid(surface_);
    labels_.clear();
    for (const KeptRun& run : kept_.Runs())
        DrawKeptRun(surface_, run, labels_);
    ::GrabBacks(*scene_, surface_);
    DrawFrame(*scene_, surface_);
    if (trailsOn_) trails_.Draw(*scene_, surface_, false);
    SurfaceChanged();
}

void SurfaceHost::SetMarks(bool on) {
    if (on == marksOn_) return;
    marksOn_ = on;
    if (!on && marksDrawn_) WipeTrails();
}

void SurfaceHost::AddMarks(const std::vector<PathMark>& marks) {
    if (!marksOn_ || marks.empty() || !scene_) return;
    // Under the sprites, as the paths are: drawn while no sprite is on the surface.
    ::EraseSprites(*scene_, surface_);
    for (const PathMark& mark : marks) {
        if (DrawMark(surface_, mark, labels_)) marksDrawn_ = true;
        runMarks_.push_back(mark);
    }
    ::GrabBacks(*scene_, surface_);
    DrawSprites(*scene_, surface_, &trails_.Grid());
    SurfaceChanged();
}

void SurfaceHost::SetKeeping(bool on) {
    if (on == keepingOn_) return;
    keepingOn_ = on;
    trails_.Record(on);
    trails_.TakeRecorded();
    if (!on) ForgetKept();
}

void SurfaceHost::KeepRun() {
    if (!keepingOn_) return;
    kept_.Keep({trails_.TakeRecorded(), runMarks_});
    runMarks_.clear();
}

void SurfaceHost::ForgetKept() {
    if (kept_.Empty()) return;
    kept_.Wipe();
    WipeTrails();
    Redraw();
}
