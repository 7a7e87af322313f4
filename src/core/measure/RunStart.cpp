#include "core/measure/RunStart.h"

#include <cmath>

#include "core/model/Model.h"

namespace kinemor {

namespace {

SceneFigures Measure(const Model& m) {
    return MeasureScene(m.Scene, m.Nature);
}

} // namespace

void RunStart::Begin(const Model& m) {
    start_ = Measure(m);
    base_ = EnergyStateOf(m.Scene, m.Nature);
    last_ = base_;
    turnedOver_ = 0;
    aboutCentre_ = KineticAboutCentre(base_);
    counting_ = true;
}

void RunStart::Reset(const Model& m) {
    paused_ = false;
    // A slot loaded while a run goes on does not stop it: the run counts on from the new scene.
    if (RunGoing(m)) {
        Begin(m);
        return;
    }
    start_ = Measure(m);
    counting_ = false;
}

void RunStart::Transported(const TransportEffect& effect, const Model& m) {
    if (effect.SnapshotLoaded) {
        start_ = Measure(m);
        counting_ = false;
    } else if (effect.StartTimer && (!effect.Resumed || !counting_)) {
        Begin(m);
    }
    // Only Pause halts and leaves the scene where it is.
    paused_ = m.Tempo.Stopped && !effect.SnapshotLoaded;
}

void RunStart::Observe(const Model& m) {
    if (!counting_) return;
    EnergyState now = EnergyStateOf(m.Scene, m.Nature);
    if (now == last_) return;
    if (paused_) {
        Begin(m);
        return;
    }
    turnedOver_ += EnergyTurnedOver(last_, now);
    last_ = std::move(now);
}

SceneFigures RunStart::Figures(const Model& m) const {
    return start_ ? *start_ : Measure(m);
}

std::optional<EnergyChange> RunStart::Change() const {
    if (!counting_) return std::nullopt;
    EnergyChange c;
    c.Joules = EnergyChangeBetween(base_, last_);
    c.Reference = aboutCentre_ + turnedOver_;
    if (c.Reference > 0 && std::isfinite(c.Reference)) c.PerCent = c.Joules / c.Reference * 100;
    return c;
}

} // namespace kinemor
