#pragma once

#include <cmath>

#include "core/model/BodyRecord.h"
#include "core/model/Environment.h"

// The end of one body's sub-step, once the pair forces are summed into F: free fall,
// acceleration, velocity, position, speed. Shared by every sub-step kernel, so that
// they cannot drift apart. NewV must already hold V.
inline void AdvanceBody(TObj& body, double fx, double fy, double fz, double subDt,
                        const TNature& nature) {
    const double mi = body.Mass;
    fz = fz - mi * nature.g;

    const double ax = fx / mi;
    const double ay = fy / mi;
    const double az = fz / mi;

    body.NewV.X = body.NewV.X + ax * subDt;
    body.NewV.Y = body.NewV.Y + ay * subDt;
    body.NewV.Z = body.NewV.Z + az * subDt;

    body.Pos.X = (body.NewV.X * subDt + body.Pos.X) + subDt * subDt * ax / 2;
    body.Pos.Y = (body.NewV.Y * subDt + body.Pos.Y) + subDt * subDt * ay / 2;
    body.Pos.Z = (body.NewV.Z * subDt + body.Pos.Z) + subDt * subDt * az / 2;

    body.Speed = std::sqrt(body.NewV.X * body.NewV.X + body.NewV.Y * body.NewV.Y +
                           body.NewV.Z * body.NewV.Z);
    body.V = body.NewV;
}
