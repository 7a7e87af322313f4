#pragma once

#include "support/CoreTest.h"

#include "core/motion/KernelArch.h"
#include "core/motion/StepKernel.h"

using namespace kinemor;

// Why a kernel that AllKernels lists does not run here, for the line a test's SKIP prints: a
// build without the vector kernels (another processor, or -DKINEMOR_VECTOR_KERNELS=OFF) lacks
// them all; an x86-64 or arm64 build lacks those whose instructions the processor does not have.
inline const char* WhyKernelMissing() {
    return KINEMOR_PAIR_KERNELS ? "not on this processor" : "not in this build (no vector kernels)";
}

// Whether this build compiles any vector kernel at all (the two-lane one on x86-64 and arm64).
inline constexpr bool VectorKernelsBuilt = KINEMOR_PAIR_KERNELS != 0;

// A table of one column, "kernel" (a StepKernel as int): a row for each vector kernel, named as
// KernelName names it.
inline void VectorKernelRows() {
    AddColumn<int>("kernel");
    for (StepKernel kernel : AllKernels)
        if (kernel != StepKernel::Reference) NewRow(KernelName(kernel)) << int(kernel);
}
