// TTempo's pacing: the speed factor and the adaptive sub-step count of the tick loop. The
// record lives in the model; its timing work belongs to the engine.
#include "core/engine/TimeOfDay.h"
#include "core/model/PlayControl.h"
#include "core/model/Tuning.h"

namespace {
constexpr int MsPerDay = 86400000;
}

void TTempo::Init() {
    Rate = 1;
    Dt = BaseDt;
}

void TTempo::Faster() {
    if (Rate != 9) Rate = Rate + 1;
}

void TTempo::Slower() {
    if (Rate != 1) Rate = Rate - 1;
}

void TTempo::BeginTick(TimeOfDay& clock) {
    StartMs = clock.NowMs();
}

void TTempo::EndTick(TimeOfDay& clock) {
    EndMs = clock.NowMs();
}

double TTempo::NextInterval(int& subSteps) {
    int elapsed = EndMs - StartMs;
    // A tick that spans midnight: the clock went round, the tick did not take a day.
    if (elapsed < 0) elapsed += MsPerDay;
    if (elapsed < FrameBudget)
        subSteps = subSteps + 10;
    else
        subSteps = subSteps - 10;
    if (subSteps <= 0) subSteps = 5;
    const int rest = FrameBudget - elapsed;
    if (rest < 0) return 1;
    return rest;
}
