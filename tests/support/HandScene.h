#pragma once

#include "core/model/Model.h"

using namespace kinemor;

// A working scene set by hand: the records' defaults, then bodies appended one by one.
inline void Reset(Model& m) {
    m.Nature.Init();
    m.Tempo.Init();
    m.Scene.Init();
}

// Appends a body with a 20-pixel picture and no sprite objects.
inline TObj& Put(Model& m, Vec3 pos, Vec3 v = {}, double mass = 10, double charge = 0) {
    m.Scene.Count += 1;
    TObj& o = m.Scene.Objs(m.Scene.Count);
    o = TObj{};
    o.Pos = pos;
    o.V = v;
    o.NewV = v;
    o.Mass = mass;
    o.Charge = charge;
    o.BaseW = o.BaseH = 20;
    return o;
}
