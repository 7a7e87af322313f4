/*
 * Checks how bodies are added, named, deleted and carried through save slots, with scripted random
 * numbers and a host that records list entries, draws and the selection. Each test resets its own
 * TestModel, so counters and entries begin afresh. Add names a body from the counter of the slot
 * that Menuu.Cur points at, so an expected name depends on the earlier adds and on Cur, not on the
 * body's index in the scene.
 */
#include "support/CoreTest.h"
#include "support/DoubleBits.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "support/HandScene.h"
#include "support/Scripted.h"

using namespace kinemor;

namespace {

void StartUp(TestModel& t) {
    Reset(*t);
}

} // namespace

class BodiesSlotsTest {
  public:
    void newBodyDrawsInOrder() {
        TestModel t;
        StartUp(t);
        // a, b for X, Y and Z, then the charge, then the sprite's digit.
        t.Random.Script = {149, 0, 7, 2, 0, 9, 9, 2};
        t->Scene.Add(*t);
        // Pins the range and the order of the draws together: swapping two draws would hand the
        // scripted numbers to other fields.
        COMPARE(t.Random.Limits, (std::vector<int>{150, 10, 150, 10, 150, 10, 10, 3}));
        const TObj& o = t->Scene.Objs(1);
        COMPARE(o.Pos.X, 149.0);
        // A coordinate is a / (b + 1): 7 and 2 give 7 / 3. The added 1 keeps a drawn b of 0 from
        // dividing by zero, as in X, 149 / 1.
        COMPARE(Bits(o.Pos.Y), Bits(7.0 / 3));
        COMPARE(o.Pos.Z, 0.0);
        COMPARE(o.Charge, 9.0);
        COMPARE(o.Mass, 10.0);
        COMPARE(o.Speed, 0.0);
        COMPARE(o.V.X + o.V.Y + o.V.Z, 0.0);
        COMPARE(o.Name, std::string("Объект 1"));
        COMPARE(o.BaseW, 20);
        COMPARE(o.BmpW, 20);
        COMPARE(o.OldScrX, o.ScrX);
        COMPARE(t->Scene.Count, 1);
        COMPARE(t->Scene.Current, 1);
        COMPARE(t.Host.Selected, 1);
        COMPARE(t.Host.Entries.back(), std::string("Объект 1"));
        COMPARE(t.Host.Draws, 1);
    }

    void namesFollowTheCurrentSlot() {
        TestModel t;
        StartUp(t);
        t->Scene.Add(*t);
        t->Scene.Add(*t);
        COMPARE(t->Scene.Objs(2).Name, std::string("Объект 2"));
        t->Menuu.Cur = 4;
        t->Menuu.Saves[4].Counter = 7;
        t->Scene.Add(*t);
        // The third body of the scene is number 8, because slot 4's counter stood at 7; slot 0's
        // counter keeps its 2.
        COMPARE(t->Scene.Objs(3).Name, std::string("Объект 8"));
        COMPARE(t->Menuu.Saves[0].Counter, 2);
    }

    void fullSceneRefusesMore() {
        TestModel t;
        StartUp(t);
        for (int k = 0; k < 100; ++k)
            t->Scene.Add(*t);
        const int draws = t.Host.Draws;
        t->Scene.Add(*t);
        COMPARE(t->Scene.Count, 100);
        COMPARE(t->Menuu.Saves[0].Counter, 100);
        // The 100 bodies plus the entry of the environment; the refused add appends nothing.
        COMPARE(t.Host.Entries.size(), size_t(101));
        COMPARE(t.Host.Draws, draws);
    }

    // A sprite that cannot be loaded leaves the scene as it was.
    void failedAddLeavesNoTrace() {
        TestModel t;
        StartUp(t);
        t->Scene.Add(*t);
        // Record 2 lies past Count, so this marker shows whether a failed Add leaves anything in
        // the record it was about to fill.
        t->Scene.Objs(2).Name = "left over";
        t.Host.FailLoads = true;
        VERIFY_THROWS(std::runtime_error, t->Scene.Add(*t));
        COMPARE(t->Scene.Count, 1);
        COMPARE(t->Scene.Current, 1);
        COMPARE(t->Menuu.Saves[0].Counter, 1);
        COMPARE(t.Host.Entries.size(), size_t(2));
        COMPARE(t->Scene.Objs(2).Name, std::string("left over"));
        t.Host.FailLoads = false;
        t->Scene.Add(*t);
        // The failed add used up no number, so the retry is 2 and not 3.
        COMPARE(t->Scene.Objs(2).Name, std::string("Объект 2"));
    }

    void deleteAndFree() {
        TestModel t;
        StartUp(t);
        t->Scene.Add(*t);
        t->Scene.Add(*t);
        t->Scene.Delete(*t, 2);
        COMPARE(t->Scene.Count, 1);
        COMPARE(t.Host.Entries.size(), size_t(2));
        // The record stays as it was.
        COMPARE(t->Scene.Objs(2).Name, std::string("Объект 2"));
        t->Scene.Objs(1).FreeImages(*t);
        // The counter stood at 2 after the two adds; Delete and FreeImages together take off just
        // one.
        COMPARE(t->Menuu.Saves[0].Counter, 1);
        VERIFY(!t->Scene.Objs(1).Image);
    }

    void saveThenLoadRestores() {
        TestModel t;
        StartUp(t);
        t->Scene.Add(*t);
        t->Scene.Add(*t);
        t->Nature.Time = 12.5;
        t->Menuu.Cur = 0;
        SaveSlot(*t, 0);
        COMPARE(t->Menuu.Saves[0].Item.Count, 2);
        COMPARE(t->Menuu.Saves[0].Counter, 2);
        // Run on, add a body, then go back.
        t->Scene.Objs(1).Pos.X = 999;
        t->Nature.Time = 40;
        t->Scene.Add(*t);
        // Moved off body 2, so that the check after the load proves Current came from the slot.
        t->Scene.Current = 0;
        const int draws = t.Host.Draws;
        LoadSlot(*t, 0);
        COMPARE(t->Scene.Count, 2);
        VERIFY(t->Scene.Objs(1).Pos.X != 999);
        COMPARE(t->Nature.Time, 12.5);
        COMPARE(t->Scene.Current, 2);
        COMPARE(t.Host.Entries,
                (std::vector<std::string>{"Окружающая среда", "Объект 1", "Объект 2"}));
        // The selector names the body the panel shows, the slot's shown one.
        COMPARE(t.Host.Selected, 2);
        COMPARE(t.Host.Draws, draws + 1);
        // Numbering does not roll back: the next body gets a new number.
        t->Scene.Add(*t);
        // The third add had raised slot 0's counter to 3, and the load leaves it there.
        COMPARE(t->Scene.Objs(3).Name, std::string("Объект 4"));
    }

    void slotCounterTravelsWithTheScene() {
        TestModel t;
        StartUp(t);
        t->Menuu.Saves[3].Counter = 5;
        t->Menuu.Cur = 3;
        SaveSlot(*t, 0);
        // Saving copies the counter of the current slot, here 3, into the target and then makes
        // the target current, so numbering goes on from 5.
        COMPARE(t->Menuu.Saves[0].Counter, 5);
        COMPARE(t->Menuu.Cur, 0);
    }
};

CORE_TEST_MAIN(BodiesSlotsTest, TEST(newBodyDrawsInOrder), TEST(namesFollowTheCurrentSlot),
               TEST(fullSceneRefusesMore), TEST(failedAddLeavesNoTrace), TEST(deleteAndFree),
               TEST(saveThenLoadRestores), TEST(slotCounterTravelsWithTheScene))
