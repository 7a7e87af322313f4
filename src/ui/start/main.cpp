/*
 * Starts the program: the application object is made first and so outlives the random source, the
 * clock and the windows that RunKinemor holds.
 */
#include "core/model/RandomSource.h"
#include "core/run/TimeOfDay.h"
#include "ui/start/KinemorApplication.h"
#include "ui/start/ProgramWindows.h"
#include "ui/start/StartOptions.h"

using namespace kinemor;

int main(int argc, char** argv) {
    ProgramStart start(argc, argv);
    if (!start.App()) return start.Status();
    KinemorApplication& app = *start.App();
    UseProgramFont(app);
    ClockSeededRandom random;
    LocalTimeOfDay clock;
    return RunKinemor(app, random, clock, start.LessonFile());
}
