#pragma once

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/Model.h"
#include "core/model/RandomSource.h"
#include "core/run/Tick.h"
#include "core/run/TimeOfDay.h"

using namespace kinemor;

// Draws scripted values in order; when the script runs out, draws 0.
class ScriptedRandom : public RandomSource {
  public:
    std::deque<int> Script;
    std::vector<int> Limits; // the n of every draw, in order
    int Below(int n) override {
        Limits.push_back(n);
        if (Script.empty()) return 0;
        const int v = Script.front();
        Script.pop_front();
        return v;
    }
};

// Returns scripted times of day in order; the last one repeats.
class ScriptedClock : public TimeOfDay {
  public:
    std::deque<int> Times{0};
    int NowMs() override {
        const int v = Times.front();
        if (Times.size() > 1) Times.pop_front();
        return v;
    }
};

class FakeTimer : public TickTimer {
  public:
    bool Enabled = true;
    int Interval = 10;
    void Enable() override { Enabled = true; }
    void Disable() override { Enabled = false; }
    void SetInterval(int ms) override { Interval = ms; }
};

// A headless host that records what the model asked of the window; a finished tick's
// frame counts as a draw.
class RecordingHost : public NullHost, public FramePort {
  public:
    std::vector<std::string> Entries{"Окружающая среда"};
    int Selected = 0;
    int Draws = 0;
    bool FailLoads = false;
    int AppendEntry(const std::string& caption) override {
        Entries.push_back(caption);
        return static_cast<int>(Entries.size()) - 1;
    }
    void RemoveEntry(int index) override { Entries.erase(Entries.begin() + index); }
    void SelectEntry(int index) override { Selected = index; }
    void DrawScene() override { ++Draws; }
    void FrameReady() override { DrawScene(); }
    LoadedSprite LoadSprite(int digit) override {
        if (FailLoads) throw std::runtime_error("no sprite");
        return NullHost::LoadSprite(digit);
    }
};

// A model with its own headless host and scripted randomness.
struct TestModel {
    RecordingHost Host;
    ScriptedRandom Random;
    std::unique_ptr<Model> M = std::make_unique<Model>(Host, Random);
    Model& operator*() { return *M; }
    Model* operator->() { return M.get(); }
};

// The model as the start-up leaves it before its first body: the environment, an empty scene,
// the experiments in slots 1 to 6, the play control, 100 sub-steps.
inline void StartHeadless(TestModel& t) {
    t->Nature.Init();
    t->Scene.Init();
    t->Menuu.Init(*t);
    t->Tempo.Init();
    t->SubSteps = 100;
}
