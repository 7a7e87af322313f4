#pragma once

namespace kinemor {

struct TTempo;
class TimeOfDay;

// The pacing of the tick loop: the wall time of a tick is noted at its start and end, and
// the sub-step count follows it against the frame budget.
void BeginTick(TTempo& tempo, TimeOfDay& clock);
void EndTick(TTempo& tempo, TimeOfDay& clock);
// The wall time of the last tick's work, in ms; a tick that spans midnight counts as the
// clock went round, not as a day.
int TickElapsedMs(const TTempo& tempo);
// Adapts the sub-step count to the time the tick took and returns the wait before the
// next tick, in milliseconds.
double NextInterval(TTempo& tempo, int& subSteps);
// The wait before the next tick that keeps ticks FrameBudget apart: what is left of the
// budget after the last tick's work, or 1 ms when the work took it all.
double RestOfBudget(const TTempo& tempo);

} // namespace kinemor
