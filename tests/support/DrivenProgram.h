#pragma once

#include <QAction>
#include <QImage>

#include "core/model/Tuning.h"
#include "support/StartedProgram.h"
#include "ui/display/Surface.h"
#include "ui/display/SurfaceView.h"

using namespace kinemor;

// The black surface with the floor grid alone, as the program draws it at start-up.
inline QImage CleanGrid() {
    QImage grid = MakeSurface(SurfaceWidth, SurfaceHeight);
    DrawGrid(grid);
    return grid;
}

// The program with its run driven tick by tick, and the surface read as drawn and as shown.
struct DrivenProgram : StartedProgram {
    QAction* Item(const char* name) { return main->findChild<QAction*>(QLatin1String(name)); }
    void Load(const char* experimentItem) { Item(experimentItem)->trigger(); }
    void Play() {
        Find("Play_")->click();
        PlayTimer()->stop();
    }
    // Ticks as the timer would give them, with the timer itself kept off.
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            main->Play_On_TimerTimer();
            PlayTimer()->stop();
        }
    }
    QImage& Surface() { return main->Surface(); }
    QImage Shown() { return main->findChild<SurfaceView*>("Image1")->grab().toImage(); }
    // The surface without its sprites: the grid and whatever lies under the sprites.
    QImage Underneath() {
        main->EraseSprites();
        QImage under = Surface().copy();
        main->DrawScene();
        return under;
    }
};
