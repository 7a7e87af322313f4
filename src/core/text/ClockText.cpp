#include "core/text/ClockText.h"

#include <cmath>
#include <cstdint>

namespace kinemor {

namespace {

std::string TwoDigits(std::int64_t v) {
    std::string s = std::to_string(v);
    return v < 10 ? "0" + s : s;
}

} // namespace

std::string ClockText(double time) {
    const std::string sign = time < 0 ? "-" : " ";
    // Rounded half to even (the default rounding mode). Beyond what a 64-bit count
    // holds, and for a time that is not a number, there is no clock to show.
    const double hundredths = std::fabs(std::nearbyint(time * 100));
    if (!(hundredths < 9.0e18)) return sign + "--:--:--";
    const auto n = static_cast<std::int64_t>(hundredths);
    const std::int64_t h = n / 3600;
    const std::int64_t r = n % 3600;
    const std::int64_t m = r / 60;
    const std::int64_t s = r % 60;
    return sign + TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

} // namespace kinemor
