#pragma once

// The vector kernels are written for x86-64's AVX2 and AVX-512F units. On any other processor,
// or when the build turns them off (-DKINEMOR_VECTOR_KERNELS=OFF, which defines
// KINEMOR_NO_VECTOR_KERNELS), only the reference kernel exists, and every file that holds
// vector code compiles it only under KINEMOR_X86_KERNELS.
#if defined(__x86_64__) && !defined(KINEMOR_NO_VECTOR_KERNELS)
#define KINEMOR_X86_KERNELS 1
#else
#define KINEMOR_X86_KERNELS 0
#endif
