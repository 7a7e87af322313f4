#pragma once

#include <string>

#include "core/model/Vec3.h"

namespace kinemor {

// TNature: the environment. Only Gconst, g and K enter the motion, and every tick advances
// Time; the field values and vectors are only shown and edited.
struct TNature {
    double E = 0;      // V/m, electric field strength; shown and edited, not in the motion
    Vec3 EVec;         // electric field vector; edited in the vector editor, never read
    double Gconst = 0; // N·m²/kg², the constant of the mutual attraction
    double g = 0;      // m/s², free fall along -Z
    Vec3 gVec;         // m/s², free-fall vector; edited in the vector editor, never read
    double B = 0;      // T, magnetic induction; shown read-only, not in the motion
    double K = 0;      // N·m²/C², the Coulomb coefficient; nothing but Init writes it
    Vec3 BVec;         // magnetic induction vector; edited in the vector editor, never read
    std::string Name;  // the caption of the selector's entry 0
    double Time = 0;   // s, the simulated clock; negative after running back past the start

    void Init();
};

} // namespace kinemor
