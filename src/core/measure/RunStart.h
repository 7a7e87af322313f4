#pragma once

#include <optional>

#include "core/measure/SceneFigures.h"
#include "core/run/Transport.h"

namespace kinemor {

struct Model;

// The scene a run started from, against which the instruments count the change of the total
// energy. A play that starts a run takes the scene as it stands (after Stop that is the
// snapshot the play has just taken; the first play after start-up takes no snapshot, and the
// scene then counts all the same). A play that resumes after Pause keeps the start, although
// the transport takes a new snapshot there: the run goes on, and so does its count. Stop, a
// slot loaded and the snapshot saved by a tool button make the scene then the start, and
// until the next play no run is counted (a run that goes on counts on from there). An edit while
// the run is paused makes the edited scene the start: the change is the run's own, not the edit's.
class RunStart {
  public:
    // The working scene was replaced by a slot, or saved as the snapshot outside a play.
    void Reset(const Model& m);
    // A transport command has had `effect` on m.
    void Transported(const TransportEffect& effect, const Model& m);
    // The model has changed (a tick, an edit): the energy turned over since the last look is
    // added to the run's, and an edit while paused moves the start.
    void Observe(const Model& m);
    // The start's figures; before any run, those of the scene as it is now.
    SceneFigures Figures(const Model& m) const;
    // The change since the start, the model observed last; none while no run is counted.
    std::optional<EnergyChange> Change() const;

  private:
    void Begin(const Model& m);

    std::optional<SceneFigures> start_;
    bool paused_ = false;
    bool counting_ = false;
    EnergyState base_;
    EnergyState last_;
    double turnedOver_ = 0;
    double aboutCentre_ = 0;
};

} // namespace kinemor
