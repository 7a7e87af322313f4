#include "core/measure/RunStart.h"

#include "core/model/Model.h"

namespace {

SceneFigures Measure(const Model& m) {
    return MeasureScene(m.Scene, m.Nature);
}

} // namespace

void RunStart::Reset(const Model& m) {
    start_ = Measure(m);
    ofRun_ = false;
}

void RunStart::Transported(const TransportEffect& effect, const Model& m) {
    if (effect.SnapshotLoaded) {
        Reset(m);
    } else if (effect.StartTimer) {
        if (!effect.Resumed || !ofRun_) start_ = Measure(m);
        ofRun_ = true;
    }
}

SceneFigures RunStart::Figures(const Model& m) const {
    return start_ ? *start_ : Measure(m);
}
