#pragma once

struct Model;
class TimeOfDay;

// The play timer as the tick sees it.
class TickTimer {
public:
    virtual ~TickTimer() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void SetInterval(int ms) = 0;
};

// One tick of the run: integrate, advance the clock, redraw, pace the next tick.
void PlayTick(Model& m, TickTimer& timer, TimeOfDay& clock);
