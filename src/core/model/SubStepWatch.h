#pragma once

#include <vector>

#include "core/model/Vec3.h"

namespace kinemor {

// One watched body's state after a sub-step.
struct SubStepSample {
    // Time since the tick began, in seconds: negative when the run goes backward.
    double Offset = 0;
    Vec3 Pos;
    Vec3 V;
};

// The body to follow through the sub-steps of a tick, and what it went through in the last
// tick. What tells the top of a throw, a floor crossing or a closest approach at the moment it
// happened, rather than at the tick after it, reads the samples; the motion's bits are the same
// with or without a watch. Off (Body 0) unless something asks for it, since a watched tick sets
// the vector kernels up once a sub-step instead of once a tick.
struct SubStepWatch {
    int Body = 0; // 1-based, as the scene counts; 0 or a body that is not there watches none
    std::vector<SubStepSample> Samples; // the last tick's, one a sub-step, in order
    // While a tick runs in slices, the slice's own samples: kept from tick to tick with its
    // room, as Samples keeps its own, so that a run allocates for them only when a tick has more
    // sub-steps than any before it.
    std::vector<SubStepSample> Slice;
};

} // namespace kinemor
