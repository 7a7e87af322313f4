#include "core/measure/RunEvents.h"

#include <cmath>

#include "core/measure/SceneFigures.h"

namespace kinemor {

namespace {

int SignOf(double x) {
    return (x > 0) - (x < 0);
}

void Mark(RunStep& step, RunEvent e) {
    step.Events[static_cast<std::size_t>(e)] = true;
}

// A sign that turns between two ticks: zero and values no number can name leave the last
// known sign in place, so a body that stops for a tick at its top still counts once.
void FollowSign(int& last, double value, RunStep& step, RunEvent down, RunEvent up) {
    if (!std::isfinite(value)) return;
    const int sign = SignOf(value);
    if (sign == 0) return;
    if (last > 0 && sign < 0) Mark(step, down);
    if (last < 0 && sign > 0) Mark(step, up);
    last = sign;
}

void FollowDistance(RunTrack& track, const RunSample& now, RunStep& step) {
    using Trend = RunTrack::Trend;
    if (!now.Nearest) {
        // Alone: nothing to come close to, and a body added later starts a new approach.
        track.Distance = Trend::Unknown;
        track.Extreme.reset();
        return;
    }
    const double d = *now.Nearest;
    if (!std::isfinite(d)) return;
    if (!track.Extreme) {
        track.Extreme = d;
        track.ExtremeBody = now.NearestBody;
        return;
    }
    const double extreme = *track.Extreme;
    const bool nearer = d < extreme * (1 - DistanceTurn);
    const bool farther = d > extreme * (1 + DistanceTurn) || (extreme == 0 && d > 0);
    switch (track.Distance) {
    case Trend::Unknown:
        if (nearer) track.Distance = Trend::Nearing;
        if (farther) track.Distance = Trend::Leaving;
        if (nearer || farther) {
            track.Extreme = d;
            track.ExtremeBody = now.NearestBody;
        }
        return;
    case Trend::Nearing:
        // Once the distance has really fallen, its first rise is the closest point: a slow
        // pass-by is told when it happens, not when it has grown again by the turn.
        if (d < extreme) {
            track.Extreme = d;
            track.ExtremeBody = now.NearestBody;
        } else if (d > extreme) {
            Mark(step, RunEvent::Closest);
            step.ClosestDistance = extreme;
            step.ClosestBody = track.ExtremeBody;
            track.Distance = Trend::Leaving;
            track.Extreme = d;
            track.ExtremeBody = now.NearestBody;
        }
        return;
    case Trend::Leaving:
        if (d > extreme) {
            track.Extreme = d;
        } else if (nearer) {
            track.Distance = Trend::Nearing;
            track.Extreme = d;
            track.ExtremeBody = now.NearestBody;
        }
        return;
    }
}

} // namespace

RunSample SampleBody(const TItem& scene, int k, bool backward) {
    const BodyFigures body = MeasureBody(scene, k);
    return {body.Height, backward ? -body.VerticalSpeed : body.VerticalSpeed, body.Speed,
            body.Nearest, body.NearestBody};
}

RunStep FollowRun(const RunTrack& track, const RunSample& now) {
    RunStep step;
    step.Next = track;
    FollowSign(step.Next.RiseSign, now.Rise, step, RunEvent::Top, RunEvent::Lowest);
    FollowSign(step.Next.HeightSign, now.Height, step, RunEvent::FloorDown, RunEvent::FloorUp);
    FollowDistance(step.Next, now, step);
    return step;
}

RunStep FollowSubSteps(const RunTrack& track, const TItem& scene, int k, bool backward,
                       const std::vector<Vec3>& before, const std::vector<SubStepSample>& samples) {
    RunStep step;
    step.Next = track;
    const bool others = before.size() == static_cast<std::size_t>(scene.Count) + 1;
    const double last = samples.empty() ? 0 : samples.back().Offset;
    for (const SubStepSample& s : samples) {
        RunSample now;
        now.Height = s.Pos.Z;
        now.Rise = backward ? -s.V.Z : s.V.Z;
        now.Speed = SpeedOf(s.V);
        const double f = last != 0 ? s.Offset / last : 1;
        for (int j = 1; others && j <= scene.Count; ++j) {
            if (j == k) continue;
            const Vec3& a = before[static_cast<std::size_t>(j)];
            const Vec3& b = scene.Objs(j).Pos;
            const Vec3 d{a.X + f * (b.X - a.X) - s.Pos.X, a.Y + f * (b.Y - a.Y) - s.Pos.Y,
                         a.Z + f * (b.Z - a.Z) - s.Pos.Z};
            const double distance = Length(d);
            // A distance no number can name is kept: the body is not alone.
            if (!now.Nearest || distance < *now.Nearest || std::isnan(distance)) {
                now.Nearest = distance;
                now.NearestBody = j;
            }
        }
        const RunStep one = FollowRun(step.Next, now);
        for (std::size_t e = 0; e < RunEventKinds; ++e)
            step.Events[e] = step.Events[e] || one.Events[e];
        if (one.Events[static_cast<std::size_t>(RunEvent::Closest)]) {
            step.ClosestDistance = one.ClosestDistance;
            step.ClosestBody = one.ClosestBody;
        }
        step.Next = one.Next;
    }
    return step;
}

int MsSince(int fromMs, int toMs) {
    const int d = toMs - fromMs;
    return d < 0 ? d + MsPerDay : d;
}

int SpeakingMs(const char* text, std::size_t bytes) {
    long characters = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
    return static_cast<int>(characters * 1000 / SpokenCharactersPerSecond);
}

// Whether time of day a comes before b, within half a day of it.
bool Before(int a, int b) {
    const int d = MsSince(a, b);
    return d > 0 && d < MsPerDay / 2;
}

bool ReportDue(const NarrationPace& pace, int nowMs) {
    if (pace.BusyUntilMs && Before(nowMs, *pace.BusyUntilMs)) return false;
    return !pace.LastReportMs || MsSince(*pace.LastReportMs, nowMs) >= NarrationIntervalMs;
}

int EventWaitMs(const NarrationPace& pace, std::size_t kind, int nowMs) {
    if (!pace.LastMs[kind]) return 0;
    const int since = MsSince(*pace.LastMs[kind], nowMs);
    return since >= SameEventGapMs ? 0 : SameEventGapMs - since;
}

void NoteSaid(NarrationPace& pace, std::size_t kind, bool report, int nowMs, int speakingMs) {
    pace.LastMs[kind] = nowMs;
    if (report) pace.LastReportMs = nowMs;
    // Announcements queue up in the screen reader: this one is said after those before it.
    const int start =
        pace.BusyUntilMs && Before(nowMs, *pace.BusyUntilMs) ? *pace.BusyUntilMs : nowMs;
    pace.BusyUntilMs = (start + speakingMs) % MsPerDay;
}

} // namespace kinemor
