#pragma once

#include <cstdint>

struct Model;
class TimeOfDay;

// TTempo: the play control.
struct TTempo {
    int Rate = 0;         // the speed factor shown in "Steping", 1 to 9
    double Dt = 0;        // s per tick at Rate 1: +BaseDt forward, -BaseDt backward
    bool Stopped = false; // the run is halted (Stop or Pause): a tick does nothing
    int StartMs = 0;      // ms since midnight when the current tick began
    int EndMs = 0;        // ms since midnight when the tick's work ended
    double SubDt = 0;     // s, one sub-step: Rate * Dt / SubSteps

    void Init();
    void Faster();
    void Slower();
    void BeginTick(TimeOfDay& clock);
    void EndTick(TimeOfDay& clock);
    // Adapts the sub-step count to the time the tick took and returns the wait
    // before the next tick, in milliseconds.
    double NextInterval(int& subSteps);
    // One tick's integration over the working scene, then the projection of every body.
    void StepAll(Model& m);
};
