#include "core/run/WorkBudget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/model/Model.h"
#include "core/motion/StepKernel.h"
#include "core/run/Pacing.h"

namespace kinemor {

namespace {

// Far above any count a tick of FrameBudget can run, and far from the int limit, which the
// controller's + SubStepChange must never reach.
constexpr double MostSubSteps = 1e9;
// Each older tick weighs this much less than the next: the measure follows a machine
// that becomes busier within a few ticks, and one interrupted tick does not dominate it.
constexpr double Keep = 0.75;

// The work of one sub-step, modelled from its cost measured by kinemor_bench --work (CPU ns
// on an x86-64 with AVX-512F; the rescale uses only the ratios between body counts):
//     one body                                11
//     the reference kernel, 2 and 3 bodies    24 n + 1.8 n (n - 1)
//     a relay kernel, 4 bodies and more       23 n + 0.61 n (n - 1)
//     the reference, 4 bodies and more        15 n + 5.03 n (n - 1)
// (the last where the build or the processor has no vector kernel: its pair terms no longer
// overlap one body's with the next's as they do among a few bodies). n (n - 1) counts the
// ordered pairs, one attraction term each; the n term is each body's advance of velocity and
// place and the start of its pass over the others, which a lone body does not make. Measured
// over model lies between 0.98 and 1.15 from 1 to 100 bodies. The fixed cost of a
// tick (the drawing, the panel) is left out: it is folded into the measured cost per unit,
// which it only raises, so the rescaled count errs low.
constexpr double LoneBodyNs = 11;
constexpr double ReferenceBodyNs = 24;
constexpr double ReferencePairNs = 1.8;
constexpr double VectorBodyNs = 23;
constexpr double VectorPairNs = 0.61;
constexpr double ManyReferenceBodyNs = 15;
constexpr double ManyReferencePairNs = 5.03;

} // namespace

double SubStepWork(int bodies) {
    if (bodies <= 0) return 0;
    if (bodies == 1) return LoneBodyNs;
    const double n = bodies;
    if (BestKernel(bodies) != StepKernel::Reference)
        return VectorBodyNs * n + VectorPairNs * n * (n - 1);
    if (bodies < VectorKernelFrom) return ReferenceBodyNs * n + ReferencePairNs * n * (n - 1);
    return ManyReferenceBodyNs * n + ManyReferencePairNs * n * (n - 1);
}

void FitSubStepsToScene(Model& m) {
    TTickWork& work = m.Work;
    const int bodies = m.Scene.Count;
    if (bodies <= 0 || work.Bodies < 0 || bodies == work.Bodies || work.Units <= 0) return;
    const double msPerUnit = work.Ms / work.Units;
    const double fits = FrameBudget / (msPerUnit * SubStepWork(bodies));
    m.SubSteps =
        static_cast<int>(std::clamp(std::floor(fits), double(FewestSubSteps), MostSubSteps));
    // The ticks measured were of another scene: the next ones start the measure afresh.
    work = TTickWork{};
    work.Bodies = bodies;
}

void NoteTickWork(Model& m) {
    const int bodies = m.Scene.Count;
    // An empty scene measures nothing of the sub-steps; the last scene's measure stands.
    if (bodies <= 0) return;
    TTickWork& work = m.Work;
    if (work.Bodies != bodies) work = TTickWork{};
    work.Bodies = bodies;
    // Times of day in whole ms: a tick noted as e ms took less than e + 1.
    work.Units = Keep * work.Units + m.SubSteps * SubStepWork(bodies);
    work.Ms = Keep * work.Ms + (TickElapsedMs(m.Tempo) + 1);
}

} // namespace kinemor
