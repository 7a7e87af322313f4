#include "core/measure/RunStart.h"

#include "core/model/Model.h"

namespace {

SceneFigures Measure(const Model& m) {
    return MeasureScene(m.Scene, m.Nature);
}

} // namespace

void RunStart::Reset(const Model& m) {
    start_ = Measure(m);
    paused_ = false;
}

void RunStart::Transported(const TransportEffect& effect, const Model& m) {
    const bool resumed = paused_;
    if (effect.SnapshotLoaded || (effect.StartTimer && (!resumed || !start_))) start_ = Measure(m);
    // Only Pause halts and leaves the scene where it is.
    paused_ = m.Tempo.Stopped && !effect.SnapshotLoaded;
}

SceneFigures RunStart::Figures(const Model& m) const {
    return start_ ? *start_ : Measure(m);
}
