#pragma once

#include <optional>
#include <vector>

#include "core/model/Environment.h"
#include "core/model/SceneRecord.h"
#include "core/model/Vec3.h"

namespace kinemor {

// The figures of the instruments window, worked out from the records alone. They follow the
// program's own force law: the potential of a pair is -(Gconst mi mj - K qi qj) / (4 s^2) with
// s the squared distance, whose gradient is the pair force of the sub-step, and free fall
// adds m g Z. Inside the cut-off (s below PairCutOff), where the sub-step feels no force, a pair
// keeps its value at the cut-off. Values that no number can name (a body of mass 0 has no
// centre of mass to share, a NaN position spoils every sum) come out as NaN or an infinity.
//
// A sum whose magnitude lies below Rounding times its largest term is rounding noise, not a
// value: it comes out as 0 (the momentum of a symmetric pair, the angular momentum of a single
// body). A vector's component is judged on the whole vector's largest term. Lengths, speeds and
// kinetic energies are scaled before squaring, so they overflow only when the true value does.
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
};

inline constexpr double Rounding = 1e-12;

// The figures of bodies 1 to Count of scene in the environment nature.
SceneFigures MeasureScene(const TItem& scene, const TNature& nature);

// The potential energy of one pair of bodies.
double PairPotential(const TNature& nature, const TObj& a, const TObj& b);

// What of a scene the change of its total energy is counted from: each body's mass,
// position and velocity, free fall's g and the pairs' potential energy.
struct EnergyBody {
    double Mass = 0;
    double Charge = 0;
    Vec3 Pos;
    Vec3 V;
    bool operator==(const EnergyBody& o) const;
};
struct EnergyState {
    std::vector<EnergyBody> Bodies;
    double g = 0;
    double E = 0;
    double B = 0;
    double Pairs = 0;      // J, the sum of every pair's potential energy
    double PairsScale = 0; // J, its largest term
    bool operator==(const EnergyState& o) const;
};
EnergyState EnergyStateOf(const TItem& scene, const TNature& nature);

// The change of the total energy from start to now, summed body by body: each body's change of
// kinetic energy as m (v' - v)(v' + v) / 2 and of free fall's energy as m g (Z' - Z), then the
// pairs' change. A body that keeps its velocity adds exactly nothing, so a heavy body moving
// with the others, or a large total, buries no real drift. A change below the rounding of
// its largest term is 0. Bodies beyond the start's count add their whole energy.
double EnergyChangeBetween(const EnergyState& start, const EnergyState& now);

// The energy turned over from before to after: the work of free fall on each body, |m g dZ|,
// and the change of the pairs' energy, taken positive.
double EnergyTurnedOver(const EnergyState& before, const EnergyState& after);

// J, the kinetic energy of the bodies' motion about their centre of mass.
double KineticAboutCentre(const EnergyState& state);

// The change of a run's total energy, in joules and in per cent of its reference: the energy
// the run has turned over so far plus the kinetic energy about the centre of mass at its start
// (none while that is 0 or no number).
struct EnergyChange {
    double Joules = 0;
    double Reference = 0;
    std::optional<double> PerCent;
};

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

} // namespace kinemor
