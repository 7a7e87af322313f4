// Speed figures of the motion and the drawing; not part of the test run.
//   cmake --build build --target kinemor_bench && (cd build && ./kinemor_bench)
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <memory>

#include "display/SurfaceHost.h"
#include "model/Model.h"
#include "model/RandomSource.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// A scene of n bodies spread over the grid, some below the floor.
void Spread(Model& m, int n) {
    m.Nature.Init();
    m.Tempo.Init();
    m.Scene.Init();
    for (int k = 0; k < n; ++k) m.Scene.Add(m);
    for (int k = 1; k <= n; ++k) {
        TObj& o = m.Scene.Objs(k);
        o.Pos = {double((k * 37) % 200 - 100), double((k * 53) % 200 - 100),
                 double((k * 17) % 100 - 30)};
        o.V = {double(k % 7), double(k % 5), double(k % 3)};
        o.Project(m.SurfaceW, m.SurfaceH);
    }
}

void BenchMotion() {
    std::printf("Motion (StepAll, scalar sub-step as written)\n");
    for (int n : {2, 10, 100}) {
        NullHost host;
        ClockSeededRandom random;
        auto m = std::make_unique<Model>(host, random);
        Spread(*m, n);
        m->SubSteps = n == 100 ? 100 : 5000;
        m->Tempo.StepAll(*m); // warm up
        int ticks = 0;
        const auto start = Clock::now();
        auto now = start;
        while (Seconds(start, now) < 1.0) {
            m->Tempo.StepAll(*m);
            ++ticks;
            now = Clock::now();
        }
        const double pairs = double(ticks) * m->SubSteps * n * (n - 1);
        const double perSecond = pairs / Seconds(start, now);
        std::printf("  %3d bodies: %.3g pair evaluations/s, %.2f ns per pair", n, perSecond,
                    1e9 / perSecond);
        if (n == 100)
            std::printf(", %.0f sub-steps fit in 80 ms", perSecond * 0.080 / (n * (n - 1)));
        std::printf("\n");
    }
}

void BenchDrawing(const char* folder) {
    std::printf("Drawing (DrawScene on the %dx%d surface)\n", SurfaceWidth, SurfaceHeight);
    for (int n : {1, 10, 100}) {
        SurfaceHost host;
        host.SetSpriteFolder(QString::fromLocal8Bit(folder));
        ClockSeededRandom random;
        auto m = std::make_unique<Model>(host, random);
        host.Attach(&m->Scene);
        host.ClearAndDrawGrid();
        Spread(*m, n);
        int frames = 0;
        const auto start = Clock::now();
        auto now = start;
        while (Seconds(start, now) < 1.0) {
            // Move a little each frame, so every frame erases and draws anew.
            for (int k = 1; k <= n; ++k) {
                TObj& o = m->Scene.Objs(k);
                o.Pos.Y += (frames % 20 < 10) ? 1 : -1;
                o.Project(m->SurfaceW, m->SurfaceH);
            }
            host.DrawScene();
            ++frames;
            now = Clock::now();
        }
        const double us = 1e6 * Seconds(start, now) / frames;
        std::printf("  %3d bodies: %.1f us per frame (%.2f%% of the 80 ms tick)\n", n, us,
                    us / 800.0);
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    BenchMotion();
    BenchDrawing(argc > 1 ? argv[1] : ".");
    return 0;
}
