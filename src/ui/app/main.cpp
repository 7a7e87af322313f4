#include "core/engine/TimeOfDay.h"
#include "core/model/RandomSource.h"
#include "ui/app/KinemorApplication.h"
#include "ui/app/ProgramWindows.h"
#include "ui/app/StartOptions.h"

int main(int argc, char** argv) {
    ProgramStart start(argc, argv);
    if (!start.App()) return start.Status();
    KinemorApplication& app = *start.App();
    UseProgramFont(app);
    ClockSeededRandom random;
    LocalTimeOfDay clock;
    return RunKinemor(app, random, clock);
}
