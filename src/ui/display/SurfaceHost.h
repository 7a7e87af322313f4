#pragma once

#include <QImage>
#include <QString>

#include "core/model/SceneHost.h"
#include "core/model/SceneRecord.h"
#include "ui/display/Trails.h"

// The drawing side of the scene host: owns the drawing surface, loads sprites and draws the
// attached working scene. The selector and the change port do nothing here; the main window
// overrides them.
class SurfaceHost : public SceneHost {
  public:
    // The surface starts black, without the grid.
    SurfaceHost();

    // The working scene that EraseSprites, GrabBacks and DrawScene work on.
    void Attach(TItem* scene) { scene_ = scene; }

    // Where sprite files are read from; empty means the working directory at load time, or
    // the installed data folder when the file is not there (DataFileFolder).
    void SetSpriteFolder(const QString& folder) { folder_ = folder; }

    QImage& Surface() { return surface_; }
    const QImage& Surface() const { return surface_; }

    // A fresh black surface of the main window's size with the floor grid on it.
    void ClearAndDrawGrid();

    LoadedSprite LoadSprite(int digit) override;
    void EraseSprites() override;
    void GrabBacks() override;
    void DrawScene() override;
    // How many frames DrawScene has drawn: what the property panel's edits and a run cost in
    // redraws.
    int Frames() const { return frames_; }
    // The frame of a tick: with the trails on, each body's path goes on from its last centre.
    void DrawTickScene();
    void SceneReplaced() override { WipeTrails(); }

    // The bodies' paths. Turning them on starts every path where its body stands; turning them
    // off wipes them.
    void SetTrails(bool on);
    bool TrailsOn() const { return trailsOn_; }
    // Puts the surface back to the black floor grid under the sprites, when a path is on it.
    void WipeTrails();

    int AppendEntry(const std::string&) override { return 0; }
    void RemoveEntry(int) override {}
    void SelectEntry(int) override {}
    void ShowObj(int) override {}
    void ModelChanged() override {}

    // Called after every change of the surface's pixels, so a window can repaint.
    virtual void SurfaceChanged() {}

  private:
    void Frame(bool join);

    QImage surface_;
    QString folder_;
    TItem* scene_ = nullptr;
    int frames_ = 0;
    Trails trails_;
    bool trailsOn_ = false;
};
