#pragma once

#include <array>

#include "core/model/BodyRecord.h"
#include "core/model/Tuning.h"

namespace kinemor {

// TItem: a scene of up to 100 bodies, addressed 1 to 100 as everywhere in the program.
struct TItem {
    // Body k is element k; bodies 1 to Count are live, element 0 is never used. A record
    // above Count keeps its old values until Add takes it again.
    std::array<TObj, MaxBodies + 1> ObjsStore;
    // The selector entry the property panel shows: 0 the environment, k body k; -1 after Init.
    int Current = 0;
    int Count = 0; // live bodies, 0 to 100
    // Body numbers in drawing order, farthest first, and the depth of each: filled by
    // SortByDepth, indexed 1 to Count.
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

// Projects bodies 1 to Count of the scene onto a surface of w x h pixels.
void ProjectAll(TItem& scene, int w, int h);

} // namespace kinemor
