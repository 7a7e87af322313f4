#pragma once

namespace kinemor {

// TTickWork: what the last ticks of the run cost. The pacing rescales SubSteps from it
// when the working scene's number of bodies changes (src/core/run/WorkBudget.h).
struct TTickWork {
    int Bodies = -1;  // the number of bodies of the ticks measured; -1 before the first
    double Units = 0; // their modelled work: sub-steps x the work of one sub-step
    double Ms = 0;    // their wall time in ms, each tick rounded up to the next whole ms
};

} // namespace kinemor
