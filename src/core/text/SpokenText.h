#pragma once

#include <string>

// Russian text for a screen reader to say: numbers rounded as one says them, with the unit's
// word in the form the number asks for ("1 метр", "2 метра", "5 метров", "2,5 метра"). Values
// no number can name are "неизвестно". Digits never go through the C library's locale.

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

// x rounded for speech: whole from 10 on, one decimal below ("2,5"), "минус" before a
// negative value; millions, billions and trillions in words.
std::string SpokenNumber(double x);
// x with its unit: "49 метров", "2,5 метра", "1,2 миллиона метров", "неизвестно".
std::string SpokenQuantity(double x, const SpokenUnit& unit);

// A figure of the instruments window as a screen reader says it, from its name ("Импульс, X"),
// its unit (none for a ratio) and its text as shown ("12.500", "1.2346e+21", "NAN", "—"):
// "Импульс, X: 12,5 килограмм-метра в секунду". The digits are those shown, with the decimal
// comma and without trailing zeros.
std::string SpokenFigure(const std::string& name, const SpokenUnit* unit, const std::string& shown);

// The energy graph's description: the three energies now and their change since the start of
// the run, rounded for speech.
std::string EnergyDescription(double kinetic, double potential, double total, double kineticAtStart,
                              double potentialAtStart, double totalAtStart);
