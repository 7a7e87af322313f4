#include "app/KinemorApplication.h"
#include "app/Program.h"
#include "engine/TimeOfDay.h"
#include "model/RandomSource.h"

int main(int argc, char** argv) {
    KinemorApplication app(argc, argv);
    UseProgramFont(app);
    ClockSeededRandom random;
    LocalTimeOfDay clock;
    return RunKinemor(app, random, clock);
}
