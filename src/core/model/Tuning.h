#pragma once

// Simulated seconds per tick at speed factor 1.
inline constexpr double BaseDt = 0.08;
// Wanted wall-clock time of one tick, in milliseconds.
inline constexpr int FrameBudget = 80;
// Integration sub-steps per tick when the program starts.
inline constexpr int InitialSubSteps = 100;

// The drawing surface of the main window.
inline constexpr int SurfaceWidth = 359;
inline constexpr int SurfaceHeight = 354;

inline constexpr int MaxBodies = 100;
inline constexpr int SlotCount = 11;
inline constexpr int MenuItemCount = 10;

// The squared distance, in m², below which a pair of bodies feels no force from each other:
// every sub-step kernel and the instruments' potential energy use this one value.
inline constexpr double PairCutOff = 0.1;
