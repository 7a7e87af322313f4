/*
 * Keeps a sliding window of energy samples and writes it out as tab-separated text. Add decides
 * from the clock whether a sample replaces the last one, continues its line or starts a new
 * stretch. BodySwitched blanks the body values but not the energies, and Table turns those blanks
 * into empty cells.
 */
#include "core/measure/EnergyRecord.h"

#include <cmath>

#include "core/model/Tuning.h"
#include "core/text/FigureText.h"

namespace kinemor {

namespace {

// The most a tick moves the clock: BaseDt at the highest speed factor, with room for the
// rounding of a clock that has run for a long time.
constexpr int HighestRate = 9;
constexpr double LongestTick = HighestRate * BaseDt * 1.001;

} // namespace

void EnergyRecord::Add(double time, double kinetic, double potential, double total,
                       const BodyState& body) {
    EnergySample sample{time, kinetic, potential, total, false, body};
    if (!samples_.empty()) {
        const EnergySample& last = samples_.back();
        if (last.Time == time) {
            // The time is the same, so the old link to the sample before still holds; popping
            // first also keeps a full record from losing its oldest sample.
            sample.Joined = last.Joined;
            samples_.pop_back();
        } else {
            // The absolute value keeps the line joined when the clock runs backward too.
            sample.Joined = std::fabs(time - last.Time) <= LongestTick;
        }
    }
    if (static_cast<int>(samples_.size()) >= Capacity) {
        samples_.pop_front();
        // The new front has lost its predecessor, so no line may lead into it.
        samples_.front().Joined = false;
    }
    samples_.push_back(sample);
}

void EnergyRecord::BodySwitched() {
    for (EnergySample& s : samples_)
        s.Body = {};
}

namespace {

std::string Datum(double x, char decimal) {
    std::string text = FormatDatum(x);
    for (char& c : text)
        if (c == '.') c = decimal;
    return text;
}

// A body's cell: empty where there was no body to measure.
std::string BodyDatum(double x, char decimal) {
    return std::isnan(x) ? std::string() : Datum(x, decimal);
}

double Rounded(double t, int decimals) {
    if (decimals < 0 || !std::isfinite(t)) return t;
    // With 2 decimals, 0.30000000000000004 becomes 30 / 100 = 0.3; a t so large that the product
    // overflows comes back unchanged.
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(t * scale) / scale;
    return std::isfinite(r) ? r : t;
}

} // namespace

std::string EnergyRecord::Table(char decimal, int timeDecimals) const {
    std::string table = "Время, с\tКинетическая энергия, Дж\tПотенциальная энергия, Дж\t"
                        "Полная энергия, Дж\tX, м\tY, м\tZ, м\tVx, м/с\tVy, м/с\tVz, м/с\t"
                        "|V|, м/с\tРасстояние по горизонтали, м\n";
    for (const EnergySample& s : samples_) {
        table += Datum(Rounded(s.Time, timeDecimals), decimal) + '\t' + Datum(s.Kinetic, decimal) +
                 '\t' + Datum(s.Potential, decimal) + '\t' + Datum(s.Total, decimal);
        const BodyState& b = s.Body;
        for (double v : {b.X, b.Y, b.Z, b.Vx, b.Vy, b.Vz, b.Speed, b.Distance})
            table += '\t' + BodyDatum(v, decimal);
        table += '\n';
    }
    return table;
}

} // namespace kinemor
