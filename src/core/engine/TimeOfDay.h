#pragma once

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
