// Speed figures of the motion, the tick and the start-up; not part of the test run.
//   cmake --build build --target kinemor_bench && (cd build && ./kinemor_bench)
// Run it in the build folder: the main window reads its sprites from the working folder.
// The options are in Usage below; --help prints them.
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Bench.h"
#include "ui/start/KinemorApplication.h"

using namespace kinemor;

namespace {

const char Usage[] = R"(Usage: kinemor_bench [option]...
Speed figures of the motion, the tick, the instruments, the narration and the start-up.
Run it in the build folder: the main window reads its sprites from the working folder.
  --pacing [seconds]   also play 100 bodies in the real main window (default 60 s)
  --no-startup         leave out the start-up launches
  --division-sweep [n] also check the exact kernels' division against `/` on n random
                       quotients a width (default 10^9)
  --work               only the cost of a sub-step by bodies, against the pacing's model
  --instruments        only the cost of the instruments of "Сервис"
  --lesson             only the opening of the 100-body lesson, parse to drawn
  --narration          only the cost of the narration of a run
  --idle [seconds]     only the CPU the program takes at rest, paused and stopped with the
                       instruments window open and closed (default 10 s each)
  --motion             only the sub-step kernels
  --screen-reader [s]  only how long a screen reader waits for answers in a crowded run,
                       the narration off and on (default 60 s each)
  --help               this text
)";

// Whether the next argument is a count for the option before it.
bool CountFollows(int k, int argc, char** argv) {
    // atoll gives 0 for text that does not start with a number, so in "--idle --work" the second
    // word is left for the option loop. A zero or negative number is not taken as a count either:
    // after "--pacing 0" the loop meets "0" as an option of its own and ends with code 2.
    return k + 1 < argc && std::atoll(argv[k + 1]) > 0;
}

} // namespace

int main(int argc, char** argv) {
    // Tested ahead of the options because the loop below would refuse this word as unknown.
    // StartupChild also builds its own application object, so it has to return before the one
    // further down is made. argv[2] carries the parent's launch time in nanoseconds.
    if (argc >= 3 && std::strcmp(argv[1], "--startup-child") == 0)
        return StartupChild(argc, argv, std::atoll(argv[2]));

    // For the counts, zero means the option was not given, so the number of seconds also serves as
    // the switch.
    int pacingSeconds = 0;
    bool startup = true;
    bool instrumentsOnly = false;
    bool narrationOnly = false;
    bool lessonOnly = false;
    int idleSeconds = 0;
    int readerSeconds = 0;
    long long sweep = 0;
    bool workOnly = false;
    bool motionOnly = false;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--pacing") == 0) {
            pacingSeconds = 60;
            // Advancing k consumes the count, which would otherwise be read as the next option.
            // With "--pacing 20", k ends on "20" and the loop goes on after it.
            if (CountFollows(k, argc, argv)) pacingSeconds = std::atoi(argv[++k]);
        } else if (std::strcmp(argv[k], "--division-sweep") == 0) {
            sweep = 1000000000;
            if (CountFollows(k, argc, argv)) sweep = std::atoll(argv[++k]);
        } else if (std::strcmp(argv[k], "--no-startup") == 0) {
            startup = false;
        } else if (std::strcmp(argv[k], "--work") == 0) {
            workOnly = true;
        } else if (std::strcmp(argv[k], "--motion") == 0) {
            motionOnly = true;
        } else if (std::strcmp(argv[k], "--instruments") == 0) {
            instrumentsOnly = true;
        } else if (std::strcmp(argv[k], "--lesson") == 0) {
            lessonOnly = true;
        } else if (std::strcmp(argv[k], "--narration") == 0) {
            narrationOnly = true;
        } else if (std::strcmp(argv[k], "--screen-reader") == 0) {
            readerSeconds = 60;
            if (CountFollows(k, argc, argv)) readerSeconds = std::atoi(argv[++k]);
        } else if (std::strcmp(argv[k], "--idle") == 0) {
            idleSeconds = 10;
            if (CountFollows(k, argc, argv)) idleSeconds = std::atoi(argv[++k]);
        } else if (std::strcmp(argv[k], "--help") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "kinemor_bench: unknown option '%s'\n%s", argv[k], Usage);
            return 2;
        }
    }
    // These two runs return before the application is built and the sprite file is looked for. If
    // both are given, this one wins, whatever their order on the command line.
    if (workOnly) {
        BenchSubStepCost();
        return 0;
    }
    if (motionOnly) {
        BenchMotion();
        return 0;
    }
    // No window on the screen; the launched children inherit the setting.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    // Qt picks its platform while the application object is constructed, so the variable has to be
    // set by now.
    KinemorApplication app(argc, argv);
    UseProgramFont(app);
    if (!QFileInfo::exists(QStringLiteral("obj1.bmp"))) {
        std::fprintf(stderr, "Run the bench in the build folder: obj1.bmp is not here.\n");
        return 1;
    }
    // From here the first match runs alone: "--lesson --idle 5" measures only the idle program,
    // and a pacing or division sweep asked for beside it is dropped.
    if (readerSeconds > 0) {
        BenchScreenReader(readerSeconds);
        return 0;
    }
    if (idleSeconds > 0) {
        BenchIdle(idleSeconds);
        return 0;
    }
    if (instrumentsOnly) {
        BenchInstruments();
        return 0;
    }
    if (narrationOnly) {
        BenchNarration();
        return 0;
    }
    if (lessonOnly) {
        BenchLesson();
        return 0;
    }
    BenchMotion();
    if (sweep > 0) BenchDivisionSweep(sweep);
    BenchTickSplit();
    BenchInstruments();
    BenchLesson();
    BenchNarration();
    // Each launch runs this same executable with --startup-child, which the test at the top of
    // main catches. Seven is odd, so when all launches report, the median is the fourth of the
    // sorted times.
    if (startup) BenchStartup(argv[0], 7);
    // The pacing run checks for its end only at its reports, 10 s apart, so 25 s asked for plays
    // for 30.
    if (pacingSeconds > 0) BenchPacing(pacingSeconds);
    return 0;
}
