// Opening the shelf's 100-body lesson: from the file's bytes to the drawn main window (read,
// parse, check, sprites, the scene replaced and drawn, the window repainted), and the read and
// parse alone.
#include <QApplication>
#include <algorithm>
#include <cstdio>

#include "Bench.h"
#include "core/model/RandomSource.h"
#include "core/run/TimeOfDay.h"
#include "ui/display/SurfaceView.h"
#include "ui/lesson/LessonFiles.h"
#include "ui/main/MainWindow.h"
#include "ui/start/ProgramWindows.h"

using namespace kinemor;

namespace {

// CPU and wall ms of one run of work: the mean over a quarter of a second, best of five.
template <class Work> Span Best(Work work) {
    Span best{1e9, 1e9};
    for (int run = 0; run < 5; ++run) {
        int times = 0;
        Stopwatch watch;
        Span spent{};
        do {
            work();
            ++times;
            spent = watch.Elapsed();
        } while (spent.Cpu < 0.25);
        best.Cpu = std::min(best.Cpu, 1e3 * spent.Cpu / times);
        best.Wall = std::min(best.Wall, 1e3 * spent.Wall / times);
    }
    return best;
}

} // namespace

void BenchLesson() {
    const QString path = LessonShelfFolder() + QStringLiteral("/12-fountain-of-100.kinemor");
    ClockSeededRandom random;
    LocalTimeOfDay clock;
    ProgramWindows windows(random, clock);
    TMain& main = windows.Main();
    main.show();
    QApplication::processEvents();
    auto* view = main.findChild<SurfaceView*>(QStringLiteral("Image1"));

    std::printf("Lesson file, %s (ms, best of 5 quarter-second runs; budget 20 ms)\n",
                qPrintable(path));
    const Span parse = Best([&] { (void)ReadLessonFile(path); });
    std::printf("  read and parse              %8.3f CPU  %8.3f wall\n", parse.Cpu, parse.Wall);
    const Span open = Best([&] {
        main.OpenLesson(path);
        view->repaint();
    });
    std::printf("  open, parse to drawn        %8.3f CPU  %8.3f wall  (%d bodies)%s\n", open.Cpu,
                open.Wall, main.model().Scene.Count, open.Wall < 20 ? "" : "  OVER BUDGET");
}
