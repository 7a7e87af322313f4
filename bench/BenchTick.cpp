// What one tick of the real main window costs with 100 bodies, and where the
// pacing loop settles.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Bench.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"
#include "core/motion/StepKernel.h"
#include "core/run/TimeOfDay.h"
#include "ui/display/Compositor.h"
#include "ui/display/SurfaceHost.h"
#include "ui/main/MainWindow.h"
#include "ui/panel/PropertyPanel.h"
#include "ui/start/ProgramWindows.h"

using namespace kinemor;

namespace {

// The main window as the program builds it, with 100 bodies added the way the
// "add a body" command adds them.
struct Window {
    ClockSeededRandom Random;
    LocalTimeOfDay Clock;
    ProgramWindows Windows{Random, Clock};
    TMain& Main = Windows.Main();

    Window() {
        Main.show();
        QApplication::processEvents();
        Model& m = Main.model();
        while (m.Scene.Count < MaxBodies)
            m.Scene.Add(m);
        QApplication::processEvents();
    }
};

// Every body's place and velocity, so that a run of ticks can start over from the same scene.
struct Snapshot {
    std::vector<TObj> Bodies;
    explicit Snapshot(const Model& m) {
        for (int k = 1; k <= m.Scene.Count; ++k)
            Bodies.push_back(m.Scene.Objs(k));
    }
    void Restore(Model& m) const {
        for (int k = 1; k <= m.Scene.Count; ++k) {
            m.Scene.Objs(k).Pos = Bodies[k - 1].Pos;
            m.Scene.Objs(k).V = Bodies[k - 1].V;
        }
    }
};

struct TickParts {
    double Motion = 0;  // StepAll
    double Drawing = 0; // DrawScene, which ends with the panel refresh
    double Panel = 0;   // the panel refresh alone
    double Repaint = 0; // the window's repaint by the event loop, after the tick
};

void BenchDrawingAlone() {
    std::printf("Drawing alone (SurfaceHost::DrawScene on a bare %dx%d surface, no panel)\n",
                SurfaceWidth, SurfaceHeight);
    for (int n : {1, 10, 100}) {
        SurfaceHost host;
        ClockSeededRandom random;
        auto m = std::make_unique<Model>(host, random);
        host.Attach(&m->Scene);
        host.ClearAndDrawGrid();
        Spread(*m, n);
        int frames = 0;
        Stopwatch watch;
        Span spent{};
        do {
            // Move a little each frame, so every frame erases and draws anew.
            for (int k = 1; k <= n; ++k) {
                TObj& o = m->Scene.Objs(k);
                o.Pos.Y += (frames % 20 < 10) ? 1 : -1;
                o.Project(m->SurfaceW, m->SurfaceH);
            }
            host.DrawScene();
            ++frames;
            spent = watch.Elapsed();
        } while (spent.Cpu < 0.5);
        const double us = 1e6 * spent.Cpu / frames;
        std::printf("  %3d bodies: %7.1f us per frame (%.2f%% of the 80 ms tick)\n", n, us,
                    us / 800.0);
    }
}

} // namespace

void BenchTickSplit() {
    BenchDrawingAlone();

    Window w;
    Model& m = w.Main.model();
    // As during a run: the play buttons are off (the panel and the surface refresh as they do
    // while bodies move), and the loop below stands for the play timer.
    w.Main.Play_Click();
    w.Main.findChild<QTimer*>(QStringLiteral("Play_On_Timer"))->stop();
    const Snapshot start(m);
    constexpr int SubSteps = InitialSubSteps;
    constexpr int Ticks = 25;
    std::printf("One tick of the main window, %d bodies, SubSteps %d, kernel %s "
                "(CPU ms per tick, best of 5 runs of %d ticks each way)\n",
                m.Scene.Count, SubSteps, KernelName(BestKernel(m.Scene.Count)), Ticks);

    // Odd runs are ticks as the tick handler runs them (StepAll, DrawScene, then the
    // event loop repaints). Even runs split DrawScene into its two parts, each timed
    // right after the motion so that every part has new values to show.
    TickParts best{1e9, 1e9, 1e9, 1e9};
    double bestSprites = 1e9;
    for (int run = 0; run < 10; ++run) {
        const bool split = run % 2 == 1;
        start.Restore(m);
        m.SubSteps = SubSteps;
        TickParts sum;
        double sprites = 0;
        for (int tick = 0; tick < Ticks; ++tick) {
            Stopwatch watch;
            StepAll(m);
            m.Nature.Time = m.Tempo.Rate * m.Tempo.Dt + m.Nature.Time;
            sum.Motion += watch.Elapsed().Cpu;
            if (split) {
                watch.Restart();
                w.Main.Panel().ShowProps();
                sum.Panel += watch.Elapsed().Cpu;
                watch.Restart();
                DrawFrame(m.Scene, w.Main.Surface());
                w.Main.Drawing().SurfaceChanged();
                sprites += watch.Elapsed().Cpu;
            } else {
                watch.Restart();
                w.Main.DrawScene();
                sum.Drawing += watch.Elapsed().Cpu;
            }
            watch.Restart();
            QApplication::processEvents();
            sum.Repaint += watch.Elapsed().Cpu;
        }
        best.Motion = std::min(best.Motion, sum.Motion / Ticks);
        if (split) {
            best.Panel = std::min(best.Panel, sum.Panel / Ticks);
            bestSprites = std::min(bestSprites, sprites / Ticks);
        } else {
            best.Drawing = std::min(best.Drawing, sum.Drawing / Ticks);
            best.Repaint = std::min(best.Repaint, sum.Repaint / Ticks);
        }
    }
    const auto ms = [](double s) { return 1e3 * s; };
    const auto share = [](double s) { return 100 * s / (FrameBudget / 1000.0); };
    std::printf("  motion (StepAll):                     %7.3f ms  (%.4f ms per sub-step)\n",
                ms(best.Motion), ms(best.Motion) / SubSteps);
    std::printf("  DrawScene (sprites + panel refresh):  %7.3f ms  = %.2f%% of %d ms\n",
                ms(best.Drawing), share(best.Drawing), FrameBudget);
    std::printf("    sprites alone (DrawFrame):          %7.3f ms  = %.2f%% of %d ms\n",
                ms(bestSprites), share(bestSprites), FrameBudget);
    std::printf("    panel refresh alone (ShowProps):    %7.3f ms  = %.2f%% of %d ms\n",
                ms(best.Panel), share(best.Panel), FrameBudget);
    std::printf("  repaint by the event loop (after the tick, outside its measured span): "
                "%.3f ms\n",
                ms(best.Repaint));
    const double perSubStep = best.Motion / SubSteps;
    std::printf("  sub-steps that fit in the rest of the 80 ms: about %.0f\n",
                (FrameBudget / 1000.0 - best.Drawing) / perSubStep);
}

void BenchPacing(int seconds) {
    Window w;
    Model& m = w.Main.model();
    std::printf("Pacing: the real main window, %d bodies, forward play for %d s "
                "(SubSteps starts at %d)\n",
                m.Scene.Count, seconds, m.SubSteps);
    QElapsedTimer clock;
    QEventLoop loop;
    QTimer report;
    int reports = 0;
    const double cpuAtStart = ThreadCpuSeconds();
    QObject::connect(&report, &QTimer::timeout, [&] {
        ++reports;
        const double ticks = m.Nature.Time / (m.Tempo.Rate * BaseDt);
        std::printf("  %3d s: SubSteps %5d, %5.0f ticks so far, this thread busy %.0f%% of the "
                    "time\n",
                    reports * 10, m.SubSteps, ticks,
                    100 * (ThreadCpuSeconds() - cpuAtStart) / (clock.elapsed() / 1000.0));
        std::fflush(stdout);
        if (reports * 10 >= seconds) loop.quit();
    });
    clock.start();
    report.start(10000);
    // What a click on the forward play button runs; the button itself is disabled
    // by the start-up notice, which this run does not show.
    w.Main.Play_Click();
    loop.exec();
    w.Main.PauseClick();
}
