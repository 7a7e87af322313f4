// Any bytes as the text of a number field, and the first eight of them as a value to show.
//
// Field text: IsNumber and ReadNumber (with and without NoNegative) never crash; ReadNumber
// either stores a value or leaves the old one bit for bit, also when it throws; what it
// stores agrees with the C library's reader.
// Shown value: FormatNumber agrees with an independent formatter built on printf; below the
// overflow edge its text passes IsNumber and reads back to the value as shown (within half a
// unit of the last shown digit, exact where the text holds 18 digits, showing the same text
// again where a four-decimal text can); past the edge (" 1.8E+0308") reading it back is the
// overflow error and changes nothing.

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text/NumberText.h"

using namespace kinemor;

namespace {

constexpr double Sentinel = 777.25;

[[noreturn]] void Violation(const char* what, const std::string& text) {
    std::fprintf(stderr, "property violated: %s for text '%s'\n", what, text.c_str());
    std::abort();
}

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// What the text stands for, read by strtod from a text that follows its grammar: the
// normalised text with "." as mark, digits guaranteed on both sides of an exponent.
// Returns false when the text is not in the field grammar at all.
bool ExpectedValue(const std::string& normalised, double& value, bool& overflow) {
    std::string mantissa;
    std::string exponent;
    std::size_t i = 0;
    const std::size_t n = normalised.size();
    bool negative = false;
    if (i < n && (normalised[i] == '+' || normalised[i] == '-')) negative = normalised[i++] == '-';
    bool digits = false;
    bool mark = false;
    while (i < n &&
           ((normalised[i] >= '0' && normalised[i] <= '9') || (normalised[i] == ',' && !mark))) {
        if (normalised[i] == ',') {
            mark = true;
            mantissa += '.';
        } else {
            digits = true;
            mantissa += normalised[i];
        }
        ++i;
    }
    if (!digits && !mark) return false;
    if (i < n && (normalised[i] == 'e' || normalised[i] == 'E')) {
        ++i;
        exponent = "0";
        if (i < n && (normalised[i] == '+' || normalised[i] == '-'))
            exponent = std::string(normalised[i++] == '-' ? "-" : "") + "0";
        while (i < n && normalised[i] >= '0' && normalised[i] <= '9')
            exponent += normalised[i++];
    }
    if (i != n) return false;
    overflow = false;
    if (!digits) {
        value = negative ? -0.0 : 0.0;
        return true;
    }
    // strtod saturates an exponent of any length correctly.
    std::string text = (negative ? "-" : "") + (mantissa == "." ? "0" : mantissa);
    if (text.back() == '.') text += '0';
    if (!exponent.empty()) text += "e" + exponent;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) Violation("strtod did not read its own text", text);
    overflow = std::isinf(value);
    return true;
}

void CheckReading(const std::string& text, bool noNegative) {
    double x = Sentinel;
    std::string normalised = text;
    const bool accepted = IsNumber(normalised);
    bool threw = false;
    try {
        ReadNumber(x, text, noNegative);
    } catch (const ConversionError&) {
        threw = true;
    }
    if (threw || !accepted || (noNegative && normalised.front() == '-')) {
        if (!SameBits(x, Sentinel)) Violation("refused text changed the value", text);
        if (threw && !accepted) Violation("refused text threw", text);
        return;
    }
    double expected = 0;
    bool overflow = false;
    if (!ExpectedValue(normalised, expected, overflow)) {
        // Not in the grammar: only a conversion failure may come of it.
        Violation("text outside the grammar was stored", text);
    }
    if (overflow) Violation("overflowing text was stored", text);
    if (!SameBits(x, expected)) Violation("stored value differs from strtod", text);
}

void CheckFailureIsJustified(const std::string& text) {
    double x = Sentinel;
    try {
        ReadNumber(x, text, false);
    } catch (const ConversionError& e) {
        std::string normalised = text;
        IsNumber(normalised);
        double expected = 0;
        bool overflow = false;
        const bool grammatical = ExpectedValue(normalised, expected, overflow);
        const bool saysOverflow = std::strcmp(e.what(), "Floating point overflow.") == 0;
        if (grammatical && !overflow) Violation("readable text threw", text);
        if (grammatical != saysOverflow) Violation("wrong error text", text);
        // Compared as C texts: what() ends at a NUL that the field text may hold.
        const std::string quoted = "'" + normalised + "' is not a valid floating point value.";
        if (!saysOverflow && std::strcmp(e.what(), quoted.c_str()) != 0)
            Violation("error text does not quote the normalised text", text);
    }
}

// Half away from zero on a digit string; true when the carry makes it one digit longer.
bool RoundUp(std::string& digits) {
    for (std::size_t k = digits.size(); k-- > 0;) {
        if (digits[k] != '9') {
            ++digits[k];
            return false;
        }
        digits[k] = '0';
    }
    digits.insert(0, 1, '1');
    return true;
}

// The field text of a value, from printf's correctly rounded digits.
std::string IndependentFormat(double x) {
    if (std::isnan(x)) return "       NAN";
    if (std::isinf(x)) return x < 0 ? "      -INF" : "       INF";
    const bool negative = std::signbit(x);
    const double m = std::fabs(x);
    char buffer[512];
    if (m >= 0x1p120) {
        std::snprintf(buffer, sizeof buffer, "%.17e", m);
        std::string all(buffer);
        const std::size_t e = all.find('e');
        std::string digits = all.substr(0, 1) + all.substr(2, 1);
        int exponent = std::atoi(all.c_str() + e + 1);
        if (all[3] >= '5' && RoundUp(digits)) {
            digits = "10";
            ++exponent;
        }
        char out[32];
        std::snprintf(out, sizeof out, "%c%c.%cE%c%04d", negative ? '-' : ' ', digits[0], digits[1],
                      exponent < 0 ? '-' : '+', std::abs(exponent));
        return out;
    }
    std::string intPart;
    std::string fraction;
    if (m < 10) {
        std::snprintf(buffer, sizeof buffer, "%.17f", m);
        std::string all(buffer);
        intPart = all.substr(0, all.find('.'));
        fraction = all.substr(all.find('.') + 1);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.17e", m);
        std::string all(buffer);
        const std::size_t e = all.find('e');
        const std::string digits = all.substr(0, 1) + all.substr(2, e - 2);
        const int exponent = std::atoi(all.c_str() + e + 1);
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (whole >= digits.size()) {
            intPart = digits + std::string(whole - digits.size(), '0');
        } else {
            intPart = digits.substr(0, whole);
            fraction = digits.substr(whole);
        }
    }
    fraction.resize(5, '0');
    std::string digits = intPart + fraction.substr(0, 4);
    if (fraction[4] >= '5') RoundUp(digits);
    std::string text = std::string(negative ? "-" : "") + digits.substr(0, digits.size() - 4) +
                       "." + digits.substr(digits.size() - 4);
    if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
    return text;
}

void CheckShowing(double value) {
    const std::string text = FormatNumber(value);
    if (text != IndependentFormat(value))
        Violation("FormatNumber differs", IndependentFormat(value));
    if (!std::isfinite(value)) return;

    std::string screened = text;
    if (!IsNumber(screened)) Violation("shown text refused", text);
    double back = Sentinel;
    try {
        ReadNumber(back, text, false);
    } catch (const ConversionError& e) {
        // Only the two texts past the largest double may fail, and only as an overflow.
        if (text.substr(1) != "1.8E+0308" || std::strcmp(e.what(), "Floating point overflow.") != 0)
            Violation("shown text does not read back", text);
        if (!SameBits(back, Sentinel)) Violation("failed read-back changed the value", text);
        return;
    }
    if (text.substr(1) == "1.8E+0308") Violation("text past the largest double was read", text);
    CheckReading(text, false);
    const double magnitude = std::fabs(value);
    const double error = std::fabs(back - value);
    if (text.find('E') != std::string::npos) {
        // Two significant digits: at most half a unit of the second digit away.
        if (!(error <= 0.0501 * magnitude)) Violation("exponent text far from the value", text);
        if (std::fabs(back) >= 0x1p120 && FormatNumber(back) != text)
            Violation("read-back value shows a different text", text);
        return;
    }
    if (!(error <= 0.00005 + magnitude * 1e-15)) Violation("fixed text far from the value", text);
    // From 1E+13 on the text holds all 18 digits of the value and no rounding at the fourth
    // decimal, so it names the value exactly; below 1E+11 the double nearest to a four-decimal
    // text is close enough to show that text again. Between the two neither holds, and the
    // text jumps back at 2^120 into the fixed form.
    if (magnitude >= 1e13 && !SameBits(back, value))
        Violation("18-digit text does not give the value back", text);
    if (magnitude < 1e11 && FormatNumber(back) != text)
        Violation("read-back value shows a different text", text);
    if (!std::signbit(value)) {
        double mass = Sentinel;
        ReadNumber(mass, text, true);
        if (!SameBits(mass, back)) Violation("NoNegative reads a positive text differently", text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckReading(text, false);
    CheckReading(text, true);
    CheckFailureIsJustified(text);
    if (size >= sizeof(double)) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, data, sizeof bits);
        CheckShowing(std::bit_cast<double>(bits));
        // Bit patterns rarely land where the four decimals matter: the same bytes also as
        // binary and as decimal fractions, which reach the ties and the carries.
        const auto integer = static_cast<std::int64_t>(bits);
        CheckShowing(static_cast<double>(integer) / 65536.0);
        CheckShowing(static_cast<double>(static_cast<std::int32_t>(bits)) / 100000.0);
    }
    return 0;
}
