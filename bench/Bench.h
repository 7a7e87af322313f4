#pragma once

#include <chrono>

#include "core/motion/ThreadCpuClock.h"

using namespace kinemor;

namespace kinemor {
struct Model;
}

// Wall-clock and thread CPU time of a stretch of work. The machine the figures come
// from is shared, so CPU time is the figure to trust for rates: it leaves out the
// time other processes had the core; wall time is shown beside it.
struct Span {
    double Wall = 0; // seconds
    double Cpu = 0;  // seconds of this thread
};

class Stopwatch {
  public:
    Stopwatch() { Restart(); }
    void Restart() {
        wall_ = std::chrono::steady_clock::now();
        cpu_ = ThreadCpuSeconds();
    }
    Span Elapsed() const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
                ThreadCpuSeconds() - cpu_};
    }

  private:
    std::chrono::steady_clock::time_point wall_;
    double cpu_ = 0;
};

// A scene of n bodies spread over the grid, some below the floor, each moving.
void Spread(Model& m, int n);

// The phases; each prints its own section.
void BenchMotion();
void BenchDivisionSweep(long long quotients);
void BenchTickSplit();
void BenchNarration();
void BenchInstruments();
// Opening the 100-body lesson of the shelf, parse to drawn.
void BenchLesson();
void BenchPacing(int seconds);
void BenchIdle(int seconds);
// A screen reader's questions in a crowded run, the narration off and on, for seconds each.
void BenchScreenReader(int seconds);
void BenchSubStepCost();
void BenchStartup(const char* self, int runs);
// The child side of BenchStartup: runs the program as main() does and reports
// the first drawn main window. Returns the exit status.
int StartupChild(int argc, char** argv, long long launchNs);
