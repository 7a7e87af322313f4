#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/model/SubStepWatch.h"
#include "core/model/Vec3.h"

namespace kinemor {

// The marks of a throw on its path: the top of a rise, the lowest point of a fall and every
// crossing of the floor, each found at the moment it happened rather than at the sample after
// it. Between two known states the motion is taken as one of constant acceleration, the one
// the two velocities give: a top is where that motion's vertical velocity is zero, a crossing
// where its height is. Under a uniform field this is the motion itself, so a mark does not
// depend on where a tick or a sub-step fell; followed sub-step by sub-step (SubStepWatch) it is
// as close to the motion as the sub-steps are.

// A body's state at a time of the scene.
struct MotionState {
    double Time = 0; // s
    Vec3 Pos;        // m
    Vec3 V;          // m/s
};

enum class MarkKind { Top, Lowest, Floor };

struct PathMark {
    MarkKind Kind = MarkKind::Top;
    double Time = 0;       // s, the scene's clock at the mark
    Vec3 Pos;              // m
    double Distance = 0;   // m, horizontal, from where the body stood when the run started
    bool Downward = false; // at a floor crossing: from above the floor to below it, in the run
};

// The marks between two states a and b, in the run's order (b later in the run; its time may be
// earlier when the run goes backward), appended to found; start is where the run began.
void MarksBetween(const MotionState& a, const MotionState& b, const Vec3& start,
                  std::vector<PathMark>& found);

// What the run has shown of its throw so far, for the instruments.
struct FlightFigures {
    std::optional<double> Highest;    // m, the highest top
    std::optional<double> FlightTime; // s, from the run's start to the last floor crossing
    std::optional<double> Range;      // m, the horizontal distance at that crossing
};

// One body followed through a run: Start at the run's first state, then Follow with every later
// state in order, the sub-steps of a tick or the tick alone. States with a value no number can
// name are passed over, and the next finite one starts again from itself.
class MarkTracker {
  public:
    void Start(const MotionState& s);
    void Reset() { *this = MarkTracker(); }
    // The run goes on after a halt in which the scene may have been edited: the next state
    // starts the comparison afresh, the run's start and figures kept.
    void Resume() { last_.reset(); }
    bool Started() const { return started_; }
    // The marks found since the last state; also kept in Marks().
    std::vector<PathMark> Follow(const MotionState& s);
    // A tick's sub-steps, as the watch noted them from the tick's start time.
    std::vector<PathMark> FollowTick(double tickStart, const std::vector<SubStepSample>& samples);

    const std::vector<PathMark>& Marks() const { return marks_; }
    const FlightFigures& Figures() const { return figures_; }
    double StartTime() const { return startTime_; }
    const Vec3& StartPosition() const { return start_; }

    // Marks kept for a run, the oldest dropped past this.
    static constexpr std::size_t MostMarks = 10000;

  private:
    bool started_ = false;
    std::optional<MotionState> last_;
    Vec3 start_;
    double startTime_ = 0;
    std::vector<PathMark> marks_;
    FlightFigures figures_;
};

// A mark's label, with a decimal comma: at a top or a lowest point "h = 85,04 м, t = 4,16 с",
// at a crossing "t = 8,33 с, L = 114,9 м". Lengths with four significant figures, times to the
// hundredth; a value no number can name as "—".
std::string MarkLabel(const PathMark& mark);
// A length of a mark: four significant figures (fixed form below 10^9, "1,235·10^12" form above).
std::string MarkLength(double metres);
// A time of a mark, to the hundredth of a second.
std::string MarkTime(double seconds);

// The horizontal distance from start to p.
double HorizontalDistance(const Vec3& start, const Vec3& p);

} // namespace kinemor
