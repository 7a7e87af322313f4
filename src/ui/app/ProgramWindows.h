#pragma once

class KinemorApplication;
class RandomSource;
class TimeOfDay;

// Creates the four windows in their order and runs the message loop. A start-up
// that fails is reported and ends the program with status 1.
int RunKinemor(KinemorApplication& app, RandomSource& random, TimeOfDay& clock);
