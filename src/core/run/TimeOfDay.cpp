/*
 * Computes the local time of day in milliseconds from the system clock.
 */
#include "core/run/TimeOfDay.h"

#include <chrono>
#include <ctime>

namespace kinemor {

int LocalTimeOfDay::NowMs() {
    using namespace std::chrono;
    // One reading feeds both parts, so seconds and milliseconds belong to the same instant.
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return local.tm_hour * 3600000 + local.tm_min * 60000 + local.tm_sec * 1000 +
           static_cast<int>(ms);
}

} // namespace kinemor
