#pragma once

#include <string>

namespace kinemor {

// Russian text for a screen reader to say: numbers rounded as one says them, with the unit's
// word in the form the number asks for ("1 метр", "2 метра", "5 метров", "2,5 метра", and a
// fraction's form for a negative power of ten: "1 на 10 в степени минус 7 метра"). A value no
// number can name is "неизвестен", "неизвестна" or "неизвестно", agreeing with the quantity's
// name. Digits never go through the C library's locale.

// A unit's word after 1, after 2 to 4, after 5 and more, and after a fraction; what follows it
// unchanged (" в секунду").
struct SpokenUnit {
    const char* One;
    const char* Few;
    const char* Many;
    const char* Fraction;
    const char* Tail;
};
extern const SpokenUnit Metres;
extern const SpokenUnit MetresPerSecond;
extern const SpokenUnit Joules;
extern const SpokenUnit Seconds;
extern const SpokenUnit KilogramMetresPerSecond;
extern const SpokenUnit KilogramSquareMetresPerSecond;

// The grammatical gender of a quantity's name, which "неизвестен" agrees with.
enum class Gender { Masculine, Feminine, Neuter };

// x rounded for speech: whole from 10 on, one decimal below ("2,5"), "минус" before a
// negative value; millions, billions and trillions in words, each taken as soon as the rounded
// value reaches it (999999.6 is "1 миллион"); from a thousand trillions on, a power of ten
// ("1 на 10 в степени 21").
std::string SpokenNumber(double x);
// x with its unit: "49 метров", "2,5 метра", "1,2 миллиона метров"; "неизвестна" for a
// quantity of the feminine gender, and so on.
std::string SpokenQuantity(double x, const SpokenUnit& unit, Gender of = Gender::Neuter);
// The word for a value no number names, agreeing with the gender.
const char* UnknownWord(Gender of);

// A figure of the instruments window as a screen reader says it, from its name ("Импульс, X"),
// its unit (none for a ratio) and its text as shown, in any of the forms the instruments and
// the panel write ("12.500", "1.2346e+21", "   47.1699", "1.0E+0100", "INF", "NAN", "—"):
// "Импульс, X: 12,5 килограмм-метра в секунду". The digits are those shown, with the decimal
// comma and without trailing zeros; a power of ten is said in words.
std::string SpokenFigure(const std::string& name, const SpokenUnit* unit, const std::string& shown);

// The energy graph's description: the three energies now and their change since the start of
// the run, rounded for speech.
std::string EnergyDescription(double kinetic, double potential, double total, double kineticAtStart,
                              double potentialAtStart, double totalAtStart);

} // namespace kinemor
