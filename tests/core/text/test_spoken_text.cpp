// What a screen reader is given to say: numbers in words with their unit in the agreeing form,
// whatever the text form the figure is shown in.
#include "support/CoreTest.h"

#include <clocale>
#include <limits>
#include <string>

#include "core/text/SpokenText.h"

using namespace kinemor;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

} // namespace

// Each pair shares one table: the _data() method declares typed columns and fills rows, and the
// method without the suffix fetches a row by the same column names and types and compares whole
// strings. quantities covers SpokenQuantity, which rounds a double itself; figures covers
// SpokenFigure, which gets a number already written as text and keeps its digits.
class SpokenTextTest {
  public:
    // Numbers × units × the grammatical case each takes, the scale words on both sides of each
    // boundary, and the negative and the huge.
    void quantities_data() {
        // The order of the columns has to match the order in which row() streams its values below.
        AddColumn<double>("x");
        AddColumn<const SpokenUnit*>("unit");
        AddColumn<Gender>("gender");
        AddColumn<std::string>("text");
        // The gender is that of the quantity's name, not of the unit. It shows only in rows whose
        // value is unknown, so the finite rows leave it at the default.
        const auto row = [](const char* name, double x, const SpokenUnit& unit, const char* text,
                            Gender gender = Gender::Neuter) {
            // The row holds the unit's address, so a unit given here must outlive the table.
            NewRow(name) << x << &unit << gender << std::string(text);
        };
        // After 1, 2 to 4 and 5 on, and the teens, for each unit.
        row("49 m", 49.2, Metres, "49 метров");
        row("1 m", 1.0, Metres, "1 метр");
        row("2 m", 2.0, Metres, "2 метра");
        row("5 m", 5.0, Metres, "5 метров");
        // The last two digits decide before the last one: 11 and 111 end in 1 yet take "метров",
        // while 21 takes "метр".
        row("11 m", 11.0, Metres, "11 метров");
        row("14 m", 14.0, Metres, "14 метров");
        row("21 m", 21.0, Metres, "21 метр");
        row("34 m", 34.0, Metres, "34 метра");
        row("111 m", 111.0, Metres, "111 метров");
        // Below ten one decimal is kept, so 2.46 becomes 2,5; from ten on the value is rounded to
        // a whole number, as 49.2 to 49.
        row("2.5 m", 2.46, Metres, "2,5 метра");
        // 2.04 rounds to 2.0, the zero decimal is dropped, and the unit then agrees with a whole
        // 2, not with a fraction.
        row("2.04 m", 2.04, Metres, "2 метра");
        // Rounding comes before the choice of form: 9.96 becomes 10 and takes the form for 10,
        // with no decimal left.
        row("9.96 m", 9.96, Metres, "10 метров");
        row("a half to the even", 10.5, Metres, "10 метров");
        row("-12 m", -12.0, Metres, "минус 12 метров");
        row("-0.3 m", -0.3, Metres, "минус 0,3 метра");
        // The sign is judged after rounding too, so no "минус 0" is spoken.
        row("-0.04 m rounds to 0", -0.04, Metres, "0 метров");
        // With a scale word the number governs that word ("1,2 миллиона"), and the unit stays in
        // the plural genitive whatever the number is.
        row("millions", 1234567.0, Metres, "1,2 миллиона метров");
        row("21 million", 21e6, Metres, "21 миллион метров");
        row("billions", 2e9, Metres, "2 миллиарда метров");
        row("trillions", -5.5e12, Metres, "минус 5,5 триллиона метров");
        row("NaN", NaN, Metres, "неизвестно");
        // An infinity is spoken like NaN, and its minus is not mentioned.
        row("infinity", -Inf, MetresPerSecond, "неизвестно");
        // Only the head noun is inflected; "в секунду" stays fixed.
        row("a speed", 40.8271, MetresPerSecond, "41 метр в секунду");
        row("a small speed", 0.5, MetresPerSecond, "0,5 метра в секунду");
        row("1 J", 1.0, Joules, "1 джоуль");
        row("3 s", 3.0, Seconds, "3 секунды");
        row("1 s", 1, Seconds, "1 секунда");
        row("22 s", 22, Seconds, "22 секунды");
        row("12 s", 12, Seconds, "12 секунд");
        row("101 J", 101, Joules, "101 джоуль");
        row("113 J", 113, Joules, "113 джоулей");
        row("1 m/s", 1, MetresPerSecond, "1 метр в секунду");
        row("3 kg m/s", 3, KilogramMetresPerSecond, "3 килограмм-метра в секунду");
        row("5 kg m2/s", 5, KilogramSquareMetresPerSecond,
            "5 килограмм-метров в квадрате в секунду");
        // A fraction takes the singular genitive.
        row("0.5 s", 0.5, Seconds, "0,5 секунды");
        row("2.5 J", 2.5, Joules, "2,5 джоуля");
        row("-0.3 m", -0.3, Metres, "минус 0,3 метра");
        // The scale words take over where the rounded value reaches them.
        row("999999.4 m", 999999.4, Metres, "999999 метров");
        // 999999.6 rounds to 1000000 and so gets the scale word, while 999999.4 stays at 999999
        // and is spoken in full.
        row("999999.6 m", 999999.6, Metres, "1 миллион метров");
        row("1000000 m", 1e6, Metres, "1 миллион метров");
        row("2.5 million s", 2.5e6, Seconds, "2,5 миллиона секунд");
        // The carry can also reach the next scale word: 999.96 million rounds to 1000 million,
        // which is spoken as 1 milliard.
        row("999.96 million m", 999.96e6, Metres, "1 миллиард метров");
        row("999.4 million m", 999.4e6, Metres, "999 миллионов метров");
        row("999.96 billion J", 999.96e9, Joules, "1 триллион джоулей");
        row("22 billion J", 22e9, Joules, "22 миллиарда джоулей");
        row("999.4 trillion m", 999.4e12, Metres, "999 триллионов метров");
        // From a thousand trillions on, a power of ten, with its sign.
        row("999.96 trillion m", 999.96e12, Metres, "1 на 10 в степени 15 метров");
        row("1e15 m", 1e15, Metres, "1 на 10 в степени 15 метров");
        row("-1e21 m", -1e21, Metres, "минус 1 на 10 в степени 21 метров");
        row("1.25e36 m/s", 1.25e36, MetresPerSecond, "1,2 на 10 в степени 36 метров в секунду");
        // 9.96 rounds to 10.0, so the mantissa goes back to 1 and the exponent rises from 99 to
        // 100.
        row("9.96e99 m", 9.96e99, Metres, "1 на 10 в степени 100 метров");
        // The rounded 1.8e308 exceeds the largest double, so it can exist only as text, not as a
        // value computed back.
        row("the largest", -1.7976931348623157e308, Metres, "минус 1,8 на 10 в степени 308 метров");
        // Agreement of the unknown with the quantity's name.
        row("height unknown", NaN, Metres, "неизвестна", Gender::Feminine);
        row("speed unknown", Inf, MetresPerSecond, "неизвестна", Gender::Feminine);
        row("momentum unknown", -Inf, KilogramMetresPerSecond, "неизвестен", Gender::Masculine);
        row("time unknown", NaN, Seconds, "неизвестно");
    }
    void quantities() {
        FETCH(double, x);
        FETCH(const SpokenUnit*, unit);
        FETCH(Gender, gender);
        FETCH(std::string, text);
        COMPARE(SpokenQuantity(x, *unit, gender), text);
        // The same under a Russian locale: no digit goes through the C library's.
        if (std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
            // The result is taken first and compared only after the locale is back to "C", so a
            // mismatch cannot leave the Russian locale set for later rows. Where that locale is
            // not installed, setlocale returns null and this check is skipped.
            const std::string russian = SpokenQuantity(x, *unit, gender);
            std::setlocale(LC_ALL, "C");
            COMPARE(russian, text);
        }
    }

    // The figures as the instruments window and the panel write them, one spoken path for
    // every form.
    void figures_data() {
        AddColumn<std::string>("name");
        // A null unit stands for a figure that has none; the spoken text then ends after the
        // number.
        AddColumn<const SpokenUnit*>("unit");
        AddColumn<std::string>("shown");
        AddColumn<std::string>("spoken");
        const auto row = [](const char* title, const char* name, const SpokenUnit* unit,
                            const char* shown, const char* spoken) {
            NewRow(title) << std::string(name) << unit << std::string(shown) << std::string(spoken);
        };
        row("a fraction", "Кинетическая энергия", &Joules, "12.500",
            "Кинетическая энергия: 12,5 джоуля");
        row("whole", "Скорость", &MetresPerSecond, "21.000", "Скорость: 21 метр в секунду");
        row("zero", "Время опыта", &Seconds, "0", "Время опыта: 0 секунд");
        // The shown digits are kept apart from trailing zeros: 0.080000 gives 0,08, where
        // SpokenQuantity would round to one decimal.
        row("a small time", "Время опыта", &Seconds, "0.080000", "Время опыта: 0,08 секунды");
        row("a component", "Импульс, X", &KilogramMetresPerSecond, "-3.0000",
            "Импульс, X: минус 3 килограмм-метра в секунду");
        row("a power of ten", "Момент импульса, Длина", &KilogramSquareMetresPerSecond,
            "1.2346e+21",
            "Момент импульса, Длина: 1,2346 на 10 в степени 21 килограмм-метров в квадрате в "
            "секунду");
        // A negative power takes the singular genitive, like a fraction, whereas a positive one
        // takes the plural genitive.
        row("a negative power", "Высота Z", &Metres, "1.0000e-05",
            "Высота Z: 1 на 10 в степени минус 5 метра");
        // A name with a comma of its own keeps it: nothing is read out of the name.
        row("no unit", "Изменение, % от опорной", nullptr, "0.0012000",
            "Изменение, % от опорной: 0,0012");
        row("not a number", "Высота Z", &Metres, "NAN", "Высота Z: неизвестна");
        // No gender is passed here, and Metres occurs with both "неизвестна" and "неизвестен", so
        // the unit alone cannot settle the form.
        row("infinite", "Центр масс, Y", &Metres, "-INF", "Центр масс, Y: неизвестен");
        row("none", "Расстояние до ближайшего тела", &Metres, "—",
            "Расстояние до ближайшего тела: нет");
        // A capital E and leading zeros in the exponent are accepted; E+0100 is spoken as 100.
        row("the panel's huge height", "Высота Z", &Metres, "1.0E+0100",
            "Высота Z: 1 на 10 в степени 100 метров");
        row("the panel's most negative", "Высота Z", &Metres, "-1.7977E+0308",
            "Высота Z: минус 1,7977 на 10 в степени 308 метров");
        row("the panel's tiny", "Вертикальная скорость Vz", &MetresPerSecond, "1.0E-0007",
            "Вертикальная скорость Vz: 1 на 10 в степени минус 7 метра в секунду");
        // Leading spaces are skipped, and all four decimals are spoken.
        row("the panel's padded digits", "Скорость", &MetresPerSecond, "   47.1699",
            "Скорость: 47,1699 метра в секунду");
        row("the panel's infinity", "Скорость", &MetresPerSecond, "INF", "Скорость: неизвестна");
        row("the panel's NaN", "Высота Z", &Metres, "NAN", "Высота Z: неизвестна");
        row("an infinite component", "Центр масс, Y", &Metres, "-INF", "Центр масс, Y: неизвестен");
        row("an unknown time", "Время опыта", &Seconds, "NAN", "Время опыта: неизвестно");
        row("a negative power of seconds", "Время опыта", &Seconds, "1.0000e-07",
            "Время опыта: 1 на 10 в степени минус 7 секунды");
        // These 21 digits exceed what a double or a 64-bit integer holds exactly, so they have to
        // be carried over as text. The ending 22 selects "джоуля", and no scale word is used.
        row("a long whole number", "Полная энергия", &Joules, "123456789012345678922",
            "Полная энергия: 123456789012345678922 джоуля");
        // An exponent of zero is still spoken, and the unit takes the plural genitive as after
        // positive powers, not the form for 2.
        row("a power of zero", "Высота Z", &Metres, "2.0E+0000",
            "Высота Z: 2 на 10 в степени 0 метров");
        // An empty text is spoken as "нет", just like the dash, and not as unknown.
        row("not yet shown", "Импульс, X", &KilogramMetresPerSecond, "", "Импульс, X: нет");
    }
    void figures() {
        FETCH(std::string, name);
        FETCH(const SpokenUnit*, unit);
        FETCH(std::string, shown);
        FETCH(std::string, spoken);
        COMPARE(SpokenFigure(name, unit, shown), spoken);
    }
};

CORE_TEST_MAIN(SpokenTextTest, DATA_TEST(quantities), DATA_TEST(figures))
