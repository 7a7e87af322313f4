#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

#include "core/measure/KeptRuns.h"
#include "core/measure/PathMarks.h"
#include "core/model/SceneHost.h"
#include "core/model/SceneRecord.h"
#include "ui/display/Trails.h"

// The drawing side of the scene host: owns the drawing surface, loads sprites and draws the
// attached working scene. The selector and the change port do nothing here; the main window
// overrides them.
class SurfaceHost : public kinemor::SceneHost {
  public:
    // The surface starts black, without the grid.
    SurfaceHost();

    // The working scene that EraseSprites, GrabBacks and DrawScene work on.
    void Attach(kinemor::TItem* scene) { scene_ = scene; }

    // Where sprite files are read from; empty means the working directory at load time, or
    // the installed data folder when the file is not there (DataFileFolder).
    void SetSpriteFolder(const QString& folder) { folder_ = folder; }

    QImage& Surface() { return surface_; }
    const QImage& Surface() const { return surface_; }

    // A fresh black surface of the main window's size with the floor grid on it.
    void ClearAndDrawGrid();

    kinemor::LoadedSprite LoadSprite(int digit) override;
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
    // Puts the surface back to the black floor grid under the sprites, when a path or a mark is
    // on it; the kept runs are drawn on it again.
    void WipeTrails();

    // The marks of the followed body's throw ("Отметки на траектории"). Turned off, the marks
    // on the surface are wiped with the paths.
    void SetMarks(bool on);
    bool MarksOn() const { return marksOn_; }
    // Draws marks a tick has found into the surface, under the sprites, when marks are on.
    void AddMarks(const std::vector<kinemor::PathMark>& marks);

    // The earlier runs' paths ("Сохранять следы прошлых опытов"): while on, KeepRun keeps the
    // run's paths and marks so far, drawn thinner and dimmer under every later run. Turned off,
    // they are wiped.
    void SetKeeping(bool on);
    bool KeepingOn() const { return keepingOn_; }
    // Before Stop loads the snapshot: the finished run is kept.
    void KeepRun();
    // Wipes the kept runs (an experiment loaded).
    void ForgetKept();
    const kinemor::KeptRuns& Kept() const { return kept_; }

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
    kinemor::TItem* scene_ = nullptr;
    int frames_ = 0;
    // Anything on the surface a fresh grid would not have.
    bool Marked() const;
    // The surface drawn afresh: the grid, the kept runs, the sprites.
    void Redraw();

    Trails trails_;
    bool trailsOn_ = false;
    bool marksOn_ = false;
    bool marksDrawn_ = false;
    std::vector<kinemor::PathMark> runMarks_; // the run's marks, for keeping
    std::vector<QRect> labels_;               // where the marks' labels on the surface lie
    bool keepingOn_ = false;
    kinemor::KeptRuns kept_;
};
