#pragma once

#include <string>

namespace kinemor {

// The text of the clock field for the simulated time: hundredths of a second
// shown as if they were seconds, split into three fields, signed by the time.
std::string ClockText(double time);

} // namespace kinemor
