#pragma once

#include <string>

#include "core/run/Transport.h"
#include "support/CoreTest.h"

using namespace kinemor;

// The transport commands by letter, for the core's tables: Play_ (P), _Play (B), Stop (S),
// Pause (U), Step_ (R), _Step (L). Any other letter fails the row: a typo in a table must not
// pass for one of the commands.
inline TransportEffect Press(Model& m, char command) {
    switch (command) {
    case 'P':
        return PlayForward(m);
    case 'B':
        return PlayBackward(m);
    case 'S':
        return StopRun(m);
    case 'U':
        return PauseRun(m);
    case 'R':
        return StepRight(m);
    case 'L':
        return StepLeft(m);
    }
    FAIL(std::string("no command ") + command);
}
