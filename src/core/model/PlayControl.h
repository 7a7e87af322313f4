#pragma once

#include <cstdint>

struct Model;
class TimeOfDay;

// The play control.
struct TTempo {
    int Rate = 0;
    double Dt = 0;
    bool Stopped = false;
    int StartMs = 0;
    int EndMs = 0;
    double SubDt = 0;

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
