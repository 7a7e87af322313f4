#pragma once

#include <vector>

namespace kinemor {

struct Model;

// What the event loop did in the room a tick left it between two slices of its sub-steps.
enum class RoomOutcome {
    Quiet,   // nothing that touches the run: the tick goes on
    Changed, // the model or the run changed, no frame was drawn: the tick ends with its frame
    Drawn,   // a command drew a frame of its own (a body added, a slot loaded, Stop)
};

// The window side's room in a tick. While a screen reader listens, a tick of 80 ms of work
// would keep every one of its questions waiting until the tick ends; so the sub-steps run in
// slices of a few milliseconds and the events that came in are handled between them.
class TickRoom {
  public:
    virtual ~TickRoom() = default;
    // Asked once at the start of a tick: whether it is to leave room.
    virtual bool Wanted() = 0;
    // Handles what waits in the event loop and says what it did.
    virtual RoomOutcome Between() = 0;
};

// A tick is cut into at least this many slices, when it has the sub-steps for it.
inline constexpr int SlicesPerTick = 16;

// The slices of a tick of subSteps sub-steps: powers of two, so that each runs with the
// tick's own sub-step to the bit; the equal slices first, then the rest from the largest
// power down. Empty for no sub-steps.
std::vector<int> SliceSizes(int subSteps);

// The tick's sub-steps in those slices, the room given between them, the clock moved on with
// each slice so that it always matches the bodies. Quiet when every sub-step ran (the clock
// back where the tick found it, for the tick to advance as it always does); otherwise what
// the room did, the sub-steps after that slice left out. A watched body's samples are those of
// the tick in one go, to the bit, for the sub-steps made.
RoomOutcome StepInSlices(Model& m, TickRoom& room);

} // namespace kinemor
