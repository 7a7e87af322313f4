#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include <vector>

#include "core/model/SceneRecord.h"
#include "core/model/SubStepWatch.h"
#include "core/run/TimeOfDay.h"

namespace kinemor {

// What a listener is told of a run: the moments worth saying at once (the top of a rise, the
// lowest point of a fall, the floor crossed, the closest approach to another body), found from
// one tick to the next of the body the panel shows, and the pace at which the narration may
// speak. Nothing here reads the screen: the records alone.

// One tick of the shown body.
struct RunSample {
    double Height = 0; // m, Z
    // m/s, the vertical speed as the run shows it: Vz, or -Vz while the run goes backward, where
    // a body that falls in the forward run is seen to rise.
    double Rise = 0;
    double Speed = 0;              // m/s, |V|
    std::optional<double> Nearest; // m, to the nearest other body; none when it is alone
    int NearestBody = 0;           // the index of that body
};

// Body k of scene, 1 to Count, from the figures the instruments show of it (MeasureBody).
RunSample SampleBody(const TItem& scene, int k, bool backward);

enum class RunEvent { Top, Lowest, FloorDown, FloorUp, Closest };
constexpr std::size_t RunEventKinds = 5;

// A distance counts as nearing only once it has fallen by this fraction below the farthest it
// was, and as leaving again only once it has grown by it: an orbit on a circle, whose distance
// only shivers in the last bits, approaches nothing. A real approach is told at the first rise
// after its closest point, at the sub-step or tick that shows it.
constexpr double DistanceTurn = 0.01;

// What the ticks so far leave for the next one to compare with. Values no number can name are
// skipped: they neither make nor spoil an event.
struct RunTrack {
    int RiseSign = 0;   // the sign of the last finite, non-zero Rise
    int HeightSign = 0; // the sign of the last finite, non-zero Height
    enum class Trend { Unknown, Nearing, Leaving };
    Trend Distance = Trend::Unknown;
    std::optional<double> Extreme; // m, the distance the trend is measured from
    int ExtremeBody = 0;
};

struct RunStep {
    RunTrack Next;
    std::array<bool, RunEventKinds> Events{};
    double ClosestDistance = 0; // m, when Events has Closest: the distance at its closest
    int ClosestBody = 0;        // and the body it came closest to
};

// The events between the ticks that track sums up and the tick now.
RunStep FollowRun(const RunTrack& track, const RunSample& now);

// The same, followed through the tick's sub-steps: body k's states as the sub-step watch noted
// them, every other body taken along the straight line from where it stood at the tick before
// (before, by the scene's index; no other body when it does not hold the scene's count) to where
// it stands now. The nearest distance is found at every sub-step, so a closest approach is told
// with the distance of its closest sub-step rather than of the tick after it.
RunStep FollowSubSteps(const RunTrack& track, const TItem& scene, int k, bool backward,
                       const std::vector<Vec3>& before, const std::vector<SubStepSample>& samples);

// The narration's pace, in milliseconds of the time of day.
constexpr int NarrationIntervalMs = 3000; // between two reports of height and speed
constexpr int SameEventGapMs = 500;       // the same event is never said twice within this
// How fast a screen reader speaks Russian at its usual rate: about 150 words a minute of seven
// characters each, spaces and commas included. A report waits until the one before it has
// been said, so it never cuts a sentence short.
constexpr int SpokenCharactersPerSecond = 17;

// What may be said next: the periodic report and each kind of announcement keep their own time.
struct NarrationPace {
    std::optional<int> LastReportMs;
    std::optional<int> BusyUntilMs; // when the last announcement is likely to have been said
    static constexpr std::size_t Kinds = 16;
    std::array<std::optional<int>, Kinds> LastMs{};
};

// Milliseconds from one time of day to a later one, across midnight.
int MsSince(int fromMs, int toMs);
// Whether time of day a comes before b, b being less than half a day later.
bool Before(int a, int b);
// How long a screen reader takes to say text (UTF-8).
int SpeakingMs(const char* text, std::size_t bytes);
// Whether the report of height and speed is due at nowMs.
bool ReportDue(const NarrationPace& pace, int nowMs);
// How long an announcement of kind must still wait: 0 when it may be said now.
int EventWaitMs(const NarrationPace& pace, std::size_t kind, int nowMs);
// Notes an announcement of kind said at nowMs; report says whether it was the periodic one.
void NoteSaid(NarrationPace& pace, std::size_t kind, bool report, int nowMs, int speakingMs);

} // namespace kinemor
