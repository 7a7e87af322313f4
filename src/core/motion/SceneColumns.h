#pragma once

#include "core/model/BodyRecord.h"
#include "core/model/Environment.h"
#include "core/model/Tuning.h"
#include "core/motion/StepKernel.h"

namespace kinemor {

// The working scene by columns for a kernel of `Lanes` lanes, body j at index j - 1, with the
// per-body factors of the pair terms that stay the same for the whole tick. Columns past the
// last body hold zeros; their terms are never added.
template <int Lanes> struct SceneColumnsOf {
    static constexpr int Count = (MaxBodies + Lanes - 1) / Lanes * Lanes;
    alignas(Lanes * 8) double X[Count];
    alignas(Lanes * 8) double Y[Count];
    alignas(Lanes * 8) double Z[Count];
    alignas(Lanes * 8) double GM[Count]; // Gconst × Mass: the reference's first product
    alignas(Lanes * 8) double KQ[Count]; // K × Charge
};

// Fills the columns from bodies objs[1] to objs[n].
template <int Lanes>
void FillColumns(SceneColumnsOf<Lanes>& c, const TObj* objs, int n, const TNature& nature) {
    for (int j = 0; j < SceneColumnsOf<Lanes>::Count; ++j) {
        if (j < n) {
            const TObj& body = objs[j + 1];
            c.X[j] = body.Pos.X;
            c.Y[j] = body.Pos.Y;
            c.Z[j] = body.Pos.Z;
            c.GM[j] = nature.Gconst * body.Mass;
            c.KQ[j] = nature.K * body.Charge;
        } else {
            c.X[j] = c.Y[j] = c.Z[j] = c.GM[j] = c.KQ[j] = 0;
        }
    }
}

// The outer loop both vector kernels share: the columns filled once for the tick, then one
// pass of the kernel over all bodies for each sub-step, with the Coulomb term left out of
// the pass wherever it adds nothing. Columns is the kernel's layout; Fill(columns, objs, n,
// nature) fills it and Pass<WithCoulomb>(objs, n, nature, columns, subDt) runs one pass.
template <typename Columns, typename Kernel>
void RunPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    if (steps <= 0 || n <= 0) return;
    Columns columns;
    Kernel::Fill(columns, objs, n, nature);
    const bool coulomb = !CoulombAddsNothing(objs, n, nature);
    for (int k = 0; k < steps; ++k) {
        if (coulomb)
            Kernel::template Pass<true>(objs, n, nature, columns, subDt);
        else
            Kernel::template Pass<false>(objs, n, nature, columns, subDt);
    }
}

} // namespace kinemor
