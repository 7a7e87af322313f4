#pragma once

#include <optional>

#include "core/model/Environment.h"
#include "core/model/SceneRecord.h"
#include "core/model/Vec3.h"

// The figures of the instruments window, worked out from the records alone. They follow the
// program's own force law: the potential of a pair is -(Gconst mi mj - K qi qj) / (4 s^2) with
// s the squared distance, whose gradient is the pair force of the sub-step, and free fall
// adds m g Z. Inside the cut-off (s below PairCutOff), where the sub-step feels no force, a pair
// keeps its value at the cut-off. Values that no number can name (a body of mass 0 has no
// centre of mass to share, a NaN position spoils every sum) come out as NaN or an infinity.
//
// A sum whose magnitude lies below Rounding times its largest term is rounding noise, not a
// value: it comes out as 0 (the momentum of a symmetric pair, the angular momentum of a single
// body). Lengths, speeds and kinetic energies are scaled before squaring, so they overflow only
// when the true value does.
struct SceneFigures {
    double Kinetic = 0;   // J, sum of m |V|^2 / 2
    double Potential = 0; // J, free fall and every pair
    double Total = 0;     // J, Kinetic + Potential
    double Mass = 0;      // kg, of all bodies
    Vec3 Momentum;        // kg·m/s, sum of m V
    Vec3 Centre;          // m, the centre of mass
    Vec3 CentreVelocity;  // m/s, the velocity of the centre of mass
    Vec3 Spin;            // kg·m²/s, angular momentum about the centre of mass
    // J, the largest term of the total's sum: the size of its rounding error.
    double TotalScale = 0;
    // J, what a change of the total is measured against: the kinetic energy, plus the spread
    // of the potential energy: g times the sum of m |Z - Z of the centre of mass|, and the
    // pairs' energies taken positive. Shifting every body up or down leaves it as it is.
    double Reference = 0;
};

inline constexpr double Rounding = 1e-12;

// The figures of bodies 1 to Count of scene in the environment nature.
SceneFigures MeasureScene(const TItem& scene, const TNature& nature);

// The potential energy of one pair of bodies.
double PairPotential(const TNature& nature, const TObj& a, const TObj& b);

// The change of the total energy from the figures of the scene a run started from to the
// figures now: in joules, 0 below the rounding error of both totals, and in per cent of the
// start's Reference (none while that is 0 or no number).
struct EnergyChange {
    double Joules = 0;
    std::optional<double> PerCent;
};
EnergyChange ChangeSince(const SceneFigures& start, const SceneFigures& now);

// The figures of one body, body k of scene.
struct BodyFigures {
    double Height = 0;             // m, Z
    double Speed = 0;              // m/s, |V|
    double VerticalSpeed = 0;      // m/s, V's Z: above 0 rising, below 0 falling
    double Kinetic = 0;            // J
    std::optional<double> Nearest; // m, to the nearest other body; none when it is alone
    int NearestBody = 0;           // the index of that body
};
// What the instruments show of the body and what the narration follows of it.
BodyFigures MeasureBody(const TItem& scene, int k);

// The length of v. Where the sum of the squares is a normal number this is SpeedOf, bit for
// bit, so a speed reads as the motion's own; elsewhere the components are scaled first.
double Length(const Vec3& v);

// a b c times two to the `power`, from the factors' mantissas and exponents apart: it overflows
// or underflows only when the true product does.
double Product(double a, double b, double c, int power = 0);
