#pragma once

namespace kinemor {

struct Model;

// The transport commands' rules: what play forward and backward, stop, pause and the two speed
// buttons do to the run. The screen shows the outcome: the play buttons take clicks while
// Model::PlayEnabled holds, the speed display shows Tempo.Rate, and the play timer is enabled
// when a command asks for it.
struct TransportEffect {
    bool StartTimer = false;     // the play timer must be enabled
    bool SnapshotTaken = false;  // the working scene was saved into slot 0
    bool SnapshotLoaded = false; // slot 0 was loaded back into the working scene
    // A play button or Pause has let a run go on that Pause had halted (not Stop, and not Pause
    // before any run went): the run, and what is counted of it, goes on.
    bool Resumed = false;
    bool SpeedChanged = false; // a speed button was pressed, at its limit too
};

// Play_: runs forward, or on in the direction it had. From a halt the snapshot is taken
// first; the direction is left as it is, so a paused backward run resumes backward.
TransportEffect PlayForward(Model& m);
// _Play: runs backward; from a halt the snapshot is taken first.
TransportEffect PlayBackward(Model& m);
// Stop: halts, turns the direction forward and loads the snapshot. The timer goes on firing.
TransportEffect StopRun(Model& m);
// Pause: halts, or goes on. Going on touches neither the timer nor the snapshot, so nothing
// moves unless a play button has enabled the timer before.
TransportEffect PauseRun(Model& m);
// Step_ and _Step: while a run goes, one step faster in its direction or slower against it;
// while halted, right is faster and left slower. The speed stays within 1 to 9.
TransportEffect StepRight(Model& m);
TransportEffect StepLeft(Model& m);

} // namespace kinemor
