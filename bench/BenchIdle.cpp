// What the program takes at rest: the CPU time of the whole process over a span of its real
// event loop, after a run of experiment 2 that is paused with the instruments window open, then
// with the window closed, then stopped with it open again. The play timer goes on firing while
// the run is halted, and each of its ticks returns at once.
#include <QAction>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <ctime>

#include "Bench.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"
#include "core/run/TimeOfDay.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/start/ProgramWindows.h"

using namespace kinemor;

namespace {

void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The process's CPU time over `seconds` of the event loop, in per cent of one core.
double IdleShare(int seconds) {
    const std::clock_t before = std::clock();
    Stopwatch watch;
    RunEventLoop(seconds * 1000);
    const double cpu = double(std::clock() - before) / CLOCKS_PER_SEC;
    return 100 * cpu / watch.Elapsed().Wall;
}

} // namespace

void BenchIdle(int seconds) {
    ClockSeededRandom random;
    LocalTimeOfDay clock;
    ProgramWindows windows(random, clock);
    TMain& main = windows.Main();
    // As if the start-up notice had been dismissed.
    main.findChild<QTimer*>(QStringLiteral("StartLogo"))->stop();
    main.setEnabled(true);
    main.show();
    main.findChild<QAction*>(QStringLiteral("N17"))->trigger();
    main.findChild<QAction*>(QStringLiteral("N30"))->trigger();
    main.Play_Click();
    RunEventLoop(2000);
    main.PauseClick();
    RunEventLoop(500);

    std::printf("At rest, %d s each (CPU of the whole process, %% of one core):\n", seconds);
    std::printf("  paused, instruments open:    %6.2f %%\n", IdleShare(seconds));
    windows.Instruments().hide();
    std::printf("  paused, instruments closed:  %6.2f %%\n", IdleShare(seconds));
    main.StopClick();
    main.findChild<QAction*>(QStringLiteral("N30"))->trigger();
    RunEventLoop(500);
    std::printf("  stopped, instruments open:   %6.2f %%\n", IdleShare(seconds));
}
