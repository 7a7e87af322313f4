/*
 * Turns a scene's records into figures for energy, momentum, centre of mass and spin, and measures
 * how the energy differs between two moments. MeasureScene and MeasureBody read the scene
 * directly, while EnergyStateOf copies out what a later comparison needs, and the functions that
 * take an EnergyState work on those copies alone. Sums that may cancel run through Sum, which
 * remembers its largest term so that a leftover of rounding can be told from a value. Products and
 * lengths are scaled by powers of two so that no intermediate step overflows. Nothing is kept
 * between calls.
 */
#include "core/measure/SceneFigures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/model/Tuning.h"

namespace kinemor {

namespace {

Vec3 Minus(const Vec3& a, const Vec3& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}
double Squared(const Vec3& v) {
    return v.X * v.X + v.Y * v.Y + v.Z * v.Z;
}

// A sum with the largest magnitude among its terms, or among what rounding made them from.
struct Sum {
    double Value = 0;
    double Largest = 0;
    void Add(double term) { Add(term, std::fabs(term)); }
    // The magnitude is given apart when the term is itself a difference, whose own size would hide
    // how much rounding it carries.
    void Add(double term, double magnitude) {
        Value += term;
        Largest = std::max(Largest, magnitude);
    }
    // With a largest term of 1e6 the limit is 1e-6, so a remainder of 1e-7 becomes 0. A NaN fails
    // the comparison and is returned as it is, and so is an infinity.
    double Settled() const { return std::fabs(Value) < Rounding * Largest ? 0 : Value; }
};

// A vector's components carry the rounding of the whole vector's terms: noise beside a large
// component is judged against that component's size, not against its own small terms.
struct SumVec {
    Sum X, Y, Z;
    Vec3 Settled() const {
        const double largest = std::max({X.Largest, Y.Largest, Z.Largest});
        const auto settled = [largest](const Sum& c) {
            return std::fabs(c.Value) < Rounding * largest ? 0 : c.Value;
        };
        return {settled(X), settled(Y), settled(Z)};
    }
};

Vec3 Abs(const Vec3& v) {
    return {std::fabs(v.X), std::fabs(v.Y), std::fabs(v.Z)};
}
Vec3 Plus(const Vec3& a, const Vec3& b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}

// The speed enters twice as a factor, and the power of -1 is the half.
double HalfMassSquared(double mass, double speed) {
    return Product(mass, speed, speed, -1);
}

} // namespace

double Product(double a, double b, double c, int power) {
    // frexp leaves the exponent of an infinity or a NaN unspecified, so these take the plain
    // product, which gives the infinity or NaN that the arithmetic demands.
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || a == 0 || b == 0 || c == 0)
        return std::ldexp(a * b * c, power);
    int ea = 0, eb = 0, ec = 0;
    const double ma = std::frexp(a, &ea);
    const double mb = std::frexp(b, &eb);
    const double mc = std::frexp(c, &ec);
    // The three mantissas lie between 0.5 and 1 in size, so their product cannot leave the range;
    // only this last scaling can. For 1e200, 1e200 and 1e-300 a plain product overflows at the
    // first step, while this gives 1e100.
    return std::ldexp(ma * mb * mc, ea + eb + ec + power);
}

double Length(const Vec3& v) {
    const double squared = Squared(v);
    // A NaN has to leave here, because the std::max below could pass over it, depending on its
    // place.
    if (std::isnan(squared)) return squared;
    // Below DBL_MIN the sum of squares has lost digits, so tiny vectors go the scaled way like the
    // huge ones.
    if (std::isfinite(squared) && squared >= DBL_MIN) return std::sqrt(squared);
    const Vec3 a = Abs(v);
    const double largest = std::max({a.X, a.Y, a.Z});
    if (largest == 0 || std::isinf(largest)) return largest;
    int exponent = 0;
    std::frexp(largest, &exponent);
    // The largest component now lies between 0.5 and 1, so the squares sum to at least 0.25 and
    // less than 3. (3e200, 4e200, 0), whose squares overflow, comes out as 5e200.
    const Vec3 scaled{std::ldexp(a.X, -exponent), std::ldexp(a.Y, -exponent),
                      std::ldexp(a.Z, -exponent)};
    return std::ldexp(std::sqrt(Squared(scaled)), exponent);
}

double PairPotential(const TNature& nature, const TObj& a, const TObj& b) {
    double s = Squared(Minus(b.Pos, a.Pos));
    // Written so that a NaN distance stays NaN instead of taking the cut-off's value.
    if (s < PairCutOff) s = PairCutOff;
    return -(nature.Gconst * a.Mass * b.Mass - nature.K * a.Charge * b.Charge) / (4 * s * s);
}

SceneFigures MeasureScene(const TItem& scene, const TNature& nature) {
    SceneFigures f;
    // The sums of mass times something are taken with the masses divided by the largest, so
    // that a heavy body overflows none of them before the end.
    double heaviest = 0;
    for (int i = 1; i <= scene.Count; ++i)
        heaviest = std::max(heaviest, std::fabs(scene.Objs(i).Mass));
    // With every mass 0 the divisor 1 keeps the weights at 0 instead of NaN, so the momentum still
    // comes out as 0. An infinite mass stays infinite.
    if (heaviest == 0 || !std::isfinite(heaviest)) heaviest = 1;
    Sum kinetic, potential, mass, weights;
    SumVec weighted, velocity;
    for (int i = 1; i <= scene.Count; ++i) {
        const TObj& body = scene.Objs(i);
        kinetic.Add(HalfMassSquared(body.Mass, Length(body.V)));
        potential.Add(Product(body.Mass, nature.g, body.Pos.Z));
        // Starting at i + 1 counts each pair once.
        for (int j = i + 1; j <= scene.Count; ++j) {
            const double pair = PairPotential(nature, body, scene.Objs(j));
            potential.Add(pair);
        }
        mass.Add(body.Mass);
        const double w = body.Mass / heaviest;
        weights.Add(w);
        weighted.X.Add(w * body.Pos.X);
        weighted.Y.Add(w * body.Pos.Y);
        weighted.Z.Add(w * body.Pos.Z);
        velocity.X.Add(w * body.V.X);
        velocity.Y.Add(w * body.V.Y);
        velocity.Z.Add(w * body.V.Z);
    }
    f.Kinetic = kinetic.Settled();
    f.Potential = potential.Settled();
    Sum total;
    // The unsettled sums are added, and the noise is judged by the largest single term of either:
    // two large sums that nearly cancel leave a total of 0, not their rounding.
    total.Add(kinetic.Value + potential.Value, std::max(kinetic.Largest, potential.Largest));
    f.Total = total.Settled();
    f.TotalScale = total.Largest;
    f.Mass = mass.Settled();
    const double w = weights.Value;
    const Vec3 centre = weighted.Settled();
    const Vec3 velocitySum = velocity.Settled();
    // The scaling by the heaviest mass cancels in these quotients, but has to be multiplied back
    // into the momentum. Weights that sum to 0 give NaN or an infinity here.
    f.Centre = {centre.X / w, centre.Y / w, centre.Z / w};
    f.CentreVelocity = {velocitySum.X / w, velocitySum.Y / w, velocitySum.Z / w};
    f.Momentum = {velocitySum.X * heaviest, velocitySum.Y * heaviest, velocitySum.Z * heaviest};

    SumVec spin;
    // A second pass is needed because the centre and its velocity are known only once every body
    // has been added.
    for (int i = 1; i <= scene.Count; ++i) {
        const TObj& body = scene.Objs(i);
        const double wi = body.Mass / heaviest;
        const Vec3 r = Minus(body.Pos, f.Centre);
        const Vec3 v = Minus(body.V, f.CentreVelocity);
        // r and v carry the rounding of positions and velocities the size of the body's own,
        // and so does their product: that, not the product itself, is the noise's size.
        const Vec3 rSize = Plus(Abs(body.Pos), Abs(f.Centre));
        const Vec3 vSize = Plus(Abs(body.V), Abs(f.CentreVelocity));
        const double size = std::fabs(wi);
        spin.X.Add(wi * (r.Y * v.Z - r.Z * v.Y),
                   size * std::max(rSize.Y * vSize.Z, rSize.Z * vSize.Y));
        spin.Y.Add(wi * (r.Z * v.X - r.X * v.Z),
                   size * std::max(rSize.Z * vSize.X, rSize.X * vSize.Z));
        spin.Z.Add(wi * (r.X * v.Y - r.Y * v.X),
                   size * std::max(rSize.X * vSize.Y, rSize.Y * vSize.X));
    }
    const Vec3 l = spin.Settled();
    f.Spin = {l.X * heaviest, l.Y * heaviest, l.Z * heaviest};
    return f;
}

bool EnergyBody::operator==(const EnergyBody& o) const {
    const auto same = [](const Vec3& a, const Vec3& b) {
        return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
    };
    // The comparison is exact, so a NaN in a body makes a state differ even from its own copy.
    return Mass == o.Mass && Charge == o.Charge && same(Pos, o.Pos) && same(V, o.V);
}

// E and B enter no energy worked out here, but changing them makes the states differ, so
// RunStart::Observe sees such an edit during a pause and begins anew.
bool EnergyState::operator==(const EnergyState& o) const {
    return Bodies == o.Bodies && g == o.g && E == o.E && B == o.B;
}

EnergyState EnergyStateOf(const TItem& scene, const TNature& nature) {
    EnergyState s;
    s.g = nature.g;
    s.E = nature.E;
    s.B = nature.B;
    // A negative Count would turn into a huge size without the max.
    s.Bodies.reserve(static_cast<std::size_t>(std::max(scene.Count, 0)));
    Sum pairs;
    for (int i = 1; i <= scene.Count; ++i) {
        const TObj& body = scene.Objs(i);
        s.Bodies.push_back({body.Mass, body.Charge, body.Pos, body.V});
        for (int j = i + 1; j <= scene.Count; ++j)
            pairs.Add(PairPotential(nature, body, scene.Objs(j)));
    }
    // The raw sum is kept with its scale, so that settling happens once, on the difference of two
    // states.
    s.Pairs = pairs.Value;
    s.PairsScale = pairs.Largest;
    return s;
}

double EnergyChangeBetween(const EnergyState& start, const EnergyState& now) {
    Sum change;
    const std::size_t common = std::min(start.Bodies.size(), now.Bodies.size());
    for (std::size_t i = 0; i < now.Bodies.size(); ++i) {
        const EnergyBody& b = now.Bodies[i];
        // Bodies are matched by their index. An added body's pair energy is already in now.Pairs,
        // so only its kinetic and free-fall energy are added.
        if (i >= common) {
            change.Add(HalfMassSquared(b.Mass, Length(b.V)));
            change.Add(Product(b.Mass, now.g, b.Pos.Z));
            continue;
        }
        const EnergyBody& a = start.Bodies[i];
        const Vec3 dv = Minus(b.V, a.V);
        const Vec3 sv = Plus(b.V, a.V);
        // m (v'^2 - v^2) / 2 as the product of the difference and the sum, component by
        // component, and what a change of the mass adds.
        change.Add(Product(b.Mass, dv.X, sv.X, -1));
        change.Add(Product(b.Mass, dv.Y, sv.Y, -1));
        change.Add(Product(b.Mass, dv.Z, sv.Z, -1));
        // The terms above use the new mass throughout, so the old speed's energy is corrected by
        // the difference in mass: from 2 to 3 at a steady speed of 4 adds 8.
        if (b.Mass != a.Mass) change.Add(HalfMassSquared(b.Mass - a.Mass, Length(a.V)));
        change.Add(Product(b.Mass, now.g, b.Pos.Z - a.Pos.Z));
        // The term above moves the new weight from the old height to the new one; this adds what
        // the change of weight itself makes at the old height.
        if (b.Mass * now.g != a.Mass * start.g)
            change.Add(Product(b.Mass, now.g, a.Pos.Z) - Product(a.Mass, start.g, a.Pos.Z));
    }
    // The difference carries the rounding of both sums: a largest pair term of 1e9 hides any
    // change below 1e-3.
    change.Add(now.Pairs - start.Pairs, std::max(now.PairsScale, start.PairsScale));
    return change.Settled();
}

// The result depends on how finely a run is cut into calls. Mass 10 at g 9.8 rising 3 and falling
// 3 gives 294 + 294 = 588 over two calls, but 0 over one call spanning both.
double EnergyTurnedOver(const EnergyState& before, const EnergyState& after) {
    double turned = 0;
    const std::size_t common = std::min(before.Bodies.size(), after.Bodies.size());
    for (std::size_t i = 0; i < common; ++i) {
        const EnergyBody& a = before.Bodies[i];
        const EnergyBody& b = after.Bodies[i];
        turned += std::fabs(Product(b.Mass, after.g, b.Pos.Z - a.Pos.Z));
    }
    return turned + std::fabs(after.Pairs - before.Pairs);
}

// A motion shared by all bodies drops out. Two bodies of mass 10 at speeds 5 and 1 along one line
// have a centre moving at 3 and give 20 + 20 = 40; a lone body gives 0.
double KineticAboutCentre(const EnergyState& state) {
    double heaviest = 0;
    for (const EnergyBody& b : state.Bodies)
        heaviest = std::max(heaviest, std::fabs(b.Mass));
    if (heaviest == 0 || !std::isfinite(heaviest)) heaviest = 1;
    double weights = 0;
    Vec3 velocity;
    for (const EnergyBody& b : state.Bodies) {
        const double w = b.Mass / heaviest;
        weights += w;
        velocity = Plus(velocity, {w * b.V.X, w * b.V.Y, w * b.V.Z});
    }
    // No bodies, or masses that sum to 0, leave no centre to divide by.
    if (weights == 0) return 0;
    const Vec3 centre{velocity.X / weights, velocity.Y / weights, velocity.Z / weights};
    double kinetic = 0;
    for (const EnergyBody& b : state.Bodies)
        kinetic += HalfMassSquared(b.Mass, Length(Minus(b.V, centre)));
    return kinetic;
}

BodyFigures MeasureBody(const TItem& scene, int k) {
    const TObj& body = scene.Objs(k);
    BodyFigures f;
    f.Height = body.Pos.Z;
    f.Speed = Length(body.V);
    f.VerticalSpeed = body.V.Z;
    f.Kinetic = HalfMassSquared(body.Mass, f.Speed);
    for (int j = 1; j <= scene.Count; ++j) {
        if (j == k) continue;
        // The strict comparison below keeps the lower index when two bodies are equally near. Once
        // a NaN is stored no finite distance replaces it.
        const double d = Length(Minus(scene.Objs(j).Pos, body.Pos));
        // A NaN distance is kept: the figure must not pretend the body is alone.
        if (!f.Nearest || d < *f.Nearest || std::isnan(d)) {
            f.Nearest = d;
            f.NearestBody = j;
        }
    }
    return f;
}

} // namespace kinemor
