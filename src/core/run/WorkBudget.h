#pragma once

namespace kinemor {

struct Model;

// The pacing's answer to a change in the number of bodies. The step controller of the
// tick moves SubSteps by 10 per tick, which cannot follow a scene that grows from one body
// to a hundred: after a long one-body run SubSteps is in the tens of thousands, and the
// first tick at a hundred bodies would take seconds. So the tick rescales SubSteps once,
// before its work, whenever the scene has another number of bodies than the ticks last
// measured; the controller goes on from there.

// The modelled work of one sub-step over this many bodies, in ns of the machine it was
// measured on.
double SubStepWork(int bodies);

// Before a tick's work: when the working scene's number of bodies differs from that of
// the ticks measured, sets SubSteps so that the tick's modelled work, at the cost per unit
// those ticks measured, fits FrameBudget. Changes nothing when the number is the same,
// before the first measured tick, or for an empty scene.
void FitSubStepsToScene(Model& m);

// After a tick's work, before NextInterval moves SubSteps: notes the tick's measured wall
// time (EndMs - StartMs) and its modelled work.
void NoteTickWork(Model& m);

} // namespace kinemor
