#pragma once

namespace kinemor {

// The milliseconds of a day: the times of day run from 0 to one less.
inline constexpr int MsPerDay = 86400000;

// Milliseconds since local midnight. Injected so that tests can script the clock.
class TimeOfDay {
  public:
    virtual ~TimeOfDay() = default;
    virtual int NowMs() = 0;
};

// The local time of day of the machine.
class LocalTimeOfDay : public TimeOfDay {
  public:
    int NowMs() override;
};

} // namespace kinemor
