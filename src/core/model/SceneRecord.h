#pragma once

#include <array>

#include "core/model/BodyRecord.h"
#include "core/model/Tuning.h"

// A scene: up to 100 bodies, addressed 1 to 100 as everywhere in the program.
struct TItem {
    std::array<TObj, MaxBodies + 1> ObjsStore; // element 0 is never used
    int Current = 0;
    int Count = 0;
    std::array<int, MaxBodies + 1> OrderStore{};
    std::array<double, MaxBodies + 1> DepthStore{};

    TObj& Objs(int k) { return ObjsStore[k]; }
    const TObj& Objs(int k) const { return ObjsStore[k]; }
    int& Order(int k) { return OrderStore[k]; }
    double& Depth(int k) { return DepthStore[k]; }

    void Init();
    // Appends one body unless the list is full.
    void Add(Model& m);
    // Removes body i; every caller removes the last one.
    void Delete(Model& m, int i);
};
