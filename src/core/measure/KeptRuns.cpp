/*
 * Trims a finished run before queueing it, so an overlong path loses its end, not its start.
 */
#include "core/measure/KeptRuns.h"

namespace kinemor {

void KeptRuns::Keep(KeptRun run) {
    if (run.Segments.empty() && run.Marks.empty()) return;
    if (run.Segments.size() > MostSegments) run.Segments.resize(MostSegments);
    runs_.push_back(std::move(run));
    while (runs_.size() > MostRuns)
        runs_.pop_front();
}

} // namespace kinemor
