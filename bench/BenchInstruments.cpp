// What the instruments of "Сервис" cost at 100 bodies: a tick's drawing with the paths and the
// velocity arrows on against off, and the refresh of the instruments window.
#include <QAction>
#include <QApplication>
#include <cstdio>

#include "Bench.h"
#include "core/measure/PathMarks.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"
#include "core/run/TimeOfDay.h"
#include "ui/display/SurfaceView.h"
#include "ui/instruments/InstrumentsWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/start/ProgramWindows.h"

using namespace kinemor;

namespace {

// Moves every body a little, as a tick would, so each frame erases, traces and draws anew.
void Nudge(Model& m, int frame) {
    for (int k = 1; k <= m.Scene.Count; ++k) {
        TObj& o = m.Scene.Objs(k);
        o.Pos.Y += (frame % 20 < 10) ? 1 : -1;
        o.Pos.Z += (frame % 14 < 7) ? 1 : -1;
        o.Project(m.SurfaceW, m.SurfaceH);
    }
}

// CPU ms of one frame: the tick's drawing (sprites, paths, panel) and the surface's repaint,
// where the arrows are painted; the mean over half a second, best of three. At a scale above 1
// the surface is painted as a window at that scale paints it, into a picture of as many more
// pixels; with instruments, their window's refresh of the tick as well; marking, a mark of the
// shown body every seventh frame, as often as the nudged bodies turn.
double FrameMs(TMain& main, Model& m, double scale = 1, TFormInstruments* instruments = nullptr,
               bool marking = false) {
    auto* view = main.findChild<SurfaceView*>(QStringLiteral("Image1"));
    QImage scaled(view->size() * scale, QImage::Format_RGB32);
    scaled.setDevicePixelRatio(scale);
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        int frames = 0;
        Stopwatch watch;
        Span spent{};
        do {
            Nudge(m, frames);
            main.Drawing().DrawTickScene();
            if (marking && frames % 7 == 0)
                main.Drawing().AddMarks({{MarkKind::Top, m.Nature.Time, m.Scene.Objs(1).Pos, 0}});
            if (instruments) {
                m.Nature.Time += 0.08;
                instruments->RefreshOrAddPoint();
            }
            if (scale == 1)
                view->repaint();
            else
                view->render(&scaled);
            ++frames;
            spent = watch.Elapsed();
        } while (spent.Cpu < 0.5);
        best = std::min(best, 1e3 * spent.Cpu / frames);
    }
    return best;
}

} // namespace

void BenchInstruments() {
    ClockSeededRandom random;
    LocalTimeOfDay clock;
    ProgramWindows windows(random, clock);
    TMain& main = windows.Main();
    main.show();
    Model& m = main.model();
    while (m.Scene.Count < MaxBodies)
        m.Scene.Add(m);
    for (int k = 1; k <= m.Scene.Count; ++k)
        m.Scene.Objs(k).V = {3.0 * (k % 7) - 9, 2.0 * (k % 5) - 4, 5.0 * (k % 3) - 5};
    QApplication::processEvents();
    QAction* trails = main.findChild<QAction*>(QStringLiteral("N27"));
    QAction* arrows = main.findChild<QAction*>(QStringLiteral("N28"));

    std::printf("Instruments, %d bodies (CPU ms, best of 3 half-second runs)\n", m.Scene.Count);
    const double off = FrameMs(main, m);
    trails->setChecked(true);
    arrows->setChecked(true);
    const double on = FrameMs(main, m);
    std::printf("  tick's drawing + repaint, paths and arrows off: %7.3f ms\n", off);
    std::printf("  tick's drawing + repaint, paths and arrows on:  %7.3f ms  (+%.3f ms)\n", on,
                on - off);
    std::printf("  the same at the projector size (1.5):           %7.3f ms\n",
                FrameMs(main, m, 1.5));

    TFormInstruments& instruments = windows.Instruments();
    instruments.ShowAndRaise();
    QApplication::processEvents();
    // The classroom's case: everything on, the surface painted at the projector size.
    const double projector = FrameMs(main, m, 1.5, &instruments);
    std::printf("  tick's drawing + repaint at the projector size (1.5), paths, arrows and the "
                "instruments' refresh on: %7.3f ms\n",
                projector);
    // Every item of "Сервис" on: the marks and the kept runs too, five of them on the surface.
    main.findChild<QAction*>(QStringLiteral("N32"))->setChecked(true);
    main.findChild<QAction*>(QStringLiteral("N33"))->setChecked(true);
    for (int run = 0; run < 5; ++run) {
        for (int frame = 0; frame < 60; ++frame) {
            Nudge(m, frame + 3 * run);
            main.Drawing().DrawTickScene();
        }
        main.Drawing().KeepRun();
        main.Drawing().WipeTrails();
    }
    const double everything = FrameMs(main, m, 1.5, &instruments, true);
    std::printf("  the same with every item on (marks, %d kept runs as well): %7.3f ms%s\n",
                int(main.Drawing().Kept().Runs().size()), everything,
                everything < 2 ? "" : "  (more than 2 ms)");
    double refresh = 1e9;
    double repaint = 1e9;
    for (int run = 0; run < 3; ++run) {
        int n = 0;
        double refreshSum = 0;
        double repaintSum = 0;
        Stopwatch total;
        do {
            // A new scene time each refresh, so the graph gains a point every time.
            m.Nature.Time += 0.08;
            Nudge(m, n);
            Stopwatch watch;
            instruments.Refresh();
            refreshSum += watch.Elapsed().Cpu;
            watch.Restart();
            instruments.repaint();
            repaintSum += watch.Elapsed().Cpu;
            ++n;
        } while (total.Elapsed().Cpu < 1.0);
        refresh = std::min(refresh, 1e3 * refreshSum / n);
        repaint = std::min(repaint, 1e3 * repaintSum / n);
    }
    std::printf("  instruments window refresh (figures, labels, graph point): %7.3f ms\n", refresh);
    std::printf("  its repaint with the graph of up to %d points (after the tick): %7.3f ms\n",
                1000, repaint);
}
