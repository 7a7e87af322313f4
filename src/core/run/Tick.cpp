#include "core/run/Tick.h"

#include "core/model/Model.h"
#include "core/motion/StepKernel.h"
#include "core/run/Pacing.h"
#include "core/run/TickSlices.h"
#include "core/run/TimeOfDay.h"
#include "core/run/WorkBudget.h"

namespace kinemor {

namespace {

// A tick that a command in its room cut short: the sub-steps it made stand and are shown,
// unless the command drew its own frame; the pacing leaves SubSteps alone, since the tick's
// time measured only a part of its work.
void EndCutTick(Model& m, TickTimer& timer, TimeOfDay& clock, FramePort& frame,
                RoomOutcome outcome) {
    if (outcome != RoomOutcome::Drawn) frame.FrameReady();
    if (m.Tempo.Stopped) return;
    EndTick(m.Tempo, clock);
    timer.SetInterval(static_cast<int>(RestOfBudget(m.Tempo)));
    timer.Enable();
}

} // namespace

void PlayTick(Model& m, TickTimer& timer, TimeOfDay& clock, FramePort& frame, TickRoom* room) {
    TTempo& tempo = m.Tempo;
    if (tempo.Stopped) return;
    FitSubStepsToScene(m);
    BeginTick(tempo, clock);
    timer.Disable();
    if (room != nullptr && room->Wanted()) {
        const RoomOutcome outcome = StepInSlices(m, *room);
        if (outcome != RoomOutcome::Quiet) {
            EndCutTick(m, timer, clock, frame, outcome);
            return;
        }
    } else {
        StepAll(m);
    }
    m.Nature.Time = tempo.Rate * tempo.Dt + m.Nature.Time;
    frame.FrameReady();
    EndTick(tempo, clock);
    NoteTickWork(m);
    // A wait of 0 ms is a real wait of none: the timer keeps running with it.
    timer.SetInterval(static_cast<int>(NextInterval(tempo, m.SubSteps)));
    if (!tempo.Stopped) timer.Enable();
}

} // namespace kinemor
