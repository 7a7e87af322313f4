// What both vector kernels share beyond the column layout: whether the Coulomb term may be
// left out of a scene's passes.
#include <cmath>

#include "core/model/Model.h"
#include "core/motion/SceneColumns.h"

namespace kinemor {

// When the Coulomb term may be left out. With K = ±0 and every charge finite,
// fc = -(K × Qj × Qi / s) is ±0 for every s the sum reaches (s >= PairCutOff or +inf), or
// NaN where s is NaN. Then for each component c, with uc = dc / q:
// - uc finite (it cannot be infinite: q >= 0.01, and q >= dc^4 once |dc| >= 1):
//   fc × uc is ±0, and F + (±0) == F bit for bit unless F is -0 and the term +0.
//   F is never -0 there: it starts at +0 and only ever has terms added to it, and
//   in round-to-nearest a sum is -0 only when both addends are -0.
// - uc NaN: then s is NaN or s is +inf with an infinite dc; either way the attraction
//   term fg × uc just added is NaN (0 × NaN, inf × NaN or NaN × ...), so F is NaN
//   already and stays NaN with or without the Coulomb term. Only NaN payloads can
//   differ, and the reference does not fix those either (operand order is the
//   compiler's choice).
// An infinite or NaN charge, or K != 0, makes the term count: it is then computed.
bool CoulombAddsNothing(const TObj* objs, int n, const TNature& nature) {
    if (nature.K != 0) return false;
    for (int j = 1; j <= n; ++j)
        if (!std::isfinite(objs[j].Charge)) return false;
    return true;
}

bool CoulombAddsNothing(const Model& m) {
    return CoulombAddsNothing(&m.Scene.Objs(0), m.Scene.Count, m.Nature);
}

} // namespace kinemor
