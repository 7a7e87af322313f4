/*
 * Checks what each transport command leaves in the model, from a set of starting histories. Each
 * row gives the buttons pressed beforehand, the command under test and the expected outcome. The
 * test replays the history on a fresh model, sets different times on the working scene and the
 * saved one, then presses the command. It compares both the model's state and the effect that the
 * press returns, since the snapshot, timer, resume and speed results are reported there. The marks
 * must be set after the history, as a Stop or a play in it may itself copy a scene.
 */
#include "support/CoreTest.h"

#include <string>

#include "core/run/Transport.h"
#include "support/HandScene.h"
#include "support/Scripted.h"
#include "support/TransportPress.h"

using namespace kinemor;

namespace {

// What a command leaves behind.
struct Outcome {
    // Not simply the mirror of PlayEnabled: after start-up both are off the usual pairing, with
    // Stopped false and PlayEnabled true, until a play, Pause or Stop is pressed.
    bool Stopped;
    // The sign is the direction: +0.08 runs forward and -0.08 backward. The size stays the same in
    // every row, since speed is held in Rate.
    double Dt;
    // Stays within 1 to 9 in these rows; a speed button pressed at either end leaves it there.
    int Rate;
    bool PlayEnabled;
    bool SnapshotTaken;        // the working scene was saved as the snapshot
    bool SnapshotLoaded;       // the snapshot was loaded into the working scene
    bool StartsTimer;          // the command starts the play timer
    // The defaults let a row leave out this field and the next when both are expected to be false.
    // Designated initializers must follow the order of declaration, so a new field has to be
    // placed with the rows in mind.
    bool Resumed = false;      // a run that Pause halted goes on
    bool SpeedChanged = false; // a speed button was pressed
};

} // namespace

class TransportRulesTest {
  public:
    void commands_data() {
        // One letter a button: P is Play_, B is _Play, S is Stop, U is Pause, R is Step_ and L is
        // _Step. An empty string tests the command straight after start-up.
        AddColumn<std::string>("before"); // pressed in this order after start-up
        AddColumn<char>("command");
        AddColumn<Outcome>("outcome");

        // clang-format off
        // The run starts out not stopped, only never ticking: the first play takes no snapshot.
        NewRow("first Play_ after start-up") << "" << 'P' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 1, .PlayEnabled = false,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = true};
        NewRow("first _Play after start-up") << "" << 'B' << Outcome{
            .Stopped = false, .Dt = -0.08, .Rate = 1, .PlayEnabled = false,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = true};
        // Stop loads the snapshot even when nothing has played, so slot 0 must already hold a
        // scene.
        NewRow("Stop after start-up") << "" << 'S' << Outcome{
            .Stopped = true , .Dt = +0.08, .Rate = 1, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = true , .StartsTimer = false};
        NewRow("Pause after start-up") << "" << 'U' << Outcome{
            .Stopped = true , .Dt = +0.08, .Rate = 1, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false};
        // The second Pause resumes a run whose timer never started: the play buttons go off
        // and nothing moves.
        NewRow("Pause twice before any run") << "U" << 'U' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 1, .PlayEnabled = false,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false};
        NewRow("Stop after Pause twice") << "UU" << 'S' << Outcome{
            .Stopped = true , .Dt = +0.08, .Rate = 1, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = true , .StartsTimer = false};
        // A play takes a snapshot when it finds the run stopped. Stop has set that here, unlike
        // the first play after start-up.
        NewRow("Play_ after Stop") << "S" << 'P' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 1, .PlayEnabled = false,
            .SnapshotTaken = true , .SnapshotLoaded = false, .StartsTimer = true};
        NewRow("_Play after Stop") << "S" << 'B' << Outcome{
            .Stopped = false, .Dt = -0.08, .Rate = 1, .PlayEnabled = false,
            .SnapshotTaken = true , .SnapshotLoaded = false, .StartsTimer = true};
        // The same outcome as Pause after start-up, yet the two halts differ at the next press: U
        // after "PU" reports Resumed, while U after "U" does not.
        NewRow("Pause during a run") << "P" << 'U' << Outcome{
            .Stopped = true , .Dt = +0.08, .Rate = 1, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false};
        NewRow("Pause resumes, no snapshot") << "PU" << 'U' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 1, .PlayEnabled = false,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .Resumed = true};
        // A play resumes a paused run as well, taking a snapshot all the same.
        NewRow("Play_, Pause, Play_") << "PU" << 'P' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 1, .PlayEnabled = false,
            .SnapshotTaken = true , .SnapshotLoaded = false, .StartsTimer = true,
            .Resumed = true};
        // The halt that Pause gave before any run went has no run to resume.
        NewRow("Pause, Play_") << "U" << 'P' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 1, .PlayEnabled = false,
            .SnapshotTaken = true , .SnapshotLoaded = false, .StartsTimer = true};
        // Stop ends the run Pause halted: the next play starts another one.
        NewRow("Play_, Pause, Stop, Play_") << "PUS" << 'P' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 1, .PlayEnabled = false,
            .SnapshotTaken = true , .SnapshotLoaded = false, .StartsTimer = true};
        // A speed button leaves a paused run paused, to be resumed.
        NewRow("Play_, Pause, Step_, Pause") << "PUR" << 'U' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 2, .PlayEnabled = false,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .Resumed = true};
        // Play_ does not turn the direction: a paused backward run goes on backward.
        NewRow("_Play, Pause, Play_") << "BU" << 'P' << Outcome{
            .Stopped = false, .Dt = -0.08, .Rate = 1, .PlayEnabled = false,
            .SnapshotTaken = true , .SnapshotLoaded = false, .StartsTimer = true,
            .Resumed = true};
        // Stop also turns the direction back to forward: _Play made Dt -0.08 and it ends at +0.08.
        NewRow("Stop during a backward run") << "B" << 'S' << Outcome{
            .Stopped = true , .Dt = +0.08, .Rate = 1, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = true , .StartsTimer = false};
        NewRow("Step_ before any run") << "" << 'R' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 2, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .SpeedChanged = true};
        // Rate is already at its lowest, 1, and stays there, but SpeedChanged is still reported:
        // it tells of the press, not of a different rate.
        NewRow("_Step before any run") << "" << 'L' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 1, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .SpeedChanged = true};
        NewRow("Step_ while halted") << "S" << 'R' << Outcome{
            .Stopped = true , .Dt = +0.08, .Rate = 2, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .SpeedChanged = true};
        // Nine presses come from the history and the tenth is the command. Rate goes from 1 to 9
        // in eight, and the last two leave it at 9.
        NewRow("Step_ ten times while halted") << "SRRRRRRRRR" << 'R' << Outcome{
            .Stopped = true , .Dt = +0.08, .Rate = 9, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .SpeedChanged = true};
        NewRow("_Step while halted") << "SRR" << 'L' << Outcome{
            .Stopped = true , .Dt = +0.08, .Rate = 2, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .SpeedChanged = true};
        NewRow("Step_ during a forward run") << "P" << 'R' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 2, .PlayEnabled = false,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .SpeedChanged = true};
        NewRow("_Step during a forward run") << "PRR" << 'L' << Outcome{
            .Stopped = false, .Dt = +0.08, .Rate = 2, .PlayEnabled = false,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .SpeedChanged = true};
        // In a backward run the speed buttons swap roles: _Step raises Rate from 1 to 2, where in
        // a forward run it would lower it.
        NewRow("_Step during a backward run") << "B" << 'L' << Outcome{
            .Stopped = false, .Dt = -0.08, .Rate = 2, .PlayEnabled = false,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .SpeedChanged = true};
        // The two _Step presses bring Rate from 1 to 3, and Step_ then takes it down to 2.
        NewRow("Step_ during a backward run") << "BLL" << 'R' << Outcome{
            .Stopped = false, .Dt = -0.08, .Rate = 2, .PlayEnabled = false,
            .SnapshotTaken = false, .SnapshotLoaded = false, .StartsTimer = false,
            .SpeedChanged = true};
        // Three Step_ presses bring Rate from 1 to 4. Stop loads the snapshot and resets the
        // direction, but Rate is still 4.
        NewRow("speed survives Stop") << "SRRRB" << 'S' << Outcome{
            .Stopped = true , .Dt = +0.08, .Rate = 4, .PlayEnabled = true ,
            .SnapshotTaken = false, .SnapshotLoaded = true , .StartsTimer = false};
        // clang-format on
    }

    void commands() {
        FETCH(std::string, before);
        FETCH(char, command);
        FETCH(Outcome, outcome);

        TestModel t;
        Model& m = *t;
        Reset(m);
        // Slot 0 is where a play puts its snapshot and where Stop loads from. It is filled before
        // the presses because many histories contain a Stop.
        SaveSlot(m, 0);
        for (char c : before)
            Press(m, c);
        // Marks that tell which way a whole-scene copy went.
        m.Nature.Time = 12.5;
        // With 12.5 in the working scene and 3 in the slot, a snapshot taken leaves 12.5 in both,
        // one loaded leaves 3 in both, and no copy leaves them different.
        m.Menuu.Saves[0].Nature.Time = 3;

        const TransportEffect effect = Press(m, command);
        COMPARE(m.Tempo.Stopped, outcome.Stopped);
        COMPARE(m.Tempo.Dt, outcome.Dt);
        COMPARE(m.Tempo.Rate, outcome.Rate);
        COMPARE(effect.SnapshotTaken, outcome.SnapshotTaken);
        // Compares the reported effect with what really happened to the slot, so a flag set
        // without a copy, or a copy without its flag, fails the row.
        COMPARE(m.Menuu.Saves[0].Nature.Time == 12.5, outcome.SnapshotTaken);
        COMPARE(effect.SnapshotLoaded, outcome.SnapshotLoaded);
        COMPARE(m.Nature.Time == 3.0, outcome.SnapshotLoaded);
        COMPARE(m.PlayEnabled, outcome.PlayEnabled);
        // RunGoing must agree with the play buttons being off, even after Pause is pressed twice
        // before any run, when no timer was started.
        COMPARE(RunGoing(m), !outcome.PlayEnabled);
        COMPARE(effect.StartTimer, outcome.StartsTimer);
        COMPARE(effect.Resumed, outcome.Resumed);
        COMPARE(effect.SpeedChanged, outcome.SpeedChanged);
    }
};

// Registered as a data test because commands fetches its three values from the rows that
// commands_data builds.
CORE_TEST_MAIN(TransportRulesTest, DATA_TEST(commands))
