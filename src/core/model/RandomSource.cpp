#include "core/model/RandomSource.h"

#include <chrono>

namespace kinemor {

ClockSeededRandom::ClockSeededRandom()
    : engine_(
          static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count())) {
}

int ClockSeededRandom::Below(int n) {
    if (n <= 1) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

} // namespace kinemor
