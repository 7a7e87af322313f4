#pragma once

#include <ctime>

namespace kinemor {

// Seconds of processor time this thread has used. The machine is shared, so timing a piece of
// work by it leaves out the time other processes had the core.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

} // namespace kinemor
