#include "support/CoreTest.h"

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "core/model/Tuning.h"
#include "core/motion/StepKernel.h"
#include "core/run/Tick.h"
#include "core/run/TickSlices.h"
#include "support/DoubleBits.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

// A reproducible crowd of moving, charged bodies, far enough apart that every pair acts.
void Crowd(Model& m, int bodies, int rate, double dt, int subSteps) {
    m.Nature.Init();
    m.Tempo.Init();
    m.Tempo.Rate = rate;
    m.Tempo.Dt = dt;
    m.SubSteps = subSteps;
    m.Scene.Count = bodies;
    for (int k = 1; k <= bodies; ++k) {
        TObj& o = m.Scene.Objs(k);
        o.Mass = 1e10 * (1 + k % 7);
        o.Charge = (k % 5) * 1e-4;
        o.Pos = {double((k * 37) % 200 - 100), double((k * 53) % 200 - 100),
                 double((k * 17) % 100 + 5)};
        o.V = {double(k % 7), double(k % 5) - 2, double(k % 3)};
        o.NewV = o.V;
    }
}

std::vector<std::uint64_t> StateBits(const Model& m) {
    std::vector<std::uint64_t> bits{Bits(m.Nature.Time), Bits(m.Tempo.SubDt)};
    for (int k = 1; k <= m.Scene.Count; ++k) {
        const TObj& o = m.Scene.Objs(k);
        for (double v : {o.Pos.X, o.Pos.Y, o.Pos.Z, o.V.X, o.V.Y, o.V.Z, o.Speed})
            bits.push_back(Bits(v));
    }
    for (const SubStepSample& s : m.Watch.Samples)
        for (double v : {s.Offset, s.Pos.X, s.Pos.Z, s.V.Y})
            bits.push_back(Bits(v));
    return bits;
}

// A room that is always wanted and runs a scripted command at one of its openings.
class ScriptedRoom : public TickRoom {
  public:
    bool Want = true;
    int Openings = 0;
    int CommandAt = -1; // the opening the command runs at, counted from 1
    std::function<RoomOutcome()> Command;
    bool Wanted() override { return Want; }
    RoomOutcome Between() override {
        ++Openings;
        if (Openings == CommandAt && Command) return Command();
        return RoomOutcome::Quiet;
    }
};

bool PowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

} // namespace

class TickSlicesTest {
  public:
    void sliceSizes_data() {
        AddColumn<int>("subSteps");
        AddColumn<std::vector<int>>("sizes");
        NewRow("none") << 0 << std::vector<int>{};
        NewRow("the fewest") << FewestSubSteps << std::vector<int>(5, 1);
        NewRow("under two slices' worth") << 31 << std::vector<int>(31, 1);
        NewRow("two a slice") << 32 << std::vector<int>(16, 2);
        std::vector<int> rest(23, 128);
        rest.insert(rest.end(), {32, 16, 8});
        NewRow("equal slices and a rest") << 3000 << rest;
        NewRow("a power of two") << 4096 << std::vector<int>(16, 256);
    }
    void sliceSizes() {
        FETCH(int, subSteps);
        FETCH(std::vector<int>, sizes);
        COMPARE(SliceSizes(subSteps), sizes);
    }

    // Whatever the count, the slices add up to it, are powers of two, and leave at least
    // SlicesPerTick openings once there are sub-steps for them.
    void slicesCoverEveryCount() {
        for (int n = 1; n <= 5000; ++n) {
            const std::vector<int> sizes = SliceSizes(n);
            VERIFY2(std::accumulate(sizes.begin(), sizes.end(), 0) == n, std::to_string(n));
            for (int size : sizes)
                VERIFY2(PowerOfTwo(size), std::to_string(n));
            const auto equal = std::count(sizes.begin(), sizes.end(), sizes.front());
            VERIFY2(equal >= std::min(n, SlicesPerTick), std::to_string(n));
            VERIFY2(equal < 2 * SlicesPerTick || sizes.front() == 1, std::to_string(n));
        }
    }

    // A tick in slices, nothing happening in its room, leaves the bits of a tick in one go,
    // with every kernel the scene's size picks, forward and backward.
    void quietRoomKeepsTheBits_data() {
        AddColumn<int>("bodies");
        AddColumn<int>("rate");
        AddColumn<double>("dt");
        AddColumn<int>("subSteps");
        AddColumn<int>("watched");
        NewRow("one body") << 1 << 9 << BaseDt << 1000 << 0;
        NewRow("three bodies, rate 3") << 3 << 3 << BaseDt << 777 << 0;
        NewRow("ten bodies backward") << 10 << 7 << -BaseDt << 3001 << 0;
        NewRow("a hundred bodies at rate 9") << 100 << 9 << BaseDt << 1234 << 0;
        NewRow("a hundred bodies, the fewest") << 100 << 9 << BaseDt << FewestSubSteps << 0;
        NewRow("a watched body among three") << 3 << 9 << BaseDt << 1000 << 2;
        NewRow("a watched body among ten, backward") << 10 << 5 << -BaseDt << 2049 << 10;
    }
    void quietRoomKeepsTheBits() {
        FETCH(int, bodies);
        FETCH(int, rate);
        FETCH(double, dt);
        FETCH(int, subSteps);
        FETCH(int, watched);
        TestModel whole;
        TestModel sliced;
        Crowd(*whole, bodies, rate, dt, subSteps);
        Crowd(*sliced, bodies, rate, dt, subSteps);
        whole->Watch.Body = watched;
        sliced->Watch.Body = watched;
        ScriptedRoom room;
        for (int tick = 0; tick < 3; ++tick) {
            FakeTimer timer;
            FakeTimer slicedTimer;
            ScriptedClock clock;
            clock.Times = {1000, 1030};
            ScriptedClock slicedClock;
            slicedClock.Times = {1000, 1030};
            PlayTick(*whole, timer, clock, whole.Host);
            PlayTick(*sliced, slicedTimer, slicedClock, sliced.Host, &room);
            COMPARE(StateBits(*sliced), StateBits(*whole));
            COMPARE(sliced->SubSteps, whole->SubSteps);
            COMPARE(slicedTimer.Interval, timer.Interval);
            COMPARE(slicedTimer.Enabled, timer.Enabled);
            COMPARE(sliced.Host.Draws, whole.Host.Draws);
            COMPARE(sliced->Watch.Samples.size(), std::size_t(watched ? whole->SubSteps - 10 : 0));
        }
        // The first tick's openings: one after each equal slice but the last.
        const std::vector<int> sizes = SliceSizes(subSteps);
        const auto equal = std::count(sizes.begin(), sizes.end(), sizes.front());
        VERIFY(room.Openings >= 3 * (equal - 1));
    }

    // A watched body's samples of a tick in slices stay in the room of the largest tick so far:
    // grown slice by slice they took about twice what a tick needs, and a long run with the
    // narration on kept growing whenever a tick had more sub-steps than any before it.
    void watchedSamplesKeepTheirRoom() {
        TestModel t;
        Model& m = *t;
        Crowd(m, 10, 9, BaseDt, 3000);
        m.Watch.Body = 4;
        ScriptedRoom room;
        COMPARE(StepInSlices(m, room), RoomOutcome::Quiet);
        COMPARE(m.Watch.Samples.size(), std::size_t(3000));
        VERIFY2(m.Watch.Samples.capacity() < 3000 + 3000 / 8,
                std::to_string(m.Watch.Samples.capacity()));
        const std::size_t room3000 = m.Watch.Samples.capacity();
        const std::size_t sliceRoom = m.Watch.Slice.capacity();
        VERIFY(sliceRoom > 0 && sliceRoom <= std::size_t(SliceSizes(3000).front()));
        for (int subSteps : {3000, 2000, 2999, 3000}) {
            m.SubSteps = subSteps;
            COMPARE(StepInSlices(m, room), RoomOutcome::Quiet);
            COMPARE(m.Watch.Samples.size(), std::size_t(subSteps));
            COMPARE(m.Watch.Samples.capacity(), room3000);
            COMPARE(m.Watch.Slice.capacity(), sliceRoom);
        }
        // With no body watched, nothing is kept for samples.
        TestModel unwatched;
        Crowd(*unwatched, 10, 9, BaseDt, 3000);
        COMPARE(StepInSlices(*unwatched, room), RoomOutcome::Quiet);
        COMPARE(unwatched->Watch.Samples.capacity() + unwatched->Watch.Slice.capacity(),
                std::size_t(0));
    }

    // With the room not wanted, a tick never opens it.
    void unwantedRoomStaysShut() {
        TestModel t;
        Crowd(*t, 10, 9, BaseDt, 1000);
        ScriptedRoom room;
        room.Want = false;
        FakeTimer timer;
        ScriptedClock clock;
        PlayTick(*t, timer, clock, t.Host, &room);
        COMPARE(room.Openings, 0);
        COMPARE(t.Host.Draws, 1);
    }

    // A command in the room ends the tick there: the sub-steps made stand, the clock matches
    // them, the frame is shown unless the command drew one, the timer runs on only while the
    // run does, and SubSteps is left as it was.
    void commandEndsTheTick_data() {
        AddColumn<std::string>("command");
        AddColumn<int>("draws");
        AddColumn<bool>("timerOn");
        NewRow("pause") << std::string("pause") << 1 << false;
        NewRow("a speed button") << std::string("faster") << 1 << true;
        NewRow("direction") << std::string("backward") << 1 << true;
        NewRow("an edit of a mass") << std::string("edit") << 1 << true;
        NewRow("a body added, drawn") << std::string("drawn") << 0 << true;
        NewRow("stop, drawn") << std::string("stop") << 0 << false;
    }
    void commandEndsTheTick() {
        FETCH(std::string, command);
        FETCH(int, draws);
        FETCH(bool, timerOn);
        constexpr int SubSteps = 1600; // 25 slices of 64
        constexpr int Opening = 5;
        TestModel t;
        Model& m = *t;
        Crowd(m, 10, 9, BaseDt, SubSteps);
        const double startTime = m.Nature.Time;
        const int done = SliceSizes(SubSteps).front() * Opening;
        // The same bodies after the sub-steps made before the opening, in one go.
        TestModel part;
        Crowd(*part, 10, 9, BaseDt, SubSteps);
        std::vector<std::uint64_t> expected;
        {
            ScriptedRoom cut;
            cut.CommandAt = Opening;
            cut.Command = [] { return RoomOutcome::Changed; };
            FakeTimer timer;
            ScriptedClock clock;
            PlayTick(*part, timer, clock, part.Host, &cut);
            expected = StateBits(*part);
        }
        ScriptedRoom room;
        room.CommandAt = Opening;
        room.Command = [&] {
            if (command == "pause") m.Tempo.Stopped = true;
            if (command == "faster") m.Tempo.Rate = 8;
            if (command == "backward") m.Tempo.Dt = -m.Tempo.Dt;
            if (command == "edit") return RoomOutcome::Changed;
            if (command == "drawn") return RoomOutcome::Drawn;
            if (command == "stop") {
                m.Tempo.Stopped = true;
                m.Nature.Time = 0;
                return RoomOutcome::Drawn;
            }
            return RoomOutcome::Quiet;
        };
        FakeTimer timer;
        ScriptedClock clock;
        clock.Times = {1000, 1030};
        PlayTick(m, timer, clock, t.Host, &room);
        COMPARE(room.Openings, Opening);
        COMPARE(t.Host.Draws, draws);
        COMPARE(timer.Enabled, timerOn);
        COMPARE(m.SubSteps, SubSteps);
        if (timerOn) COMPARE(timer.Interval, FrameBudget - 30);
        if (command != "stop") {
            const double share = 9 * BaseDt * done / SubSteps;
            COMPARE(Bits(m.Nature.Time), Bits(startTime + share));
            // The bodies as the same cut leaves them whatever the command was.
            std::vector<std::uint64_t> bodies = StateBits(m);
            bodies.erase(bodies.begin(), bodies.begin() + 2);
            expected.erase(expected.begin(), expected.begin() + 2);
            COMPARE(bodies, expected);
        }
    }

    // The cut tick's bodies are those of a tick of the same sub-steps run to the opening: the
    // sub-steps before it are the whole tick's first ones, bit for bit.
    void cutTickMadeTheFirstSubSteps() {
        constexpr int SubSteps = 1024;
        TestModel sliced;
        Crowd(*sliced, 10, 9, BaseDt, SubSteps);
        ScriptedRoom room;
        room.CommandAt = 4;
        room.Command = [] { return RoomOutcome::Changed; };
        FakeTimer timer;
        ScriptedClock clock;
        PlayTick(*sliced, timer, clock, sliced.Host, &room);
        const int done = SliceSizes(SubSteps).front() * 4;
        // The first `done` sub-steps of a tick of SubSteps, made one at a time by the
        // reference: each with the tick's sub-step.
        TestModel reference;
        Model& r = *reference;
        Crowd(r, 10, 9, BaseDt, SubSteps);
        r.Tempo.Rate = 1;
        r.Tempo.Dt = 9 * BaseDt / SubSteps;
        r.SubSteps = 1;
        for (int k = 0; k < done; ++k)
            for (int i = 1; i <= r.Scene.Count; ++i)
                Move(r, i);
        for (int k = 1; k <= 10; ++k) {
            COMPARE(Bits(sliced->Scene.Objs(k).Pos.X), Bits(r.Scene.Objs(k).Pos.X));
            COMPARE(Bits(sliced->Scene.Objs(k).V.Z), Bits(r.Scene.Objs(k).V.Z));
        }
    }
};

CORE_TEST_MAIN(TickSlicesTest, DATA_TEST(sliceSizes), TEST(slicesCoverEveryCount),
               DATA_TEST(quietRoomKeepsTheBits), TEST(watchedSamplesKeepTheirRoom),
               TEST(unwantedRoomStaysShut), DATA_TEST(commandEndsTheTick),
               TEST(cutTickMadeTheFirstSubSteps))
