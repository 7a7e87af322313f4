#include "core/text/SpokenText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>

namespace kinemor {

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

// A large count's word, as a unit of its own: "2 миллиона", "5 миллионов".
const SpokenUnit Millions{"миллион", "миллиона", "миллионов", "миллиона", ""};
const SpokenUnit Billions{"миллиард", "миллиарда", "миллиардов", "миллиарда", ""};
const SpokenUnit Trillions{"триллион", "триллиона", "триллионов", "триллиона", ""};

// The counts' words from the smallest, each with what it counts.
struct Scale {
    double Size;
    const SpokenUnit* Word;
};
constexpr Scale Scales[] = {{1, nullptr}, {1e6, &Millions}, {1e9, &Billions}, {1e12, &Trillions}};
// What a count rounds to when the next word takes over: a million units, a thousand of any
// word.
constexpr long long NextWordAt(double size) {
    return size == 1 ? 1000000 : 1000;
}

// A magnitude as it is said, and whether it is a whole number.
struct Said {
    std::string Text;
    bool Whole = true;
    long long Value = 0; // when whole: what decides the unit's form
};

std::string DecimalText(long long value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Whole from 10 on, one decimal below.
Said Digits(double magnitude) {
    Said s;
    if (magnitude >= 10) {
        s.Value = static_cast<long long>(std::nearbyint(magnitude));
        s.Text = DecimalText(s.Value);
        return s;
    }
    const long long tenths = static_cast<long long>(std::nearbyint(magnitude * 10));
    s.Value = tenths / 10;
    s.Text = DecimalText(tenths / 10);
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

std::string PowerWords(int power) {
    return " на 10 в степени " + std::string(power < 0 ? "минус " : "") +
           DecimalText(power < 0 ? -static_cast<long long>(power) : power);
}

// The words for a finite magnitude, without its sign, and the unit after it.
struct Magnitude {
    std::string Text;
    bool Zero = false;
};

Magnitude MagnitudeWords(double magnitude, const SpokenUnit* unit) {
    for (std::size_t i = 0; i < std::size(Scales); ++i) {
        const Scale& scale = Scales[i];
        const bool last = i + 1 == std::size(Scales);
        if (!last && magnitude >= Scales[i + 1].Size) continue;
        if (last && magnitude >= NextWordAt(scale.Size) * scale.Size) break;
        const Said said = Digits(magnitude / scale.Size);
        // Rounded up to the next word: that word says it ("1 миллион", not "1000000").
        if (said.Whole && said.Value >= NextWordAt(scale.Size)) {
            if (last) break;
            continue;
        }
        Magnitude m;
        m.Zero = said.Whole && said.Value == 0;
        m.Text = said.Text;
        if (scale.Word) m.Text += std::string(" ") + Form(said, *scale.Word);
        if (unit) m.Text += std::string(" ") + (scale.Word ? unit->Many : Form(said, *unit));
        return m;
    }
    // A thousand trillions and more: a mantissa of one decimal and a power of ten.
    int power = static_cast<int>(std::floor(std::log10(magnitude)));
    Said said = Digits(magnitude / std::pow(10.0, power));
    if (said.Whole && said.Value >= 10) {
        ++power;
        said = Digits(1);
    }
    Magnitude m;
    m.Text = said.Text + PowerWords(power);
    if (unit) m.Text += std::string(" ") + unit->Many;
    return m;
}

std::string Words(double x, const SpokenUnit* unit) {
    const Magnitude m = MagnitudeWords(std::fabs(x), unit);
    // A value that rounds to zero is said without its sign.
    return (x < 0 && !m.Zero ? "минус " : "") + m.Text + (unit ? unit->Tail : "");
}

} // namespace

const char* UnknownWord(Gender of) {
    switch (of) {
    case Gender::Masculine:
        return "неизвестен";
    case Gender::Feminine:
        return "неизвестна";
    case Gender::Neuter:
        break;
    }
    return "неизвестно";
}

std::string SpokenNumber(double x) {
    return std::isfinite(x) ? Words(x, nullptr) : UnknownWord(Gender::Neuter);
}

std::string SpokenQuantity(double x, const SpokenUnit& unit, Gender of) {
    return std::isfinite(x) ? Words(x, &unit) : UnknownWord(of);
}

namespace {

// The gender of a figure's quantity, from its name's first word: the noun or the adjective
// before it.
Gender GenderOfName(std::string_view name) {
    const std::string_view first = name.substr(0, name.find_first_of(" ,"));
    const struct {
        std::string_view word;
        Gender gender;
    } words[] = {{"Импульс", Gender::Masculine},     {"Центр", Gender::Masculine},
                 {"Момент", Gender::Masculine},      {"Высота", Gender::Feminine},
                 {"Скорость", Gender::Feminine},     {"Вертикальная", Gender::Feminine},
                 {"Кинетическая", Gender::Feminine}, {"Потенциальная", Gender::Feminine},
                 {"Полная", Gender::Feminine},       {"Опорная", Gender::Feminine}};
    for (const auto& w : words)
        if (w.word == first) return w.gender;
    return Gender::Neuter;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "-12.500" as "минус 12,5", "1.0E+0100" as "1 на 10 в степени 100", with the form of the unit
// that the number asks for; nothing when the text is no number at all.
std::optional<std::string> FigureWords(std::string_view shown, const SpokenUnit* unit) {
    std::string text;
    if (!shown.empty() && (shown.front() == '-' || shown.front() == '+')) {
        if (shown.front() == '-') text = "минус ";
        shown.remove_prefix(1);
    }
    const std::size_t e = shown.find_first_of("eE");
    const std::string_view mantissa = shown.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    if (whole.empty() || !AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    text += whole;
    if (!fraction.empty()) text += std::string(",") + std::string(fraction);
    bool negativePower = false;
    if (e != std::string_view::npos) {
        std::string_view power = shown.substr(e + 1);
        if (!power.empty() && (power.front() == '+' || power.front() == '-')) {
            negativePower = power.front() == '-';
            power.remove_prefix(1);
        }
        if (power.empty() || !AllDigits(power)) return std::nullopt;
        while (power.size() > 1 && power.front() == '0')
            power.remove_prefix(1);
        if (power == "0") negativePower = false;
        text +=
            " на 10 в степени " + std::string(negativePower ? "минус " : "") + std::string(power);
    }
    if (!unit) return text;
    const char* form = unit->Many;
    if (negativePower) {
        form = unit->Fraction;
    } else if (e == std::string_view::npos) {
        // The last two digits decide the form, however long the number.
        Said said;
        said.Whole = fraction.empty();
        const std::string_view last = whole.substr(whole.size() > 2 ? whole.size() - 2 : 0);
        std::from_chars(last.data(), last.data() + last.size(), said.Value);
        form = Form(said, *unit);
    }
    return text + " " + form + unit->Tail;
}

bool IsUnknown(std::string_view shown) {
    if (!shown.empty() && (shown.front() == '-' || shown.front() == '+')) shown.remove_prefix(1);
    std::string upper(shown);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper == "NAN" || upper == "INF" || upper == "INFINITY";
}

std::string Change(double now, double start, const SpokenUnit& unit) {
    const double change = now - start;
    if (!std::isfinite(change)) return UnknownWord(Gender::Neuter);
    return (change > 0 && SpokenNumber(change) != "0" ? "плюс " : "") +
           SpokenQuantity(change, unit);
}

} // namespace

std::string SpokenFigure(const std::string& name, const SpokenUnit* unit,
                         const std::string& shownText) {
    const std::string_view shown = Trimmed(shownText);
    std::string value;
    if (shown.empty() || shown == "—") {
        value = "нет";
    } else if (IsUnknown(shown)) {
        value = UnknownWord(GenderOfName(name));
    } else if (const std::optional<std::string> words = FigureWords(shown, unit)) {
        value = *words;
    } else {
        // Not a number: said as it is written.
        value = std::string(shown);
    }
    return name + ": " + value;
}

std::string EnergyDescription(double kinetic, double potential, double total, double kineticAtStart,
                              double potentialAtStart, double totalAtStart) {
    const auto part = [](const char* what, double now, double start) {
        return std::string(what) + " " + SpokenQuantity(now, Joules, Gender::Feminine) +
               ", с начала опыта " + Change(now, start, Joules);
    };
    return part("кинетическая энергия", kinetic, kineticAtStart) + "; " +
           part("потенциальная энергия", potential, potentialAtStart) + "; " +
           part("полная энергия", total, totalAtStart);
}

} // namespace kinemor
