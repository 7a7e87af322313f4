#include "core/engine/TimeOfDay.h"
#include "core/model/RandomSource.h"
#include "ui/app/KinemorApplication.h"
#include "ui/app/ProgramWindows.h"

int main(int argc, char** argv) {
    KinemorApplication app(argc, argv);
    UseProgramFont(app);
    ClockSeededRandom random;
    LocalTimeOfDay clock;
    return RunKinemor(app, random, clock);
}
