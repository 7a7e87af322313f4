#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kinemor {

// The axes of the energy graph: a range that covers the plotted values and changes in steps, so
// its labels stand still while the values move inside it, and ticks at round values (1, 2, 2.5
// or 5 times a power of ten), their labels without an exponent.

// The largest magnitude a plotted value may have: a range padded around values up to it stays
// finite. Larger values, like those no number can name, are left out of the graph as gaps.
inline constexpr double AxisLimit = 1e306;
bool OnAxis(double value);

struct AxisRange {
    double Min = 0;
    double Max = 1;
    double Step = 0.25; // the distance between ticks; Min and Max lie on ticks
    // The same exactly: the ticks are First to Last times Unit times ten to the Power.
    long long First = 0;
    long long Last = 4;
    long long Unit = 25;
    int Power = -2;
};

// The range for plotted values from lo to hi (finite, lo <= hi, both OnAxis), given the range
// shown so far. The shown range stays while it covers the values and they fill at least a
// sixteenth of it. Otherwise the new range covers them with as much room again on each side
// they went out of, so that it lasts; a span too narrow for the labels' figures is widened
// around its centre, and one value alone gets a span of its leading figure's unit. No tick lies
// below zero when no value does (values all 0 included), none above zero when some value is
// negative and none positive; every bound is finite.
AxisRange FollowRange(const std::optional<AxisRange>& shown, double lo, double hi);

struct AxisTick {
    double Value;
    std::string Text;
};
// The power of ten the labels of a range are written in: 0 while the largest tick lies from
// 0.001 to below 100000, otherwise a multiple of three (10³, 10⁶, 10⁻⁶ ...) that the axis's
// title names, so no label carries an exponent.
int AxisPower(const AxisRange& range);
// The ticks from Min to Max, each Value the double nearest its Text times ten to the
// AxisPower; the texts in the fixed form with the step's decimals, 0 as "0".
std::vector<AxisTick> Ticks(const AxisRange& range);
// "10⁶", "10⁻¹²".
std::string PowerOfTen(int power);
// An axis's title: "Энергия, Дж"; with a power, "Энергия, кДж", "Энергия, МДж" or
// "Высота Z, × 10⁹ м".
std::string AxisTitle(const std::string& quantity, const std::string& unit, int power);

} // namespace kinemor
