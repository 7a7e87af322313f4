#pragma once

namespace kinemor {

struct Model;
class TickRoom;
class TimeOfDay;

// The play timer as the tick sees it.
class TickTimer {
  public:
    virtual ~TickTimer() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void SetInterval(int ms) = 0;
};

// Where a tick hands its finished step: the screen draws the moved bodies and refreshes the
// property panel and the clock. The tick's own wall time includes that work.
class FramePort {
  public:
    virtual ~FramePort() = default;
    virtual void FrameReady() = 0;
};

// One tick of the run: integrate, advance the clock, hand the frame on, pace the next tick.
// With a room that is wanted, the integration runs in slices with the room given between
// them (TickSlices.h); a command there that changes the run ends the tick early.
void PlayTick(Model& m, TickTimer& timer, TimeOfDay& clock, FramePort& frame,
              TickRoom* room = nullptr);

} // namespace kinemor
