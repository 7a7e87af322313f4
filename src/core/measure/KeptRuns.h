#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "core/measure/PathMarks.h"
#include "core/model/ScreenPoint.h"

namespace kinemor {

// The paths of earlier runs, kept to compare throws on one picture: each run's segments as
// they were drawn on the surface, with their colours, and its marks.
struct PathSegment {
    ScreenPoint From;
    ScreenPoint To;
    std::uint32_t Colour = 0; // 0xRRGGBB
};

struct KeptRun {
    std::vector<PathSegment> Segments;
    std::vector<PathMark> Marks;
};

class KeptRuns {
  public:
    // The runs kept, the oldest dropped beyond them.
    static constexpr std::size_t MostRuns = 5;
    // A run's segments kept at most: a run of 100 bodies over about a quarter of an hour.
    static constexpr std::size_t MostSegments = 1'000'000;

    // Keeps a finished run; one with neither a segment nor a mark is not worth a place.
    void Keep(KeptRun run);
    void Wipe() { runs_.clear(); }
    const std::deque<KeptRun>& Runs() const { return runs_; }
    bool Empty() const { return runs_.empty(); }

  private:
    std::deque<KeptRun> runs_;
};

} // namespace kinemor
