#pragma once

#include "core/model/BodyRecord.h"
#include "core/model/Environment.h"
#include "core/model/Tuning.h"

namespace kinemor {

// The relay's columns for Lanes lanes, body j (from 0) at index Front + j: the positions at
// the start of the sub-step, the per-body factors of the pair terms that stay the same for the
// whole tick, and the running sums of the terms with moved bodies. The room in front holds a
// first block of pairs that starts before body 0, the room after the last block one that
// reads past it; both hold zeros.
template <int Lanes> struct RelayColumnsOf {
    static constexpr int Front = Lanes;
    static constexpr int Count = Front + (MaxBodies + Lanes - 1) / Lanes * Lanes + Lanes;
    // Two sets of positions: a pass reads those the sub-step began with and writes each moved
    // body into the other set, for the next pass. A moved position written into the columns
    // the pass reads would hold up every block load that covers it until the write left the
    // processor: a block cannot be read from a pending one-value store.
    alignas(64) double X[2][Count];
    alignas(64) double Y[2][Count];
    alignas(64) double Z[2][Count];
    int Now = 0;                  // the set the next pass reads
    alignas(64) double GM[Count]; // Gconst × Mass: the reference's first product
    alignas(64) double KQ[Count]; // K × Charge
    alignas(64) double M[Count];  // Mass, as the body that receives the term
    alignas(64) double Q[Count];  // Charge, as the body that receives the term
    alignas(64) double SX[Count];
    alignas(64) double SY[Count];
    alignas(64) double SZ[Count];
};

template <int Lanes>
void FillRelayColumns(RelayColumnsOf<Lanes>& c, const TObj* objs, int n, const TNature& nature) {
    constexpr int F = RelayColumnsOf<Lanes>::Front;
    for (int k = 0; k < RelayColumnsOf<Lanes>::Count; ++k) {
        const int j = k - F;
        if (j >= 0 && j < n) {
            const TObj& body = objs[j + 1];
            c.X[0][k] = c.X[1][k] = body.Pos.X;
            c.Y[0][k] = c.Y[1][k] = body.Pos.Y;
            c.Z[0][k] = c.Z[1][k] = body.Pos.Z;
            c.GM[k] = nature.Gconst * body.Mass;
            c.KQ[k] = nature.K * body.Charge;
            c.M[k] = body.Mass;
            c.Q[k] = body.Charge;
        } else {
            c.X[0][k] = c.Y[0][k] = c.Z[0][k] = c.X[1][k] = c.Y[1][k] = c.Z[1][k] = 0;
            c.GM[k] = c.KQ[k] = c.M[k] = c.Q[k] = 0;
        }
        c.SX[k] = c.SY[k] = c.SZ[k] = 0;
    }
}

} // namespace kinemor
