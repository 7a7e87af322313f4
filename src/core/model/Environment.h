#pragma once

#include <string>

#include "core/model/Vec3.h"

// The environment.
struct TNature {
    double E = 0;
    Vec3 EVec;
    double Gconst = 0;
    double g = 0;
    Vec3 gVec;
    double B = 0;
    double K = 0;
    Vec3 BVec;
    std::string Name;
    double Time = 0;

    void Init();
};
