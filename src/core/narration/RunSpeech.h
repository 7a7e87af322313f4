#pragma once

#include <string>

#include "core/measure/RunEvents.h"

namespace kinemor {

// What the narration of a run says, in Russian: the report of the shown body's height and
// speed, and each event of the motion.

// "высота 49 метров, скорость 40 метров в секунду, падает"
std::string RunReport(const RunSample& s);
// Whether the body rises, falls, moves level or rests, as the run shows it.
std::string RunDirection(const RunSample& s);
// An event found between two ticks, now being the later tick; closestName names the body
// the shown one came closest to.
std::string RunEventText(RunEvent e, const RunSample& now, const RunStep& step,
                         const std::string& closestName);

} // namespace kinemor
