#pragma once

#include "core/model/Environment.h"
#include "core/model/ExperimentSlots.h"
#include "core/model/PlayControl.h"
#include "core/model/SceneHost.h"
#include "core/model/SceneRecord.h"
#include "core/model/SubStepWatch.h"
#include "core/model/TickWork.h"
#include "core/model/Tuning.h"

namespace kinemor {

class RandomSource;

// Everything the program knows, in one object that lives for the whole run.
// It starts zero-filled but for SubSteps; the Init operations store the defaults.
struct Model {
    Model(SceneHost& host, RandomSource& random) : Host(&host), Random(&random) {}
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    TItem Scene;
    TNature Nature;
    TTempo Tempo;
    TMenuu Menuu;
    int SubSteps = InitialSubSteps;
    // Whether the two play buttons take clicks; the transport commands set it. They are off
    // while a run goes, and also after Pause pressed twice before any run.
    bool PlayEnabled = true;
    // The run was halted by Pause while it went, and neither Stop nor a play has come since:
    // the next play or Pause resumes it.
    bool HaltedByPause = false;
    TTickWork Work;
    // Which body the tick follows sub-step by sub-step, and where it went.
    SubStepWatch Watch;

    SceneHost* Host;
    RandomSource* Random;
    int SurfaceW = SurfaceWidth;
    int SurfaceH = SurfaceHeight;
};

// Whether a run is going (or waits for its timer): what the screen tells a screen reader.
inline bool RunGoing(const Model& m) {
    return !m.PlayEnabled;
}

// What changes the scene or the environment without drawing a frame (an edit of a field, a
// vector or the selected body) tells the window side here; a frame tells it itself.
inline void NoteChange(Model& m) {
    m.Host->ModelChanged();
}

// Whole-record copies between the working scene and slot a.
void SaveSlot(Model& m, int a);
void LoadSlot(Model& m, int a);
// What LoadSlot does with slot a's copy, here with a scene and an environment from elsewhere
// (a lesson file): the sprites erased, the scene replaced, the selector rebuilt, the scene
// drawn; slot a becomes the one the working scene belongs to.
void ReplaceScene(Model& m, int a, const TItem& item, const TNature& nature);
// The selector entry that shows the scene's shown body (0, the environment, when none is).
int ShownEntry(const TItem& scene);

} // namespace kinemor
