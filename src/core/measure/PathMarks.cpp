#include "core/measure/PathMarks.h"

#include <charconv>
#include <cmath>

#include "core/text/FigureText.h"

namespace kinemor {

namespace {

bool Finite(const MotionState& s) {
    return std::isfinite(s.Time) && std::isfinite(s.Pos.X) && std::isfinite(s.Pos.Y) &&
           std::isfinite(s.Pos.Z) && std::isfinite(s.V.X) && std::isfinite(s.V.Y) &&
           std::isfinite(s.V.Z);
}

// The motion of constant acceleration from a to b, at the fraction u of the way: each
// coordinate x_a + s_a·u + (s_b − s_a)·u²/2, s being the velocity times the signed interval.
double Along(double xa, double va, double vb, double dt, double u) {
    const double sa = va * dt;
    const double sb = vb * dt;
    return xa + sa * u + 0.5 * (sb - sa) * u * u;
}

PathMark MarkAt(MarkKind kind, const MotionState& a, const MotionState& b, double u,
                const Vec3& start) {
    const double dt = b.Time - a.Time;
    PathMark mark;
    mark.Kind = kind;
    mark.Time = a.Time + u * dt;
    mark.Pos = {Along(a.Pos.X, a.V.X, b.V.X, dt, u), Along(a.Pos.Y, a.V.Y, b.V.Y, dt, u),
                Along(a.Pos.Z, a.V.Z, b.V.Z, dt, u)};
    mark.Distance = HorizontalDistance(start, mark.Pos);
    return mark;
}

// Where the height crosses zero between a (above or below) and b (on the other side or on it):
// the root in [0, 1] of the constant-acceleration height, or, when the states do not follow
// such a motion closely enough to give one, the straight line between the two heights.
double FloorFraction(const MotionState& a, const MotionState& b) {
    const double dt = b.Time - a.Time;
    const double za = a.Pos.Z;
    const double linear = za / (za - b.Pos.Z);
    const double sa = a.V.Z * dt;
    const double c = 0.5 * (b.V.Z * dt - sa);
    // c·u² + sa·u + za = 0, by the form that loses no figures to cancellation.
    const double disc = sa * sa - 4 * c * za;
    if (c == 0 || !(disc >= 0)) return linear;
    const double q = -0.5 * (sa + std::copysign(std::sqrt(disc), sa));
    double best = -1;
    for (double u : {q / c, q != 0 ? za / q : -1.0})
        if (u >= 0 && u <= 1 && (best < 0 || std::abs(u - linear) < std::abs(best - linear)))
            best = u;
    return best < 0 ? linear : best;
}

std::string WithComma(std::string text) {
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string Fixed(double x, int decimals) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, decimals);
    return WithComma(std::string(text, result.ptr));
}

} // namespace

double HorizontalDistance(const Vec3& start, const Vec3& p) {
    return std::hypot(p.X - start.X, p.Y - start.Y);
}

void MarksBetween(const MotionState& a, const MotionState& b, const Vec3& start,
                  std::vector<PathMark>& found) {
    const double dt = b.Time - a.Time;
    if (dt == 0 || !Finite(a) || !Finite(b)) return;
    // The height's rate along the run: positive while the body is seen to rise.
    const double sa = a.V.Z * dt;
    const double sb = b.V.Z * dt;
    // A state exactly at a top ends the interval that has the top: the next one starts at a
    // rate of zero and finds none.
    std::vector<PathMark> here;
    if (sa > 0 && sb <= 0) here.push_back(MarkAt(MarkKind::Top, a, b, sa / (sa - sb), start));
    if (sa < 0 && sb >= 0) here.push_back(MarkAt(MarkKind::Lowest, a, b, sa / (sa - sb), start));
    const double za = a.Pos.Z;
    const double zb = b.Pos.Z;
    if ((za > 0 && zb <= 0) || (za < 0 && zb >= 0)) {
        here.push_back(MarkAt(MarkKind::Floor, a, b, FloorFraction(a, b), start));
        here.back().Downward = za > 0;
    }
    // In the order they happened.
    if (here.size() == 2 && std::abs(here[1].Time - a.Time) < std::abs(here[0].Time - a.Time))
        std::swap(here[0], here[1]);
    found.insert(found.end(), here.begin(), here.end());
}

void MarkTracker::Start(const MotionState& s) {
    Reset();
    started_ = true;
    start_ = s.Pos;
    startTime_ = s.Time;
    if (Finite(s)) last_ = s;
}

std::vector<PathMark> MarkTracker::Follow(const MotionState& s) {
    std::vector<PathMark> found;
    if (!started_) {
        Start(s);
        return found;
    }
    if (!Finite(s)) {
        last_.reset();
        return found;
    }
    if (last_) MarksBetween(*last_, s, start_, found);
    last_ = s;
    for (const PathMark& mark : found) {
        if (mark.Kind == MarkKind::Top && (!figures_.Highest || mark.Pos.Z > *figures_.Highest))
            figures_.Highest = mark.Pos.Z;
        // The landing: the first crossing down onto the floor.
        if (mark.Kind == MarkKind::Floor && !figures_.FlightTime && mark.Downward) {
            figures_.FlightTime = std::abs(mark.Time - startTime_);
            figures_.Range = mark.Distance;
        }
        if (marks_.size() < MostMarks) marks_.push_back(mark);
    }
    return found;
}

std::vector<PathMark> MarkTracker::FollowTick(double tickStart,
                                              const std::vector<SubStepSample>& samples) {
    std::vector<PathMark> found;
    for (const SubStepSample& sample : samples) {
        const std::vector<PathMark> more =
            Follow({tickStart + sample.Offset, sample.Pos, sample.V});
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

std::string MarkLength(double metres) {
    if (!std::isfinite(metres)) return "—";
    const double size = std::abs(metres);
    if (size >= 1e9) return WithComma(FormatFigure(metres));
    int decimals = 3;
    for (double bound = 10; decimals > 0 && size >= bound * (1 - 0.5e-4); bound *= 10)
        --decimals;
    return Fixed(metres, decimals);
}

std::string MarkTime(double seconds) {
    if (!std::isfinite(seconds)) return "—";
    if (std::abs(seconds) >= 1e9) return WithComma(FormatFigure(seconds));
    return Fixed(seconds, 2);
}

std::string MarkLabel(const PathMark& mark) {
    if (mark.Kind == MarkKind::Floor)
        return "t = " + MarkTime(mark.Time) + " с, L = " + MarkLength(mark.Distance) + " м";
    return "h = " + MarkLength(mark.Pos.Z) + " м, t = " + MarkTime(mark.Time) + " с";
}

} // namespace kinemor
