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

// How a kernel's file selects its instruction set, the one way every kernel file does:
// KINEMOR_TARGET(set) after the file's includes, KINEMOR_TARGET_END at its end. Everything
// between is compiled for the set (one of InstructionSet's names, StepKernel.h); what the headers
// included before it define keeps the instruction set of the whole program.
#define KINEMOR_TARGET(set) KINEMOR_TARGET_##set
#if defined(__clang__)
#define KINEMOR_TARGET_PUSH(isa)                                                                   \
    _Pragma(KINEMOR_TARGET_TEXT(                                                                   \
        clang attribute push(__attribute__((target(isa))), apply_to = function)))
#define KINEMOR_TARGET_END _Pragma("clang attribute pop")
#else
#define KINEMOR_TARGET_PUSH(isa)                                                                   \
    _Pragma("GCC push_options") _Pragma(KINEMOR_TARGET_TEXT(GCC target(isa)))
#define KINEMOR_TARGET_END _Pragma("GCC pop_options")
#endif
#define KINEMOR_TARGET_TEXT(...) #__VA_ARGS__
#define KINEMOR_TARGET_Avx2 KINEMOR_TARGET_PUSH("avx2")
#define KINEMOR_TARGET_Avx2Fma KINEMOR_TARGET_PUSH("avx2,fma")
#define KINEMOR_TARGET_Avx512F KINEMOR_TARGET_PUSH("avx512f")
