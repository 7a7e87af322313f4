#include "core/text/AxisTicks.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kinemor {

namespace {

// About six intervals between ticks on a fresh range.
constexpr double Intervals = 6;
// The narrowest span, relative to the values' centre, whose ticks still differ within the
// figures a short label shows; and the narrowest at all, for values close to zero.
constexpr double RelativeSpan = 1e-4;
constexpr double SmallestSpan = 1e-300;
// A range shown stays while the values fill at least this part of it.
constexpr double Fill = 1.0 / 16;
// The labels' fixed form holds while the largest tick lies in [0.001, 100000).
constexpr double FixedFrom = 1e-3;
constexpr double FixedBelow = 1e5;

// A step of M times ten to the P, M one of 1, 2, 25 and 5 (25 with a P one lower).
struct Step {
    long long M;
    int P;
};

double Read(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string Digits(long long n) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, n);
    return std::string(text, result.ptr);
}

// N times ten to the P, written exactly in the fixed form.
std::string Fixed(long long n, int p) {
    if (n == 0) return "0";
    const bool negative = n < 0;
    std::string digits = Digits(negative ? -n : n);
    if (p > 0) digits.append(static_cast<std::size_t>(p), '0');
    const int shift = std::max(-p, 0);
    if (shift > 0) {
        if (static_cast<int>(digits.size()) <= shift)
            digits.insert(0, static_cast<std::size_t>(shift + 1) - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(shift), 1, '.');
    }
    return (negative ? "-" : "") + digits;
}

// The value of tick k: k M times ten to the P, through its exact decimal text.
double TickValue(long long k, const Step& step) {
    return Read(Digits(k * step.M) + "e" + Digits(step.P));
}

// The round step for about Intervals intervals over span.
Step RoundStep(double span) {
    const double raw = span / Intervals;
    int p = static_cast<int>(std::floor(std::log10(raw)));
    const double mantissa = raw / Read("1e" + Digits(p));
    if (mantissa <= 1) return {1, p};
    if (mantissa <= 2) return {2, p};
    if (mantissa <= 2.5) return {25, p - 1};
    if (mantissa <= 5) return {5, p};
    return {1, p + 1};
}

double Narrowest(double lo, double hi) {
    if (lo == 0 && hi == 0) return 1;
    const double centre = std::fabs(lo / 2 + hi / 2);
    // One value alone (a single sample, or a value that does not change): a span of its
    // leading figure's unit, so the labels read as round numbers around it.
    if (lo == hi)
        return std::max(Read("1e" + Digits(static_cast<int>(std::floor(std::log10(centre))))),
                        SmallestSpan);
    return std::max(centre * RelativeSpan, SmallestSpan);
}

// Values none of which is negative get no negative tick; values some of which are negative and
// none positive get no positive tick. Values that are all 0 count as not negative.
bool NoneBelow(double valuesLo) {
    return valuesLo >= 0;
}
bool NoneAbove(double valuesLo, double valuesHi) {
    return valuesHi <= 0 && valuesLo < 0;
}

// Keeps a range on the side of zero the values are on.
void SameSide(double& lo, double& hi, double valuesLo, double valuesHi) {
    if (NoneBelow(valuesLo) && lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (NoneAbove(valuesLo, valuesHi) && hi > 0) {
        lo -= hi;
        hi = 0;
    }
}

AxisRange Cover(double valuesLo, double valuesHi, bool roomBelow, bool roomAbove) {
    double lo = valuesLo;
    double hi = valuesHi;
    const double span = hi - lo;
    if (roomBelow) lo -= span;
    if (roomAbove) hi += span;
    if (NoneBelow(valuesLo)) lo = std::max(lo, 0.0);
    if (NoneAbove(valuesLo, valuesHi)) hi = std::min(hi, 0.0);
    const double narrowest = Narrowest(valuesLo, valuesHi);
    if (hi - lo < narrowest) {
        const double centre = lo / 2 + hi / 2;
        lo = centre - narrowest / 2;
        hi = centre + narrowest / 2;
        SameSide(lo, hi, valuesLo, valuesHi);
    }
    const Step step = RoundStep(hi - lo);
    const double size = TickValue(1, step);
    auto first = static_cast<long long>(std::floor(lo / size));
    auto last = static_cast<long long>(std::ceil(hi / size));
    while (TickValue(first, step) > lo)
        --first;
    while (TickValue(last, step) < hi)
        ++last;
    return {TickValue(first, step), TickValue(last, step), size, first, last, step.M, step.P};
}

} // namespace

bool OnAxis(double value) {
    return std::fabs(value) <= AxisLimit;
}

AxisRange FollowRange(const std::optional<AxisRange>& shown, double lo, double hi) {
    if (shown && shown->Min <= lo && hi <= shown->Max) {
        const double span = shown->Max - shown->Min;
        if ((hi - lo) >= span * Fill || span <= Narrowest(lo, hi) / Fill) return *shown;
    }
    const bool below = shown && lo < shown->Min;
    const bool above = shown && hi > shown->Max;
    return Cover(lo, hi, below, above);
}

int AxisPower(const AxisRange& range) {
    const double largest = std::max(std::fabs(range.Min), std::fabs(range.Max));
    if (largest == 0 || (largest >= FixedFrom && largest < FixedBelow)) return 0;
    const int decade = static_cast<int>(std::floor(std::log10(largest)));
    // Powers in steps of three: kilo, mega, milli and the like.
    return decade >= 0 ? decade / 3 * 3 : -((-decade + 2) / 3 * 3);
}

std::vector<AxisTick> Ticks(const AxisRange& range) {
    const int power = AxisPower(range);
    std::vector<AxisTick> ticks;
    for (long long k = range.First; k <= range.Last; ++k) {
        const long long n = k * range.Unit;
        const std::string text = Fixed(n, range.Power - power);
        ticks.push_back({Read(power == 0 ? text : text + "e" + Digits(power)), text});
    }
    return ticks;
}

std::string PowerOfTen(int power) {
    static const char* const Superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = "10";
    if (power < 0) text += "⁻";
    for (char c : Digits(power < 0 ? -power : power))
        text += Superscripts[c - '0'];
    return text;
}

std::string AxisTitle(const std::string& quantity, const std::string& unit, int power) {
    if (power == 0) return quantity + ", " + unit;
    if (unit == "Дж" && power == 3) return quantity + ", кДж";
    if (unit == "Дж" && power == 6) return quantity + ", МДж";
    return quantity + ", × " + PowerOfTen(power) + " " + unit;
}

} // namespace kinemor
