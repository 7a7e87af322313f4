#pragma once

struct Model;

// The ways of computing the sub-steps of a tick. Every kernel leaves the bodies
// bit for bit as the reference does, on every input.
enum class StepKernel {
    Reference, // TObj::Move, body after body, one pair after another
    Vector,    // per body, the pair terms of four other bodies at once (AVX2)
};

// Whether this processor (and its system) runs the vector kernel.
bool VectorKernelAvailable();

// The fastest kernel this processor runs for a scene of this many bodies. Below a
// few bodies the work of a sub-step is one short chain of dependent operations,
// which the scalar reference runs at least as fast.
StepKernel BestKernel(int bodies);

// TTempo::StepAll with a chosen kernel: the sub-steps of one tick, then the
// projection of every body. The vector kernel falls back to the reference where
// the processor lacks it.
void StepAllWith(Model& m, StepKernel kernel);

// The SubSteps sub-steps of one tick by the vector kernel; the processor must have it.
void VectorSubSteps(Model& m);

// Whether the Coulomb term adds nothing, bit for bit, to any force sum of the scene,
// so that a kernel may leave it out.
bool CoulombAddsNothing(const Model& m);
