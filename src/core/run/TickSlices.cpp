#include "core/run/TickSlices.h"

#include <utility>

#include "core/model/Model.h"
#include "core/motion/StepKernel.h"

namespace kinemor {

std::vector<int> SliceSizes(int subSteps) {
    std::vector<int> sizes;
    if (subSteps <= 0) return sizes;
    int size = 1;
    while (size <= subSteps / SlicesPerTick / 2)
        size *= 2;
    for (int k = subSteps / size; k > 0; --k)
        sizes.push_back(size);
    for (int rest = subSteps % size, part = size / 2; rest > 0; part /= 2)
        if (rest >= part) {
            sizes.push_back(part);
            rest -= part;
        }
    return sizes;
}

namespace {

// count of the tick's sub-steps. The motion takes its sub-step as Rate * Dt / SubSteps; with
// Rate 1 and Dt the tick's sub-step times a power of two, that quotient is the tick's sub-step
// exactly, so each slice is a run of the very sub-steps the whole tick would make.
void StepSlice(Model& m, int count, double subDt) {
    TTempo& tempo = m.Tempo;
    const TTempo kept = tempo;
    const int keptSubSteps = m.SubSteps;
    tempo.Rate = 1;
    tempo.Dt = subDt * count;
    m.SubSteps = count;
    StepAll(m);
    tempo.Rate = kept.Rate;
    tempo.Dt = kept.Dt;
    m.SubSteps = keptSubSteps;
}

// A slice of count sub-steps after done of them, the watched body's samples of the tick so far
// kept: the slice's own are timed from the tick's start, as a tick in one go times them.
void StepWatchedSlice(Model& m, int done, int count, double subDt) {
    SubStepWatch& watch = m.Watch;
    // The slice fills Samples, as a tick does; the tick's so far wait in Slice meanwhile.
    std::swap(watch.Samples, watch.Slice);
    StepSlice(m, count, subDt);
    std::swap(watch.Samples, watch.Slice);
    for (int j = 0; j < int(watch.Slice.size()); ++j) {
        SubStepSample sample = watch.Slice[std::size_t(j)];
        sample.Offset = (done + j + 1) * subDt;
        watch.Samples.push_back(sample);
    }
}

// Whether every slice can run with the tick's own sub-step: false only where a slice's span
// would leave the doubles.
bool SlicesExact(const std::vector<int>& sizes, double subDt) {
    for (int size : sizes)
        if (1 * (subDt * size) / size != subDt) return false;
    return true;
}

} // namespace

RoomOutcome StepInSlices(Model& m, TickRoom& room) {
    TTempo& tempo = m.Tempo;
    const int subSteps = m.SubSteps;
    const double subDt = tempo.Rate * tempo.Dt / subSteps;
    const std::vector<int> sizes = SliceSizes(subSteps);
    if (sizes.size() < 2 || !SlicesExact(sizes, subDt)) {
        StepAll(m);
        return RoomOutcome::Quiet;
    }
    const double startTime = m.Nature.Time;
    const double tickDt = tempo.Rate * tempo.Dt;
    const int equal = sizes.front();
    m.Watch.Samples.clear();
    // Room for the whole tick at once: grown slice by slice, the samples would take about twice
    // what the tick needs whenever it has more sub-steps than any before.
    if (m.Watch.Body >= 1 && m.Watch.Body <= m.Scene.Count)
        m.Watch.Samples.reserve(std::size_t(subSteps));
    int done = 0;
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        StepWatchedSlice(m, done, sizes[k], subDt);
        done += sizes[k];
        if (done == subSteps) break;
        // The rest after the equal slices is short: it runs in one go.
        if (sizes[k + 1] != equal) continue;
        m.Nature.Time = startTime + tickDt * done / subSteps;
        const TTempo before = tempo;
        RoomOutcome outcome = room.Between();
        const bool runChanged = tempo.Stopped != before.Stopped || tempo.Rate != before.Rate ||
                                tempo.Dt != before.Dt || m.SubSteps != subSteps;
        if (outcome == RoomOutcome::Quiet && runChanged) outcome = RoomOutcome::Changed;
        if (outcome != RoomOutcome::Quiet) return outcome;
    }
    m.Nature.Time = startTime;
    return RoomOutcome::Quiet;
}

} // namespace kinemor
