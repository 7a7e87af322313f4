#include "core/text/SpokenText.h"

#include <charconv>
#include <cmath>
#include <string_view>

const SpokenUnit Metres{"метр", "метра", "метров", "метра", ""};
const SpokenUnit MetresPerSecond{"метр", "метра", "метров", "метра", " в секунду"};
const SpokenUnit Joules{"джоуль", "джоуля", "джоулей", "джоуля", ""};
const SpokenUnit Seconds{"секунда", "секунды", "секунд", "секунды", ""};
const SpokenUnit KilogramMetresPerSecond{"килограмм-метр", "килограмм-метра", "килограмм-метров",
                                         "килограмм-метра", " в секунду"};
const SpokenUnit KilogramSquareMetresPerSecond{"килограмм-метр", "килограмм-метра",
                                               "килограмм-метров", "килограмм-метра",
                                               " в квадрате в секунду"};

namespace {

const std::string Unknown = "неизвестно";

// A large count's word, as a unit of its own: "2 миллиона", "5 миллионов".
const SpokenUnit Millions{"миллион", "миллиона", "миллионов", "миллиона", ""};
const SpokenUnit Billions{"миллиард", "миллиарда", "миллиардов", "миллиарда", ""};
const SpokenUnit Trillions{"триллион", "триллиона", "триллионов", "триллиона", ""};
constexpr double Beyond = 1e15; // from here on only "больше тысячи триллионов"

// A magnitude below 10^15 as it is said, and whether it is a whole number.
struct Said {
    std::string Text;
    bool Whole = true;
    long long Value = 0; // when whole
};

Said Digits(double magnitude) {
    Said s;
    char text[32];
    if (magnitude >= 10) {
        s.Value = static_cast<long long>(std::nearbyint(magnitude));
        const auto end = std::to_chars(text, text + sizeof text, s.Value).ptr;
        s.Text.assign(text, end);
        return s;
    }
    const long long tenths = static_cast<long long>(std::nearbyint(magnitude * 10));
    s.Value = tenths / 10;
    auto end = std::to_chars(text, text + sizeof text, tenths / 10).ptr;
    s.Text.assign(text, end);
    if (tenths % 10 != 0) {
        s.Whole = false;
        s.Text += ',';
        s.Text += static_cast<char>('0' + tenths % 10);
    }
    return s;
}

const char* Form(const Said& s, const SpokenUnit& unit) {
    if (!s.Whole) return unit.Fraction;
    const long long tens = s.Value % 100;
    const long long ones = s.Value % 10;
    if (ones == 1 && tens != 11) return unit.One;
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return unit.Few;
    return unit.Many;
}

// The words for a finite x and the unit after it: a count of millions and more takes the
// unit's form for many.
std::string Words(double x, const SpokenUnit* unit) {
    const double magnitude = std::fabs(x);
    std::string sign;
    std::string text;
    if (magnitude >= Beyond) {
        text = "больше тысячи триллионов";
        if (unit) text += std::string(" ") + unit->Many;
    } else {
        const SpokenUnit* large = magnitude >= 1e12  ? &Trillions
                                  : magnitude >= 1e9 ? &Billions
                                  : magnitude >= 1e6 ? &Millions
                                                     : nullptr;
        const double scale = magnitude >= 1e12 ? 1e12 : magnitude >= 1e9 ? 1e9 : 1e6;
        const Said said = Digits(large ? magnitude / scale : magnitude);
        text = said.Text;
        if (large) text += std::string(" ") + Form(said, *large);
        if (unit) text += std::string(" ") + (large ? unit->Many : Form(said, *unit));
        // A value that rounds to zero is said without its sign.
        if (x < 0 && (said.Value != 0 || !said.Whole)) sign = "минус ";
    }
    if (x < 0 && magnitude >= Beyond) sign = "минус ";
    return sign + text + (unit ? unit->Tail : "");
}

} // namespace

std::string SpokenNumber(double x) {
    return std::isfinite(x) ? Words(x, nullptr) : Unknown;
}

std::string SpokenQuantity(double x, const SpokenUnit& unit) {
    return std::isfinite(x) ? Words(x, &unit) : Unknown;
}

namespace {

// "-12.500" as "минус 12,5", with the form of the unit that the number asks for.
std::string FigureWords(std::string_view shown, const SpokenUnit* unit) {
    std::string text;
    if (!shown.empty() && shown.front() == '-') {
        text = "минус ";
        shown.remove_prefix(1);
    }
    const std::size_t e = shown.find('e');
    std::string_view mantissa = shown.substr(0, e);
    const std::size_t point = mantissa.find('.');
    std::string_view whole = mantissa.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    text += whole;
    if (!fraction.empty()) text += std::string(",") + std::string(fraction);
    if (e != std::string_view::npos) {
        std::string_view power = shown.substr(e + 1);
        std::string sign;
        if (!power.empty() && (power.front() == '+' || power.front() == '-')) {
            if (power.front() == '-') sign = "минус ";
            power.remove_prefix(1);
        }
        while (power.size() > 1 && power.front() == '0')
            power.remove_prefix(1);
        text += " на 10 в степени " + sign + std::string(power);
    }
    if (!unit) return text;
    const char* form = unit->Many;
    if (e == std::string_view::npos) {
        Said said;
        said.Whole = fraction.empty();
        long long value = 0;
        std::from_chars(whole.data(), whole.data() + whole.size(), value);
        said.Value = value;
        form = Form(said, *unit);
    }
    return text + " " + form + unit->Tail;
}

std::string Change(double now, double start, const SpokenUnit& unit) {
    const double change = now - start;
    if (!std::isfinite(change)) return "неизвестно";
    return (change > 0 && SpokenNumber(change) != "0" ? "плюс " : "") +
           SpokenQuantity(change, unit);
}

} // namespace

std::string SpokenFigure(const std::string& name, const SpokenUnit* unit,
                         const std::string& shown) {
    std::string value;
    if (shown == "NAN" || shown == "INF" || shown == "-INF")
        value = Unknown;
    else if (shown.empty() || shown == "—")
        value = "нет";
    else
        value = FigureWords(shown, unit);
    return name + ": " + value;
}

std::string EnergyDescription(double kinetic, double potential, double total, double kineticAtStart,
                              double potentialAtStart, double totalAtStart) {
    const auto part = [](const char* what, double now, double start) {
        return std::string(what) + " " + SpokenQuantity(now, Joules) + ", с начала опыта " +
               Change(now, start, Joules);
    };
    return part("кинетическая энергия", kinetic, kineticAtStart) + "; " +
           part("потенциальная энергия", potential, potentialAtStart) + "; " +
           part("полная энергия", total, totalAtStart);
}
