#pragma once

namespace kinemor {

// Simulated seconds per tick at speed factor 1.
inline constexpr double BaseDt = 0.08;
// Wanted wall-clock time of one tick, in milliseconds.
inline constexpr int FrameBudget = 80;
// Integration sub-steps per tick when the program starts.
inline constexpr int InitialSubSteps = 100;
// The step controller's change of the sub-step count after each tick: up after a tick that
// took less than FrameBudget, down after one that took it all.
inline constexpr int SubStepChange = 10;
// The fewest sub-steps a tick runs: a count the controller takes to 0 or below becomes this,
// and a rescaled count never goes under it.
inline constexpr int FewestSubSteps = 5;
// The play timer's interval, in ms, when the main window is made.
inline constexpr int FirstTickInterval = 10;

// The drawing surface of the main window.
inline constexpr int SurfaceWidth = 359;
inline constexpr int SurfaceHeight = 354;

inline constexpr int MaxBodies = 100;
inline constexpr int SlotCount = 11;
inline constexpr int MenuItemCount = 10;

// The squared distance, in m², below which a pair of bodies feels no force from each other:
// every sub-step kernel and the instruments' potential energy use this one value.
inline constexpr double PairCutOff = 0.1;

} // namespace kinemor
