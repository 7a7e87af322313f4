#include "core/run/Tick.h"

#include "core/model/Model.h"
#include "core/motion/StepKernel.h"
#include "core/run/Pacing.h"
#include "core/run/TimeOfDay.h"
#include "core/run/WorkBudget.h"

void PlayTick(Model& m, TickTimer& timer, TimeOfDay& clock, FramePort& frame) {
    TTempo& tempo = m.Tempo;
    if (tempo.Stopped) return;
    FitSubStepsToScene(m);
    BeginTick(tempo, clock);
    timer.Disable();
    StepAll(m);
    m.Nature.Time = tempo.Rate * tempo.Dt + m.Nature.Time;
    frame.FrameReady();
    EndTick(tempo, clock);
    NoteTickWork(m);
    // A wait of 0 ms is a real wait of none: the timer keeps running with it.
    timer.SetInterval(static_cast<int>(NextInterval(tempo, m.SubSteps)));
    if (!tempo.Stopped) timer.Enable();
}
