// What the narration of "Сервис" → "Озвучивать опыт" costs a tick at 100 bodies: following the
// shown body and finding its events, and the tick's whole hand-over when a sentence is said.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "Bench.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"
#include "core/run/TimeOfDay.h"
#include "ui/main/MainWindow.h"
#include "ui/narration/Narration.h"
#include "ui/start/ProgramWindows.h"

using namespace kinemor;

namespace {

// CPU µs of one call of the narration's tick, the bodies moved between calls; each call a tick
// of 80 ms later, so a report falls due every 3 s of those. Best of three half-second runs.
double TickMicroseconds(Narration& narration, Model& m) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        int calls = 0;
        Stopwatch watch;
        Span spent{};
        do {
            for (int k = 1; k <= m.Scene.Count; ++k)
                m.Scene.Objs(k).Pos.Z += (calls % 40 < 20) ? 0.5 : -0.5;
            m.Tempo.StartMs = (m.Tempo.StartMs + 80) % MsPerDay;
            narration.Tick(m);
            ++calls;
            spent = watch.Elapsed();
        } while (spent.Cpu < 0.5);
        best = std::min(best, 1e6 * spent.Cpu / calls);
    }
    return best;
}

} // namespace

void BenchNarration() {
    ClockSeededRandom random;
    LocalTimeOfDay clock;
    ProgramWindows windows(random, clock);
    TMain& main = windows.Main();
    Model& m = main.model();
    while (m.Scene.Count < MaxBodies)
        m.Scene.Add(m);
    for (int k = 1; k <= m.Scene.Count; ++k)
        m.Scene.Objs(k).V = {3.0 * (k % 7) - 9, 2.0 * (k % 5) - 4, 5.0 * (k % 3) - 5};
    m.Scene.Current = 50;
    m.Tempo.Stopped = false;
    QApplication::processEvents();

    QWidget parent;
    Narration narration(parent, clock);
    std::printf("Narration, %d bodies (CPU µs a tick, best of 3 half-second runs)\n",
                m.Scene.Count);
    const double off = TickMicroseconds(narration, m);
    narration.SetOn(true, m);
    const double on = TickMicroseconds(narration, m);
    // Both include moving the 100 bodies between calls; the difference is the narration's.
    std::printf("  off (the flag test):                         %8.3f µs\n", off);
    std::printf("  on (shown body followed, events, reports):   %8.3f µs  (+%.3f µs)\n", on,
                on - off);
}
