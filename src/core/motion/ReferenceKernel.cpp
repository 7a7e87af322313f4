// The reference sub-step of the motion: every faster kernel and its proof of equality are
// held to it.
#include <cassert>

#include "core/model/Model.h"
#include "core/motion/BodyAdvance.h"
#include "core/motion/Lanes.h"
#include "core/motion/StepKernel.h"

namespace kinemor {

namespace {

// Body i's sub-step among objs[1] to objs[n]. Every formula is evaluated as written, left to
// right, so that the motion is the same bit for bit wherever the program runs (the build forbids
// contraction).
void MoveBody(TObj* objs, int n, int i, const TNature& nature, double subDt) {
    TObj& body = objs[i];
    const double mi = body.Mass;
    const double qi = body.Charge;

    double fx = 0;
    double fy = 0;
    double fz = 0;
    body.NewV = body.V;

    for (int j = 1; j <= n; ++j) {
        if (j == i) continue;
        const TObj& other = objs[j];
        const double dx = other.Pos.X - body.Pos.X;
        const double dy = other.Pos.Y - body.Pos.Y;
        const double dz = other.Pos.Z - body.Pos.Z;
        const double s = dx * dx + dy * dy + dz * dz;
        // Very close bodies do not act on each other; this also keeps
        // coincident bodies from dividing by zero.
        if (s < PairCutOff) continue;
        const double q = s * s;
        // dx / q and dy / q as one two-lane division: each lane is the IEEE quotient, and the
        // divider takes the pair at once.
        const LaneValues<2> uxy = LaneValues<2>{dx, dy} / q;
        const double ux = uxy[0];
        const double uy = uxy[1];
        const double uz = dz / q;
        // The two forces' quotients by s as one two-lane division too; negating the Coulomb
        // quotient afterwards is exact.
        const LaneValues<2> f =
            LaneValues<2>{nature.Gconst * other.Mass * mi, nature.K * other.Charge * qi} / s;
        const double fg = f[0];
        fx = fx + fg * ux;
        fy = fy + fg * uy;
        fz = fz + fg * uz;
        const double fc = -f[1];
        fx = fx + fc * ux;
        fy = fy + fc * uy;
        fz = fz + fc * uz;
    }
    AdvanceBody(objs, n, i, fx, fy, fz, subDt, nature);
}

} // namespace

void Move(Model& m, int i) {
    // i is this body's own number: the pair loop skips it.
    assert(i >= 1 && i <= m.Scene.Count);
    TTempo& tempo = m.Tempo;
    tempo.SubDt = tempo.Rate * tempo.Dt / m.SubSteps;
    MoveBody(&m.Scene.Objs(0), m.Scene.Count, i, m.Nature, tempo.SubDt);
}

void ReferencePasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    for (int k = 0; k < steps; ++k)
        for (int i = 1; i <= n; ++i)
            MoveBody(objs, n, i, nature, subDt);
}

void ReferenceSubSteps(Model& m) {
    const int steps = m.SubSteps;
    for (int k = 0; k < steps; ++k) {
        const int n = m.Scene.Count;
        for (int i = 1; i <= n; ++i)
            Move(m, i);
    }
}

} // namespace kinemor
