// TMenuu's experiment builders: the six built-in experiments, as one table of bodies and
// environments that fills slots 1 to 6 at start-up.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/model/Model.h"

namespace kinemor {

namespace {

// Four units in the last place below 1e22: the mass of each of the two circling bodies.
const double HeavyPair = std::bit_cast<double>(std::uint64_t{0x4480F0CF064DD58E});

struct BodyValues {
    double Mass;
    Vec3 Pos;
    Vec3 V;
    Vec3 NewV;
};

// One built-in experiment: its slot, its menu title, its environment's g and its bodies.
struct Experiment {
    int Slot;
    const char* Title;
    double g;
    int Bodies;
    BodyValues Body[2];
};

// The six experiments of the "Опыты..." menu, in slots 1 to 6.
const Experiment Experiments[] = {
    {1,
     "- Движение тела по орбите в плоскости YZ",
     0,
     2,
     {{9.99999e20, {0, 0, 0.01}, {0, 0, 0}, {0, 0, 0}},
      {10, {0, 0, 100.01}, {0, 25.8271, 0}, {0, 25.8271, 0}}}},
    // The stored speed is that of (0, 25, 40); the motion starts from V all the same.
    {2,
     "- Движение тела брошенного под углом к горизонту",
     9.8,
     1,
     {{10, {0, -100, 0}, {0, 25.8271, 40.8271}, {0, 25, 40}}}},
    {3,
     "- Движение тела брошенного вертикально вверх",
     9.8,
     1,
     {{10, {0, 0, 0}, {0, 0, 40.8271}, {0, 0, 40.8271}}}},
    {4,
     "- Движение двух тел по круговой траектории в плоскости YZ",
     0,
     2,
     {{HeavyPair, {0, 100, 0}, {0, 0, 14.435}, {0, 0, 14.435}},
      {HeavyPair, {0, -100, 0}, {0, 0, -14.435}, {0, 0, -14.435}}}},
    {5,
     "- Движение тела по орбите в плоскости XZ",
     0,
     2,
     {{9.99999e20, {0, 0, 0.01}, {0, 0, 0}, {0, 0, 0}},
      {10, {0, 0, 100.01}, {25.8271, 0, 0}, {25.8271, 0, 0}}}},
    {6,
     "- Движение двух тел по круговой траектории в плоскости XZ",
     0,
     2,
     {{HeavyPair, {100, 0, 0}, {0, 0, 14.435}, {0, 0, 14.435}},
      {HeavyPair, {-100, 0, 0}, {0, 0, -14.435}, {0, 0, -14.435}}}},
};

// Steps shared by every experiment: the slot is filled with new bodies, the selector is
// left as it was, the values are written and the slot projected.
void Build(Model& m, const Experiment& e) {
    TMenuu& menuu = m.Menuu;
    const int k = e.Slot;
    const int n = e.Bodies;
    menuu.Titles[k - 1] = e.Title;
    menuu.Used[k - 1] = true;
    const int oldCur = menuu.Cur;
    menuu.Cur = k;
    TSaves& slot = menuu.Saves[k];
    slot.Item.Init();
    for (int b = 0; b < n; ++b)
        slot.Item.Add(m);
    for (int b = n; b >= 1; --b)
        m.Host->RemoveEntry(b);
    for (int b = 1; b <= n; ++b) {
        TObj& obj = slot.Item.Objs(b);
        const BodyValues& v = e.Body[b - 1];
        obj.Pos = v.Pos;
        obj.V = v.V;
        obj.NewV = v.NewV;
        obj.Mass = v.Mass;
        obj.Charge = 0;
        obj.Speed = SpeedOf(obj.NewV);
    }
    slot.Nature.Init();
    slot.Nature.g = e.g;
    ProjectAll(slot.Item, m.SurfaceW, m.SurfaceH);
    menuu.Cur = oldCur;
}

} // namespace

void TMenuu::Init(Model& m) {
    Cur = 0;
    Count = 10;
    for (int i = 0; i < Count; ++i)
        Used[i] = false;
    for (TSaves& slot : Saves)
        slot.Counter = 0;
    Exp1(m);
    Exp2(m);
    Exp3(m);
    Exp4(m);
    Exp5(m);
    Exp6(m);
}

void TMenuu::Exp1(Model& m) {
    Build(m, Experiments[0]);
}
void TMenuu::Exp2(Model& m) {
    Build(m, Experiments[1]);
}
void TMenuu::Exp3(Model& m) {
    Build(m, Experiments[2]);
}
void TMenuu::Exp4(Model& m) {
    Build(m, Experiments[3]);
}
void TMenuu::Exp5(Model& m) {
    Build(m, Experiments[4]);
}
void TMenuu::Exp6(Model& m) {
    Build(m, Experiments[5]);
}

} // namespace kinemor
