#include "core/text/NumberText.h"

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "support/CoreTest.h"
#include "support/DoubleBits.h"

using namespace kinemor;

namespace {

constexpr std::uint64_t NegativeZero = 0x8000000000000000ULL;
// Any value the rows never store: "unchanged" means X still holds it afterwards.
constexpr double Sentinel = 777.25;

std::string Format(double x) {
    return FormatNumber(x);
}

// The standard library's reader (locale-free, correctly rounded) is the independent judge of
// what a shown text stands for.
double ShownValue(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ') + 1;
    double value = 0;
    const char* last = text.data() + end;
    if (first == std::string::npos || std::from_chars(text.data() + first, last, value).ptr != last)
        throw std::invalid_argument("unreadable expectation '" + text + "'");
    return value;
}

// Pads on the left; a longer text stays whole.
std::string RightJustified(std::string text, std::size_t width, char fill) {
    if (text.size() < width) text.insert(0, width - text.size(), fill);
    return text;
}

// Draws from a fixed seed, so that every run checks the same sample.
class SeededRandom {
  public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    int bounded(int high) { return bounded(0, high); }
    int bounded(int low, int high) {
        return low + static_cast<int>(engine_() % static_cast<std::uint64_t>(high - low));
    }

  private:
    std::mt19937_64 engine_;
};

struct FormatCase {
    const char* name;
    double value;
    int blanks;
    const char* characters;
    bool readsBack; // whether the shown text is still a finite double
};

const FormatCase FormatCases[] = {
    // The table of the field format.
    {"9.8", 9.8, 4, "9.8000", true},
    {"0", 0.0, 4, "0.0000", true},
    {"-9.807", -9.807, 3, "-9.8070", true},
    {"14.435", 14.435, 3, "14.4350", true},
    {"25.8271", 25.8271, 3, "25.8271", true},
    {"123456.789 overflows the field", 123456.789, 0, "123456.7890", true},
    {"0.00004", 0.00004, 4, "0.0000", true},
    {"0.00005", 0.00005, 4, "0.0001", true},
    {"0.03125 half away from zero", 0.03125, 4, "0.0313", true},
    {"9.99996 carries into the integer", 9.99996, 3, "10.0000", true},
    {"-0.00001 keeps its sign", -0.00001, 3, "-0.0000", true},
    {"9.99999E+20 past 18 digits", 9.99999E+20, 0, "999999000000000033000.0000", true},
    {"1E+40", 1E+40, 1, "1.0E+0040", true},
    // Signs.
    {"negative zero", -0.0, 3, "-0.0000", true},
    {"-0.03125", -0.03125, 3, "-0.0313", true},
    {"-0.00005", -0.00005, 3, "-0.0001", true},
    {"-1E+40", -1E+40, 0, "-1.0E+0040", true},
    // Rounding goes through 17 decimals first: 0.00015 is stored just below the half, but its
    // 17-decimal text is exactly the half, which then rounds up.
    {"0.00015 double rounding", 0.00015, 4, "0.0002", true},
    {"2.00005 stored below the half", 2.00005, 4, "2.0000", true},
    {"1.00005 stored above the half", 1.00005, 4, "1.0001", true},
    {"99999.99995 below at 18 digits", 99999.99995, 0, "99999.9999", true},
    // Tiny magnitudes.
    {"1.25E-5", 1.25E-5, 4, "0.0000", true},
    {"subnormal", 1E-320, 4, "0.0000", true},
    {"negative subnormal", -1E-320, 3, "-0.0000", true},
    // Large magnitudes in the fixed form: 18 digits from the value, then zeros.
    {"1E+14 + 0.125", 100000000000000.125, 0, "100000000000000.1250", true},
    {"1E+15 + 0.25", 1000000000000000.25, 0, "1000000000000000.2500", true},
    {"1E+36 still fixed", 1E+36, 0, "1000000000000000040000000000000000000.0000", true},
    {"largest below 2^120", std::nextafter(0x1p120, 0.0), 0,
     "1329227995784915730000000000000000000.0000", true},
    {"-largest below 2^120", -std::nextafter(0x1p120, 0.0), 0,
     "-1329227995784915730000000000000000000.0000", true},
    // The exponent form.
    {"2^120", 0x1p120, 1, "1.3E+0036", true},
    {"9.95E+40 carries into the exponent", 9.95E+40, 1, "1.0E+0041", true},
    {"-2.5E+100", -2.5E+100, 0, "-2.5E+0100", true},
    {"1.7E+308", 1.7E+308, 1, "1.7E+0308", true},
    // Two digits cannot hold the largest doubles: their text is past the 64-bit range.
    {"largest double", std::numeric_limits<double>::max(), 1, "1.8E+0308", false},
    // Values the motion can produce.
    {"infinity", std::numeric_limits<double>::infinity(), 7, "INF", false},
    {"-infinity", -std::numeric_limits<double>::infinity(), 6, "-INF", false},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), 7, "NAN", false},
};

std::string Shown(int blanks, const char* characters) {
    return std::string(blanks, ' ') + characters;
}

// An integer count of ten-thousandths as the fixed form shows it.
std::string FixedText(bool negative, std::uint64_t units) {
    std::string text = (negative ? "-" : "") + std::to_string(units / 10000) + '.' +
                       RightJustified(std::to_string(units % 10000), 4, '0');
    return RightJustified(text, 10, ' ');
}

} // namespace

class TestNumberText {
  public:
    void formatNumber_data();
    void formatNumber();
    void roundTrip_data();
    void roundTrip();
    void isNumber_data();
    void isNumber();
    void readNumber_data();
    void readNumber();
    void independentOfLocale_data();
    void independentOfLocale();
    void storeFieldText_data();
    void storeFieldText();
};

void TestNumberText::formatNumber_data() {
    AddColumn<double>("value");
    AddColumn<std::string>("text");
    for (const FormatCase& c : FormatCases)
        NewRow(c.name) << c.value << Shown(c.blanks, c.characters);
}

void TestNumberText::formatNumber() {
    FETCH(double, value);
    FETCH(std::string, text);
    COMPARE(Format(value), text);
}

// Leaving a field reads back the text that stands in it: every shown text must screen and
// convert to the value it shows.
void TestNumberText::roundTrip_data() {
    AddColumn<double>("value");
    AddColumn<std::string>("text");
    for (const FormatCase& c : FormatCases)
        if (c.readsBack) NewRow(c.name) << c.value << Shown(c.blanks, c.characters);

    // A random sample whose shown digits are known in advance: the value is a decimal whose
    // digits after the fourth decimal are clear of the half, so the shown text is those digits
    // cut off, or one unit more.
    SeededRandom random(20240611);
    for (int row = 0; row < 300; ++row) {
        const int integerDigits = random.bounded(11);
        std::uint64_t integerPart = 0;
        for (int i = 0; i < integerDigits; ++i)
            integerPart = integerPart * 10 + random.bounded(10);
        const std::uint64_t decimals = random.bounded(10000);
        const bool up = random.bounded(2) == 1;
        const int tail = up ? random.bounded(550, 1000) : random.bounded(0, 450);
        const bool negative = random.bounded(2) == 1;

        const std::string typed = (negative ? "-" : "") + std::to_string(integerPart) + '.' +
                                  RightJustified(std::to_string(decimals), 4, '0') +
                                  RightJustified(std::to_string(tail), 3, '0');
        const std::uint64_t units = integerPart * 10000 + decimals + (up ? 1 : 0);
        NewRow("fixed " + typed) << ShownValue(typed) << FixedText(negative, units);
    }
    for (int row = 0; row < 100; ++row) {
        int mantissa = random.bounded(10, 100);
        int exponent = random.bounded(37, 308);
        const bool up = random.bounded(2) == 1;
        const int tail = up ? random.bounded(550, 1000) : random.bounded(0, 450);
        const bool negative = random.bounded(2) == 1;

        const std::string typed = (negative ? "-" : "") + std::to_string(mantissa / 10) + '.' +
                                  std::to_string(mantissa % 10) +
                                  RightJustified(std::to_string(tail), 3, '0') + 'E' +
                                  std::to_string(exponent);
        if (up && ++mantissa == 100) {
            mantissa = 10;
            ++exponent;
        }
        const std::string text = (negative ? "-" : " ") + std::to_string(mantissa / 10) + '.' +
                                 std::to_string(mantissa % 10) + "E+" +
                                 RightJustified(std::to_string(exponent), 4, '0');
        NewRow("exponent " + typed) << ShownValue(typed) << text;
    }
}

void TestNumberText::roundTrip() {
    FETCH(double, value);
    FETCH(std::string, text);
    COMPARE(Format(value), text);

    std::string screened = text;
    VERIFY(IsNumber(screened));
    double x = Sentinel;
    ReadNumber(x, text, false);
    COMPARE(Bits(x), Bits(ShownValue(text)));
}

void TestNumberText::isNumber_data() {
    AddColumn<std::string>("text");
    AddColumn<std::string>("normalised");
    AddColumn<bool>("accepted");

    NewRow("point") << std::string("12.5") << std::string("12,5") << true;
    NewRow("blanks anywhere") << std::string(" 1 000,25 ") << std::string("1000,25") << true;
    NewRow("shown value") << std::string("    9.8000") << std::string("9,8000") << true;
    NewRow("leading minus") << std::string("-3") << std::string("-3") << true;
    NewRow("lone comma") << std::string(",") << std::string(",") << true;
    NewRow("lone point") << std::string(".") << std::string(",") << true;
    NewRow("mark first") << std::string("-,5") << std::string("-,5") << true;
    NewRow("mark last") << std::string("5.") << std::string("5,") << true;
    NewRow("exponent form") << std::string(" 1.0E+0040") << std::string("1,0E+0040") << true;
    NewRow("letters are left to the conversion")
        << std::string("abc") << std::string("abc") << true;
    NewRow("a lone plus is left to the conversion") << std::string("+") << std::string("+") << true;
    NewRow("other white space stays") << std::string("\t5") << std::string("\t5") << true;

    NewRow("two points") << std::string("1.000.5") << std::string("1,000,5") << false;
    NewRow("point and comma") << std::string("1,5.5") << std::string("1,5,5") << false;
    NewRow("trailing minus") << std::string("5-") << std::string("5-") << false;
    NewRow("double minus") << std::string("--5") << std::string("--5") << false;
    NewRow("minus after a blank") << std::string(" -5") << std::string("-5") << true;
    NewRow("lone minus") << std::string("-") << std::string("-") << false;
    NewRow("lone minus among blanks") << std::string(" - ") << std::string("-") << false;
    NewRow("empty") << std::string("") << std::string("") << false;
    NewRow("blanks only") << std::string("   ") << std::string("") << false;
    NewRow("negative exponent") << std::string("1e-5") << std::string("1e-5") << false;
}

void TestNumberText::isNumber() {
    FETCH(std::string, text);
    FETCH(std::string, normalised);
    FETCH(bool, accepted);
    std::string s = text;
    COMPARE(IsNumber(s), accepted);
    COMPARE(s, normalised);
}

void TestNumberText::readNumber_data() {
    AddColumn<std::string>("text");
    AddColumn<bool>("noNegative");
    AddColumn<std::uint64_t>("stored");
    AddColumn<std::string>("error");

    const std::uint64_t unchanged = Bits(Sentinel);
    auto row = [](const char* name, const std::string& text, bool noNegative, std::uint64_t stored,
                  const std::string& error = {}) {
        NewRow(std::string(name) + ", NoNegative " + (noNegative ? "true" : "false"))
            << text << noNegative << stored << error;
    };
    // Both flags: the value stored without and with NoNegative.
    auto both = [&](const char* name, const std::string& text, std::uint64_t free,
                    std::uint64_t guarded) {
        row(name, text, false, free);
        row(name, text, true, guarded);
    };
    auto failing = [&](const char* name, const std::string& text, const std::string& error) {
        row(name, text, false, unchanged, error);
    };

    // The table of typed texts.
    both("12.5", "12.5", Bits(12.5), Bits(12.5));
    both("blanks in 1000,25", " 1 000,25 ", Bits(1000.25), Bits(1000.25));
    both("shown 9.8", "    9.8000", Bits(9.8), Bits(9.8));
    both("-3", "-3", Bits(-3.0), unchanged);
    both("-0", "-0", NegativeZero, unchanged);
    both("lone comma", ",", 0, 0);
    both("-,5", "-,5", Bits(-0.5), unchanged);
    both("5,", "5,", Bits(5.0), Bits(5.0));
    both("1.000.5", "1.000.5", unchanged, unchanged);
    both("5-", "5-", unchanged, unchanged);
    both("--5", "--5", unchanged, unchanged);
    both("lone minus", "-", unchanged, unchanged);
    both("empty", "", unchanged, unchanged);
    both("blanks only", "   ", unchanged, unchanged);
    const std::string abc = "'abc' is not a valid floating point value.";
    row("abc", "abc", false, unchanged, abc);
    row("abc", "abc", true, unchanged, abc);

    // Only a leading "-" is refused for NoNegative, before any conversion.
    both("0", "0", 0, 0);
    both("-,", "-,", NegativeZero, unchanged);
    both("+5", "+5", Bits(5.0), Bits(5.0));
    row("-abc", "-abc", true, unchanged);
    row("-abc", "-abc", false, unchanged, "'-abc' is not a valid floating point value.");

    // The grammar of the conversion.
    row(",5", ",5", false, Bits(0.5));
    row("+,", "+,", false, 0);
    row("exponent", "1E+40", false, Bits(1E+40));
    row("exponent with a mark", "1.5e3", false, Bits(1500.0));
    row("many exponent digits", "1e+0000000000000000000000000040", false, Bits(1E+40));
    row("exponent without digits", "5e", false, Bits(5.0));
    row("exponent sign without digits", "5E+", false, Bits(5.0));
    row("mark and exponent only", ",e5", false, 0);
    row("shown exponent form", " 2.5E+0100", false, Bits(2.5E+100));
    failing("exponent without mantissa", "e5", "'e5' is not a valid floating point value.");
    failing("lone plus", "+", "'+' is not a valid floating point value.");
    failing("two exponents", "1e5e5", "'1e5e5' is not a valid floating point value.");
    failing("plus inside", "1+5", "'1+5' is not a valid floating point value.");
    failing("message shows the normalised text", " 1 2.5x",
            "'12,5x' is not a valid floating point value.");
    failing("tab is not a blank", "\t5", "'\t5' is not a valid floating point value.");

    // Correct rounding to the 64-bit format.
    row("0.1", "0.1", false, Bits(0.1));
    row("2^53 + 1 ties to even", "9007199254740993", false, Bits(9007199254740992.0));
    row("past the tie far out", "9007199254740993," + std::string(1000, '0') + '1', false,
        Bits(9007199254740994.0));
    row("hard case near the smallest normal", "0," + std::string(307, '0') + "22250738585072011",
        false, Bits(2.2250738585072011e-308));
    row("largest double", "1.7976931348623157e308", false,
        Bits(std::numeric_limits<double>::max()));
    row("rounds down to the largest double", "1.7976931348623158e308", false,
        Bits(std::numeric_limits<double>::max()));
    row("1e308 in digits", '1' + std::string(308, '0'), false, Bits(1E+308));
    row("long fraction, large exponent", "0," + std::string(399, '0') + "1e400", false, Bits(1.0));

    // Too small is zero or a subnormal, with its sign; too large is an error.
    row("subnormal", "0," + std::string(319, '0') + '1', false, Bits(1E-320));
    row("smallest subnormal", "0," + std::string(323, '0') + "49406564584124654", false,
        Bits(std::numeric_limits<double>::denorm_min()));
    row("just below half the smallest subnormal",
        "0," + std::string(323, '0') + "24703282292062327", false, 0);
    row("far below", "0," + std::string(399, '0') + '1', false, 0);
    row("negative far below", "-0," + std::string(399, '0') + '1', false, NegativeZero);
    row("zero with a huge exponent", "0e99999999999999999999", false, 0);
    const std::string overflow = "Floating point overflow.";
    failing("1e400", "1e400", overflow);
    failing("-1e400", "-1e400", overflow);
    failing("huge exponent", "1e99999999999999999999", overflow);
    failing("many digits", '1' + std::string(400, '0'), overflow);
    failing("shown largest double", " 1.8E+0308", overflow);
}

void TestNumberText::readNumber() {
    FETCH(std::string, text);
    FETCH(bool, noNegative);
    FETCH(std::uint64_t, stored);
    FETCH(std::string, error);

    double x = Sentinel;
    if (error.empty()) {
        ReadNumber(x, text, noNegative);
    } else {
        try {
            ReadNumber(x, text, noNegative);
            FAIL("no ConversionError");
        } catch (const ConversionError& e) {
            COMPARE(std::string(e.what()), error);
        }
    }
    COMPARE(Bits(x), stored);
}

void TestNumberText::independentOfLocale_data() {
    AddColumn<std::string>("locale");
    NewRow("C") << std::string("C");
    NewRow("German") << std::string("de_DE.UTF-8");
    NewRow("Russian") << std::string("ru_RU.UTF-8");
}

void TestNumberText::independentOfLocale() {
    FETCH(std::string, locale);
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, locale.c_str())) SKIP("locale not installed");
    struct Restore {
        const std::string& locale;
        ~Restore() { std::setlocale(LC_ALL, locale.c_str()); }
    } restore{previous};

    COMPARE(Format(-1234.5), std::string("-1234.5000"));
    COMPARE(Format(0.03125), std::string("    0.0313"));
    COMPARE(Format(1E+40), std::string(" 1.0E+0040"));
    for (const char* text : {"1.5", "1,5", " 1 .5 "}) {
        double x = Sentinel;
        ReadNumber(x, text, false);
        COMPARE(Bits(x), Bits(1.5));
    }
}

// Leaving a field: the shown text of a value no text can name gives no error and keeps the
// value; everything else is ReadNumber's.
void TestNumberText::storeFieldText_data() {
    AddColumn<double>("value");
    AddColumn<std::string>("text");
    AddColumn<bool>("noNegative");
    AddColumn<std::uint64_t>("stored");
    AddColumn<std::string>("error");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double largest = std::numeric_limits<double>::max();
    const std::string overflow = "Floating point overflow.";
    auto row = [](const char* name, double value, const std::string& text, bool noNegative,
                  std::uint64_t stored, const std::string& error = {}) {
        NewRow(name) << value << text << noNegative << stored << error;
    };
    // Tabbing through the field: its text is the one shown for the value.
    row("INF unchanged", inf, "       INF", false, Bits(inf));
    row("-INF unchanged", -inf, "      -INF", false, Bits(-inf));
    row("NAN unchanged", nan, "       NAN", false, Bits(nan));
    row("-INF unchanged in the mass field", -inf, "      -INF", true, Bits(-inf));
    row("largest double unchanged", largest, " 1.8E+0308", false, Bits(largest));
    row("negative largest unchanged", -largest, "-1.8E+0308", false, Bits(-largest));
    row("finite value unchanged is rounded", 0.000001, "    0.0000", false, 0);
    row("exponent form unchanged is rounded", 1.26E+40, " 1.3E+0040", false, Bits(1.3E+40));
    // A new text over such a value is read as ever.
    row("number typed over INF", inf, "12.5", false, Bits(12.5));
    row("number typed over NAN in the mass field", nan, "0", true, 0);
    row("refused text over NAN", nan, "5-", false, Bits(nan));
    row("negative typed over INF in the mass field", inf, "-5", true, Bits(inf));
    row("INF text over a finite value", 5.0, "       INF", false, Bits(5.0),
        "'INF' is not a valid floating point value.");
    row("NAN text over INF", inf, "       NAN", false, Bits(inf),
        "'NAN' is not a valid floating point value.");
    row("edited INF text", inf, "      INF", false, Bits(inf),
        "'INF' is not a valid floating point value.");
    row("largest double's text over a finite value", 5.0, " 1.8E+0308", false, Bits(5.0), overflow);
}

void TestNumberText::storeFieldText() {
    FETCH(double, value);
    FETCH(std::string, text);
    FETCH(bool, noNegative);
    FETCH(std::uint64_t, stored);
    FETCH(std::string, error);

    double x = value;
    try {
        StoreFieldText(x, text, noNegative);
        VERIFY2(error.empty(), "no ConversionError");
    } catch (const ConversionError& e) {
        COMPARE(std::string(e.what()), error);
    }
    COMPARE(Bits(x), stored);
}

CORE_TEST_MAIN(TestNumberText, DATA_TEST(formatNumber), DATA_TEST(roundTrip), DATA_TEST(isNumber),
               DATA_TEST(readNumber), DATA_TEST(independentOfLocale), DATA_TEST(storeFieldText))
