#include "support/CoreTest.h"

#include <string>

#include "core/measure/RunStart.h"
#include "core/run/Transport.h"
#include "support/HandScene.h"
#include "support/Scripted.h"
#include "support/TransportPress.h"

// The scene a run started from, through the transport commands: after each command the test
// moves the body up by 1 m, as a tick of a run would, so the start's height tells which scene
// the count starts from.
class RunStartTest {
  public:
    void start_data() {
        AddColumn<std::string>("commands"); // P: Play_, B: _Play, S: Stop, U: Pause, V: save
        AddColumn<double>("height");        // of the start, the body beginning at 0
        // Before any run the scene as it is counts: no change at all.
        NewRow("no run yet") << "" << 1.0;
        NewRow("first Play_") << "P" << 0.0;
        NewRow("first _Play") << "B" << 0.0;
        // The play after Pause takes a snapshot; the count goes on from the run's start.
        NewRow("Play_, Pause, Play_") << "PUP" << 0.0;
        NewRow("Play_, Pause, _Play") << "PUB" << 0.0;
        NewRow("Play_, Pause, Pause") << "PUU" << 0.0;
        NewRow("Play_, Pause, Play_, Pause, Play_") << "PUPUP" << 0.0;
        // Stop goes back to the snapshot, and the next run starts there.
        NewRow("Play_, Stop") << "PS" << 0.0;
        // The play after Stop starts a run from the scene as it stands, edits since included.
        NewRow("Play_, Stop, Play_") << "PSP" << 1.0;
        // After Pause and Play_ the snapshot is the paused scene, 2 m up: Stop returns there,
        // and the next run starts 1 m higher still.
        NewRow("Play_, Pause, Play_, Stop, Play_") << "PUPSP" << 3.0;
        // Pause right after start-up halts a run that never went; the play then starts one.
        NewRow("Pause, Play_") << "UP" << 1.0;
        // The save button makes the scene then the start, and the next play starts a run.
        NewRow("Play_, save") << "PV" << 1.0;
        NewRow("Play_, Pause, save, Play_") << "PUVP" << 3.0;
    }
    void start() {
        FETCH(std::string, commands);
        FETCH(double, height);
        TestModel t;
        Model& m = *t;
        Reset(m);
        Put(m, {0, 0, 0}, {}, 2);
        m.Nature.g = 10;
        SaveSlot(m, 0);
        RunStart start;
        for (char c : commands) {
            if (c == 'V') {
                SaveSlot(m, 0);
                start.Reset(m);
            } else {
                start.Transported(Press(m, c), m);
            }
            m.Scene.Objs(1).Pos.Z += 1;
        }
        if (commands.empty()) m.Scene.Objs(1).Pos.Z = 1;
        // m g Z of the start.
        COMPARE(start.Figures(m).Potential, 2 * 10 * height);
    }
};

CORE_TEST_MAIN(RunStartTest, DATA_TEST(start))
