// The cost of one sub-step by the number of bodies, beside the work the pacing models for it
// (SubStepWork): when the model is right, the cost per unit is about the same on every row,
// and the rescaled SubSteps of a scene that grows or shrinks gives a tick of the budget.
#include <cstdio>
#include <memory>

#include "Bench.h"
#include "core/model/Model.h"
#include "core/model/RandomSource.h"
#include "core/motion/StepKernel.h"
#include "core/run/WorkBudget.h"

using namespace kinemor;

namespace {

class NoRandom : public RandomSource {
  public:
    int Below(int) override { return 0; }
};

// CPU ns of one sub-step over n bodies, by the kernel the tick uses for them: the best of a
// few rounds of at least 50 ms each.
double NsPerSubStep(int n) {
    NullHost host;
    NoRandom random;
    auto m = std::make_unique<Model>(host, random);
    Spread(*m, n);
    m->SubSteps = 1000;
    double best = 0;
    for (int round = 0; round < 5; ++round) {
        Stopwatch watch;
        long long steps = 0;
        double cpu = 0;
        do {
            StepAll(*m);
            steps += m->SubSteps;
            cpu = watch.Elapsed().Cpu;
        } while (cpu < 0.05);
        const double ns = 1e9 * cpu / double(steps);
        if (round == 0 || ns < best) best = ns;
    }
    return best;
}

} // namespace

void BenchSubStepCost() {
    std::printf("\ncost of a sub-step by bodies (CPU ns), against the pacing's model\n");
    std::printf("%7s %-26s %12s %12s %12s %12s\n", "bodies", "kernel", "ns/sub-step", "model",
                "measured/model", "80 ms holds");
    for (int n : {1, 2, 3, 4, 5, 6, 10, 20, 30, 50, 100}) {
        const double ns = NsPerSubStep(n);
        const double units = SubStepWork(n);
        std::printf("%7d %-26s %12.1f %12.1f %12.2f %12.0f\n", n, KernelName(BestKernel(n)), ns,
                    units, ns / units, 80e6 / ns);
    }
}
