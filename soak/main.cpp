// Soak run of the real tick: the main window offscreen with the program's own random source and
// clock, 100 bodies at speed factor 9, and the tick handler driven directly in a loop (the timer
// would only add the rest of each 80 ms as waiting). The pacing still measures every tick and
// raises or lowers SubSteps by 10 against the budget, so after a short climb every tick costs
// about 80 ms of work and the run takes about ticks x 80 ms.
//
//   kinemor_soak [ticks, default 20000] [--instruments]   (run in the build folder, beside the
//                                                         sprite files)
//   kinemor_soak --grow [one-body ticks, default 7500]
//   kinemor_soak --minutes M ...                          (M minutes of wall time, not ticks)
//
// --instruments runs with everything of "Сервис" on: the paths, the velocity arrows and the
// instruments window with its graph, whose memory must stay as flat as the rest.
// --narration turns on "Озвучивать опыт" and asks, before every tick, what a screen reader
// asks of the drawing surface and the clock, queued as the accessibility bus delivers it, so
// that the ticks run in slices and answer in their room.
// --grow: the start-up scene's one body for that many ticks (7,500 ticks of 80 ms are ten
// minutes: SubSteps climbs past 75,000, each tick still cheap), then 99 bodies added between
// two ticks, as the tool bar adds them during a run, and 300 ticks more. Prints the longest
// tick after the addition and exits non-zero when it is over twice the budget.
//
// Prints, every 1,000 ticks, the minutes run, SubSteps, the mean wall time of a tick, the scene's
// clock, the resident memory, the heap in use and the room of the watched body's samples;
// at the end whether the surface is the clean grid once the sprites are erased. Exits non-zero
// when that fails or an error reached the application's error handler.

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <unistd.h>

#include "core/model/RandomSource.h"
#include "core/run/TimeOfDay.h"
#include "ui/display/Surface.h"
#include "ui/display/SurfaceView.h"
#include "ui/main/MainWindow.h"
#include "ui/start/KinemorApplication.h"
#include "ui/start/ProgramWindows.h"

using namespace kinemor;

namespace {

double ResidentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    if (fields.size() < 2) return -1;
    return fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the program holds on the heap, in MiB: beside the resident memory, it tells memory
// the program keeps from pages the allocator has not handed back.
double HeapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The room the watched body's sub-step samples hold, which follows the largest tick so far.
double SamplesKiB(const Model& m) {
    const std::size_t held = m.Watch.Samples.capacity() + m.Watch.Slice.capacity();
    return static_cast<double>(held * sizeof(SubStepSample)) / 1024.0;
}

void Click(TMain& main, const char* name) {
    main.findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

// One tick as the timer would run it, and its wall time in ns. Every 50 ticks the window
// repaints as it would between ticks, outside the time of the tick.
qint64 TimedTick(TMain& main, long tick) {
    QElapsedTimer watch;
    watch.start();
    main.Play_On_TimerTimer();
    const qint64 ns = watch.nsecsElapsed();
    main.findChild<QTimer*>(QStringLiteral("Play_On_Timer"))->stop();
    if (tick % 50 == 0) QCoreApplication::processEvents();
    return ns;
}

int GrowRun(TMain& main, long oneBodyTicks) {
    Model& m = main.model();
    Click(main, "Play_");
    // The longest of the last one-body ticks: what the machine's own hiccups give.
    qint64 longestAlone = 0;
    QElapsedTimer watch;
    watch.start();
    for (long tick = 1; tick <= oneBodyTicks; ++tick) {
        const qint64 ns = TimedTick(main, tick);
        if (tick > oneBodyTicks - 300) longestAlone = std::max(longestAlone, ns);
    }
    std::printf("one body: %ld ticks in %.1f s, SubSteps %d, longest of the last 300 ticks "
                "%.1f ms\n",
                oneBodyTicks, static_cast<double>(watch.elapsed()) / 1000.0, m.SubSteps,
                static_cast<double>(longestAlone) / 1e6);
    while (m.Scene.Count < MaxBodies)
        main.N12Click();
    constexpr long After = 300;
    qint64 longest = 0;
    qint64 total = 0;
    for (long tick = 1; tick <= After; ++tick) {
        const qint64 ns = TimedTick(main, tick);
        total += ns;
        longest = std::max(longest, ns);
        if (tick <= 3 || tick % 100 == 0)
            std::printf("  %d bodies, tick %3ld: %7.1f ms, SubSteps now %d\n", m.Scene.Count, tick,
                        static_cast<double>(ns) / 1e6, m.SubSteps);
    }
    const double longestMs = static_cast<double>(longest) / 1e6;
    std::printf("after adding 99 bodies: longest tick %.1f ms, mean %.1f ms over %ld ticks "
                "(limit %d ms)\n",
                longestMs, static_cast<double>(total) / 1e6 / After, After, 2 * FrameBudget);
    Click(main, "Stop");
    return longestMs <= 2 * FrameBudget ? 0 : 1;
}

// What a screen reader asks at every tick, posted as the accessibility bus's calls are; the
// answers are counted so that none is optimised away.
void AskAsAScreenReader(TMain& main, long& answers) {
    QMetaObject::invokeMethod(
        &main,
        [&main, &answers] {
            for (QWidget* asked :
                 {static_cast<QWidget*>(main.findChild<SurfaceView*>()),
                  static_cast<QWidget*>(main.findChild<QLineEdit*>(QStringLiteral("MaskTime")))}) {
                if (asked == nullptr) continue;
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(asked);
                if (face == nullptr) continue;
                answers += face->text(QAccessible::Name).size() +
                           face->text(QAccessible::Description).size() +
                           face->text(QAccessible::Value).size();
            }
        },
        Qt::QueuedConnection);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    KinemorApplication app(argc, argv);
    UseProgramFont(app);
    int errors = 0;
    app.SetErrorSink([&errors](const QString& text) {
        ++errors;
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
    });
    bool grow = false;
    bool instruments = false;
    bool narration = false;
    long minutes = 0;
    long ticks = 0;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--grow") == 0)
            grow = true;
        else if (std::strcmp(argv[k], "--instruments") == 0)
            instruments = true;
        else if (std::strcmp(argv[k], "--narration") == 0)
            narration = true;
        else if (std::strcmp(argv[k], "--minutes") == 0 && k + 1 < argc)
            minutes = std::strtol(argv[++k], nullptr, 10);
        else
            ticks = std::strtol(argv[k], nullptr, 10);
    }
    if (ticks <= 0) ticks = grow ? 7500 : 20000;
    // A run by the clock ends when its minutes are over, whatever the ticks.
    if (minutes > 0) ticks = std::numeric_limits<long>::max();
    // The sprites lie beside the program in the build folder.
    if (!QFile::exists(QStringLiteral("obj1.bmp")))
        QDir::setCurrent(QCoreApplication::applicationDirPath());

    ClockSeededRandom random;
    LocalTimeOfDay clock;
    ProgramWindows windows(random, clock);
    TMain& main = windows.Main();
    main.findChild<QTimer*>(QStringLiteral("StartLogo"))->stop();
    main.setEnabled(true);
    main.show();
    if (grow) return GrowRun(main, ticks) == 0 && errors == 0 ? 0 : 1;
    Model& m = main.model();
    while (m.Scene.Count < MaxBodies)
        main.N12Click();
    for (int i = 0; i < 8; ++i)
        Click(main, "Step_");
    if (instruments) {
        main.findChild<QAction*>(QStringLiteral("N27"))->setChecked(true);
        main.findChild<QAction*>(QStringLiteral("N28"))->setChecked(true);
        main.findChild<QAction*>(QStringLiteral("N30"))->trigger();
    }
    if (narration) main.findChild<QAction*>(QStringLiteral("N31"))->setChecked(true);
    Click(main, "Play_");
    // The loop below is the timer.
    main.findChild<QTimer*>(QStringLiteral("Play_On_Timer"))->stop();

    std::printf("bodies %d, rate %d, ticks %ld, minutes %ld, instruments %s, narration %s, "
                "start: SubSteps %d, resident %.1f MiB\n",
                m.Scene.Count, m.Tempo.Rate, minutes > 0 ? 0 : ticks, minutes,
                instruments ? "on" : "off", narration ? "on" : "off", m.SubSteps, ResidentMiB());
    std::printf("%8s %8s %9s %12s %10s %13s %9s %12s\n", "tick", "minutes", "SubSteps",
                "ms per tick", "scene s", "resident MiB", "heap MiB", "samples KiB");
    long answers = 0;
    QElapsedTimer total;
    total.start();
    QElapsedTimer block;
    block.start();
    long lastReport = 0;
    // SubSteps over the second half of the run, long after its climb.
    int lowest = std::numeric_limits<int>::max();
    int highest = 0;
    for (long tick = 1; tick <= ticks; ++tick) {
        if (narration) AskAsAScreenReader(main, answers);
        main.Play_On_TimerTimer();
        // Let the window repaint as it would between ticks; the play timer stays off.
        main.findChild<QTimer*>(QStringLiteral("Play_On_Timer"))->stop();
        if (tick % 50 == 0) QCoreApplication::processEvents();
        const bool secondHalf =
            minutes > 0 ? total.elapsed() > minutes * 30 * 1000 : tick > ticks / 2;
        if (secondHalf) {
            lowest = std::min(lowest, m.SubSteps);
            highest = std::max(highest, m.SubSteps);
        }
        const bool early = tick == 10 || tick == 50 || tick == 100 || tick == 200 || tick == 500;
        const bool over = minutes > 0 && total.elapsed() >= minutes * 60 * 1000;
        if (over) ticks = tick;
        if (early || tick % 1000 == 0 || tick == ticks) {
            const double perTick =
                static_cast<double>(block.restart()) / static_cast<double>(tick - lastReport);
            lastReport = tick;
            std::printf("%8ld %8.1f %9d %12.1f %10.0f %13.1f %9.2f %12.0f\n", tick,
                        static_cast<double>(total.elapsed()) / 60000.0, m.SubSteps, perTick,
                        m.Nature.Time, ResidentMiB(), HeapMiB(), SamplesKiB(m));
            std::fflush(stdout);
        }
    }
    if (narration) std::printf("screen reader's answers: %ld characters\n", answers);
    const double seconds = static_cast<double>(total.elapsed()) / 1000.0;

    // Unchecking the paths wipes them: then the surface must be the grid alone again.
    if (instruments) main.findChild<QAction*>(QStringLiteral("N27"))->setChecked(false);
    QImage grid = MakeSurface(SurfaceWidth, SurfaceHeight);
    DrawGrid(grid);
    main.EraseSprites();
    const bool clean = main.Surface() == grid;
    main.DrawScene();
    std::printf("done: %ld ticks in %.0f s, SubSteps over the second half %d to %d, now %d; "
                "simulated time %.2f s; resident %.1f MiB; error boxes %d; grid after erasing "
                "the sprites %s\n",
                ticks, seconds, lowest, highest, m.SubSteps, m.Nature.Time, ResidentMiB(), errors,
                clean ? "clean" : "DAMAGED");
    Click(main, "Stop");
    return clean && errors == 0 ? 0 : 1;
}
