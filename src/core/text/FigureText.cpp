#include "core/text/FigureText.h"

#include <charconv>
#include <cmath>

namespace kinemor {

namespace {

constexpr int Significant = 5;
// The fixed form covers the values whose exponent, after rounding to five figures, lies here.
constexpr int FixedLowest = -3;
constexpr int FixedBeyond = 5;

std::string Chars(double x, std::chars_format format, int precision) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, x, format, precision);
    return std::string(text, result.ptr);
}

std::string Named(double x) {
    if (std::isnan(x)) return "NAN";
    return x > 0 ? "INF" : "-INF";
}

} // namespace

std::string FormatFigure(double x) {
    if (!std::isfinite(x)) return Named(x);
    if (x == 0) return "0";
    // The exponent after rounding to five figures decides the form, so 99999.7 is written as
    // 1.0000e+05 and never with a sixth figure.
    const std::string scientific = Chars(x, std::chars_format::scientific, Significant - 1);
    int exponent = 0;
    const std::size_t e = scientific.find('e');
    const char* first = scientific.data() + e + 1;
    if (*first == '+') ++first;
    std::from_chars(first, scientific.data() + scientific.size(), exponent);
    if (exponent >= FixedLowest && exponent < FixedBeyond)
        return Chars(x, std::chars_format::fixed, Significant - 1 - exponent);
    return scientific;
}

std::string FormatDatum(double x) {
    if (!std::isfinite(x)) return Named(x);
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, x);
    return std::string(text, result.ptr);
}

std::string TrimmedField(const std::string& field) {
    const std::size_t first = field.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : field.substr(first);
}

} // namespace kinemor
