#pragma once

namespace kinemor {

// The speed factor's range: the speed buttons stop at either end.
inline constexpr int SlowestRate = 1;
inline constexpr int FastestRate = 9;

// TTempo: the play control.
struct TTempo {
    int Rate = 0;         // the speed factor shown in "Steping", SlowestRate to FastestRate
    double Dt = 0;        // s per tick at Rate 1: +BaseDt forward, -BaseDt backward
    bool Stopped = false; // the run is halted (Stop or Pause): a tick does nothing
    int StartMs = 0;      // ms since midnight when the current tick began
    int EndMs = 0;        // ms since midnight when the tick's work ended
    double SubDt = 0;     // s, one sub-step: Rate * Dt / SubSteps

    void Init();
    void Faster();
    void Slower();
};

} // namespace kinemor
