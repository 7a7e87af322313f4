#pragma once

#include <vector>

#include "core/measure/PathMarks.h"

namespace kinemor {

struct Model;
struct TItem;

// The body the marks, the narration and the instruments follow: the one the panel shows, or
// the first while the panel shows the environment; 0 when the scene has none.
int FollowedBody(const TItem& scene);

// The followed body through the ticks of a run, its marks found where they happened: through
// the sub-step watch when the tick is asked to watch it, else between the ticks.
class RunMarks {
  public:
    // Before a tick: a run starts where the body stands when it is first followed, or when
    // another body is followed. The watch is set to the body, or to none.
    void BeforeTick(Model& m, bool watch);
    // After the tick: the marks it found, none when it did not move the clock.
    const std::vector<PathMark>& AfterTick(const Model& m);
    // The marks the last tick found.
    const std::vector<PathMark>& Found() const { return found_; }
    // The run is over (Stop, a slot loaded): the next tick starts another.
    void Reset();
    // A play from a halt: nothing is found across the halt, as the narration finds nothing.
    void Resume() { tracker_.Resume(); }

    int Body() const { return body_; }
    const MarkTracker& Tracker() const { return tracker_; }

  private:
    MarkTracker tracker_;
    int body_ = 0;
    double timeBefore_ = 0;
    std::vector<PathMark> found_;
};

} // namespace kinemor
