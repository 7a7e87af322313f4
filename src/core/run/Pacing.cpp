// The tick's pacing: the adaptive sub-step count of the tick loop.
#include "core/run/Pacing.h"

#include "core/model/PlayControl.h"
#include "core/model/Tuning.h"
#include "core/run/TimeOfDay.h"

namespace kinemor {

void BeginTick(TTempo& tempo, TimeOfDay& clock) {
    tempo.StartMs = clock.NowMs();
}

void EndTick(TTempo& tempo, TimeOfDay& clock) {
    tempo.EndMs = clock.NowMs();
}

int TickElapsedMs(const TTempo& tempo) {
    int elapsed = tempo.EndMs - tempo.StartMs;
    // The clock restarts at midnight: a tick from 86399990 to 15 gives -86399975, and adding a day
    // makes it 25 ms.
    if (elapsed < 0) elapsed += MsPerDay;
    return elapsed;
}

double NextInterval(TTempo& tempo, int& subSteps) {
    const int elapsed = TickElapsedMs(tempo);
    // A tick that takes exactly the budget counts as too slow and lowers the count.
    if (elapsed < FrameBudget)
        subSteps = subSteps + SubStepChange;
    else
        subSteps = subSteps - SubStepChange;
    if (subSteps <= 0) subSteps = FewestSubSteps;
    return RestOfBudget(tempo);
}

double RestOfBudget(const TTempo& tempo) {
    const int rest = FrameBudget - TickElapsedMs(tempo);
    // Only an overrun waits 1 ms; work that uses the budget exactly gives 0.
    if (rest < 0) return 1;
    return rest;
}

} // namespace kinemor
