#pragma once

#include "core/model/BodyRecord.h"
#include "core/model/Environment.h"
#include "core/model/Tuning.h"

namespace kinemor {

// The motion of one sub-step from the acceleration a: the velocity v, then the place pos from
// the new velocity. T is a component (double) or, in a vector kernel, a body's components in the
// lanes of one vector (Lanes.h), each lane the same operations in the same order: every kernel
// ends a body's sub-step here, so that none can drift apart.
template <typename T>
__attribute__((always_inline)) inline void AdvanceMotion(T& v, T& pos, const T& a, double subDt) {
    v = v + a * subDt;
    pos = (v * subDt + pos) + subDt * subDt * a / 2;
}

// The end of one body's sub-step: from the acceleration, the velocity and the position. NewV
// must already hold V. The speed is taken once a tick, after the last sub-step (StepAllWith).
__attribute__((always_inline)) inline void Accelerate(TObj& body, double ax, double ay, double az,
                                                      double subDt) {
    AdvanceMotion(body.NewV.X, body.Pos.X, ax, subDt);
    AdvanceMotion(body.NewV.Y, body.Pos.Y, ay, subDt);
    AdvanceMotion(body.NewV.Z, body.Pos.Z, az, subDt);
    body.V = body.NewV;
}

// The acceleration of body i of objs[1] to objs[n] when it has no mass. The force divided by
// the mass would be 0 / 0, and the NaN position would spread to every body through its
// distances, so such a body moves as a test particle: the attraction of the others with its
// own mass cancelled, Gconst × Mj / s along dj / s², and free fall; the Coulomb term, which
// has no mass to cancel, is left out. It pulls on nothing: its mass makes that term zero.
inline Vec3 TestParticleAcceleration(const TObj* objs, int n, int i, const TNature& nature) {
    const TObj& body = objs[i];
    Vec3 a;
    for (int j = 1; j <= n; ++j) {
        if (j == i) continue;
        const TObj& other = objs[j];
        const double dx = other.Pos.X - body.Pos.X;
        const double dy = other.Pos.Y - body.Pos.Y;
        const double dz = other.Pos.Z - body.Pos.Z;
        const double s = dx * dx + dy * dy + dz * dz;
        if (s < PairCutOff) continue;
        const double q = s * s;
        const double fg = nature.Gconst * other.Mass / s;
        a.X = a.X + fg * (dx / q);
        a.Y = a.Y + fg * (dy / q);
        a.Z = a.Z + fg * (dz / q);
    }
    a.Z = a.Z - nature.g;
    return a;
}

// The sub-step of a body with mass once its pair forces are summed into F: free fall,
// acceleration, then the motion. Always inlined: in a kernel that runs along the chain from
// one body's advance to the next, a call would be part of that chain.
__attribute__((always_inline)) inline void AdvanceMassiveBody(TObj& body, double fx, double fy,
                                                              double fz, double subDt,
                                                              const TNature& nature) {
    const double mi = body.Mass;
    fz = fz - mi * nature.g;

    const double ax = fx / mi;
    const double ay = fy / mi;
    const double az = fz / mi;
    Accelerate(body, ax, ay, az, subDt);
}

// Body i's sub-step once its pair forces are summed into F. A body without mass takes the
// test particle's acceleration instead.
inline void AdvanceBody(TObj* objs, int n, int i, double fx, double fy, double fz, double subDt,
                        const TNature& nature) {
    TObj& body = objs[i];
    if (body.Mass == 0) {
        const Vec3 a = TestParticleAcceleration(objs, n, i, nature);
        Accelerate(body, a.X, a.Y, a.Z, subDt);
        return;
    }
    AdvanceMassiveBody(body, fx, fy, fz, subDt, nature);
}

} // namespace kinemor
