#include "core/run/Transport.h"

#include "core/model/Model.h"

namespace kinemor {

namespace {

// The first play after start-up takes no snapshot: the run starts out not stopped, only never
// ticking, so Stop then goes back to the scene of start-up.
TransportEffect Play(Model& m) {
    TransportEffect effect;
    if (m.Tempo.Stopped) {
        SaveSlot(m, 0);
        effect.SnapshotTaken = true;
        effect.Resumed = m.HaltedByPause;
    }
    m.HaltedByPause = false;
    m.Tempo.Stopped = false;
    m.PlayEnabled = false;
    effect.StartTimer = true;
    return effect;
}

TransportEffect SpeedChange() {
    TransportEffect effect;
    effect.SpeedChanged = true;
    return effect;
}

} // namespace

TransportEffect PlayForward(Model& m) {
    return Play(m);
}

TransportEffect PlayBackward(Model& m) {
    TransportEffect effect = Play(m);
    m.Tempo.Dt = -BaseDt;
    return effect;
}

TransportEffect StopRun(Model& m) {
    m.Tempo.Stopped = true;
    m.Tempo.Dt = BaseDt;
    m.PlayEnabled = true;
    m.HaltedByPause = false;
    LoadSlot(m, 0);
    TransportEffect effect;
    effect.SnapshotLoaded = true;
    return effect;
}

TransportEffect PauseRun(Model& m) {
    TransportEffect effect;
    if (m.Tempo.Stopped) {
        effect.Resumed = m.HaltedByPause;
        m.HaltedByPause = false;
    } else {
        // Right after start-up nothing goes yet: that halt has no run to resume.
        m.HaltedByPause = RunGoing(m);
    }
    m.Tempo.Stopped = !m.Tempo.Stopped;
    m.PlayEnabled = m.Tempo.Stopped;
    return effect;
}

TransportEffect StepRight(Model& m) {
    TTempo& tempo = m.Tempo;
    if (tempo.Stopped || tempo.Dt > 0)
        tempo.Faster();
    else
        tempo.Slower();
    return SpeedChange();
}

TransportEffect StepLeft(Model& m) {
    TTempo& tempo = m.Tempo;
    if (!tempo.Stopped && tempo.Dt < 0)
        tempo.Faster();
    else
        tempo.Slower();
    return SpeedChange();
}

} // namespace kinemor
