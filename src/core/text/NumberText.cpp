#include "core/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

namespace kinemor {

// Numbers are turned into text and back with std::to_chars / std::from_chars only: the toolkit
// switches the C locale to the user's, and the fields must keep "." whatever it is.

namespace {

constexpr std::size_t FieldWidth = 10;
constexpr int FixedDecimals = 4;
// Taking a value to 18 significant digits first and rounding that digit string again is what
// makes 0.03125 show as 0.0313 and 9.99999E+20 end in zeros.
constexpr int WorkingPrecision = 17;
// Exponents beyond these cannot give a finite non-zero double whatever the digits are; they
// also keep a pasted exponent of any length from overflowing the arithmetic.
constexpr long long ExponentCap = 1'000'000'000;
constexpr long long OverflowExponent = 400;
constexpr long long UnderflowExponent = -400;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string RightAligned(std::string text) {
    if (text.size() < FieldWidth) text.insert(0, FieldWidth - text.size(), ' ');
    return text;
}

// Adds one unit in the last place of a digit string; true when the carry runs out of the front.
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// The 18 significant digits of a positive finite value and the decimal exponent of the first.
struct Scientific {
    std::string digits;
    int exponent = 0;
};

Scientific ToScientific(double magnitude) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                std::chars_format::scientific, WorkingPrecision);
    std::string text(buffer, result.ptr);
    std::size_t e = text.find('e');
    Scientific out;
    out.digits = text.substr(0, 1) + text.substr(2, e - 2);
    std::size_t expBegin = e + 1;
    bool negative = text[expBegin] == '-';
    if (text[expBegin] == '+' || text[expBegin] == '-') ++expBegin;
    std::from_chars(text.data() + expBegin, text.data() + text.size(), out.exponent);
    if (negative) out.exponent = -out.exponent;
    return out;
}

std::string FixedForm(bool negative, double magnitude) {
    std::string intDigits;
    std::string fracDigits;
    if (magnitude < 10) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                    std::chars_format::fixed, WorkingPrecision);
        std::string text(buffer, result.ptr);
        std::size_t point = text.find('.');
        intDigits = text.substr(0, point);
        fracDigits = text.substr(point + 1);
    } else {
        Scientific sci = ToScientific(magnitude);
        const int shown = static_cast<int>(sci.digits.size());
        if (sci.exponent + 1 >= shown) {
            intDigits = sci.digits + std::string(sci.exponent + 1 - shown, '0');
        } else {
            intDigits = sci.digits.substr(0, sci.exponent + 1);
            fracDigits = sci.digits.substr(sci.exponent + 1);
        }
    }
    if (fracDigits.size() < FixedDecimals + 1) fracDigits.resize(FixedDecimals + 1, '0');

    std::string digits = intDigits + fracDigits.substr(0, FixedDecimals);
    if (fracDigits[FixedDecimals] >= '5' && IncrementDigits(digits)) digits.insert(0, 1, '1');

    std::string text = negative ? "-" : "";
    text += digits.substr(0, digits.size() - FixedDecimals);
    text += '.';
    text += digits.substr(digits.size() - FixedDecimals);
    return text;
}

std::string ExponentForm(bool negative, double magnitude) {
    Scientific sci = ToScientific(magnitude);
    std::string digits = sci.digits.substr(0, 2);
    int exponent = sci.exponent;
    if (sci.digits[2] >= '5' && IncrementDigits(digits)) {
        digits = "10";
        ++exponent;
    }
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(exponent));
    std::string expDigits(buffer, result.ptr);
    if (expDigits.size() < 4) expDigits.insert(0, 4 - expDigits.size(), '0');

    std::string text(1, negative ? '-' : ' ');
    text += digits[0];
    text += '.';
    text += digits[1];
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    text += expDigits;
    return text;
}

[[noreturn]] void NotAFloat(const std::string& s) {
    throw ConversionError("'" + s + "' is not a valid floating point value.");
}

[[noreturn]] void Overflow() {
    throw ConversionError("Floating point overflow.");
}

// Reads a normalised text: [+-] digits [, digits] [(E|e) [+-] digits], the digit runs of any
// length, at least a digit or the decimal mark after the sign. The result is correctly rounded.
double Convert(const std::string& s) {
    const std::size_t n = s.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t intBegin = i;
    while (i < n && IsDigit(s[i]))
        ++i;
    const std::size_t intEnd = i;
    bool hasMark = false;
    std::size_t fracBegin = i;
    std::size_t fracEnd = i;
    if (i < n && s[i] == ',') {
        hasMark = true;
        fracBegin = ++i;
        while (i < n && IsDigit(s[i]))
            ++i;
        fracEnd = i;
    }
    if (intEnd == intBegin && !hasMark) NotAFloat(s);

    long long exponent = 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        while (i < n && IsDigit(s[i])) {
            if (exponent < ExponentCap) exponent = exponent * 10 + (s[i] - '0');
            ++i;
        }
        if (expNegative) exponent = -exponent;
    }
    if (i != n) NotAFloat(s);

    std::string digits = s.substr(intBegin, intEnd - intBegin);
    digits.append(s, fracBegin, fracEnd - fracBegin);
    const std::size_t lead = std::min(digits.find_first_not_of('0'), digits.size());
    if (lead == digits.size()) return negative ? -0.0 : 0.0;

    // Decimal exponent of the first significant digit. The lengths are bounded by the text's
    // size, the exponent by its cap, so this cannot overflow.
    const long long scale =
        exponent + static_cast<long long>(intEnd - intBegin) - static_cast<long long>(lead) - 1;
    if (scale > OverflowExponent) Overflow();
    if (scale < UnderflowExponent) return negative ? -0.0 : 0.0;

    std::string canonical = negative ? "-" : "";
    canonical += digits[lead];
    if (lead + 1 < digits.size()) {
        canonical += '.';
        canonical.append(digits, lead + 1);
    }
    canonical += 'e';
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, scale);
    canonical.append(buffer, written.ptr);

    double value = 0;
    auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        if (scale < 0) return negative ? -0.0 : 0.0;
        Overflow();
    }
    if (result.ec != std::errc() || result.ptr != canonical.data() + canonical.size()) NotAFloat(s);
    return value;
}

} // namespace

bool IsNumber(std::string& s) {
    std::erase(s, ' ');
    std::replace(s.begin(), s.end(), '.', ',');
    const bool oneMarkAtMost = std::count(s.begin(), s.end(), ',') <= 1;
    const bool minusOnlyFirst = s.find('-', 1) == std::string::npos;
    return oneMarkAtMost && minusOnlyFirst && !s.empty() && s != "-";
}

void ReadNumber(double& x, std::string s, bool NoNegative) {
    if (!IsNumber(s)) return;
    if (NoNegative && s.front() == '-') return;
    x = Convert(s);
}

void StoreFieldText(double& x, const std::string& s, bool NoNegative) {
    if (s != FormatNumber(x)) {
        ReadNumber(x, s, NoNegative);
        return;
    }
    double shown = x;
    try {
        ReadNumber(shown, s, NoNegative);
    } catch (const ConversionError&) {
        return;
    }
    x = shown;
}

std::string FormatNumber(double x) {
    if (std::isnan(x)) return RightAligned("NAN");
    if (std::isinf(x)) return RightAligned(x < 0 ? "-INF" : "INF");
    const bool negative = std::signbit(x);
    const double magnitude = std::fabs(x);
    if (magnitude >= 0x1p120) return ExponentForm(negative, magnitude);
    return RightAligned(FixedForm(negative, magnitude));
}

} // namespace kinemor
