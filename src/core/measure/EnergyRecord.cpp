#include "core/measure/EnergyRecord.h"

#include <cmath>

#include "core/model/Tuning.h"
#include "core/text/FigureText.h"

namespace {

// The most a tick moves the clock: BaseDt at the highest speed factor, with room for the
// rounding of a clock that has run for a long time.
constexpr int HighestRate = 9;
constexpr double LongestTick = HighestRate * BaseDt * 1.001;

} // namespace

void EnergyRecord::Add(double time, double kinetic, double potential, double total) {
    EnergySample sample{time, kinetic, potential, total, false};
    if (!samples_.empty()) {
        const EnergySample& last = samples_.back();
        if (last.Time == time) {
            sample.Joined = last.Joined;
            samples_.pop_back();
        } else {
            sample.Joined = std::fabs(time - last.Time) <= LongestTick;
        }
    }
    if (static_cast<int>(samples_.size()) >= Capacity) {
        samples_.pop_front();
        samples_.front().Joined = false;
    }
    samples_.push_back(sample);
}

std::string EnergyRecord::Table() const {
    std::string table = "Время, с\tКинетическая энергия, Дж\tПотенциальная энергия, Дж\t"
                        "Полная энергия, Дж\n";
    for (const EnergySample& s : samples_) {
        table += FormatDatum(s.Time) + '\t' + FormatDatum(s.Kinetic) + '\t' +
                 FormatDatum(s.Potential) + '\t' + FormatDatum(s.Total) + '\n';
    }
    return table;
}
