#pragma once

#include <cstdint>
#include <random>

namespace kinemor {

// Uniform integers 0 <= r < n. Injected so that tests can script the draws.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual int Below(int n) = 0;
};

// The program's generator, seeded once from the clock.
class ClockSeededRandom : public RandomSource {
  public:
    ClockSeededRandom();
    int Below(int n) override;

  private:
    std::mt19937 engine_;
};

} // namespace kinemor
