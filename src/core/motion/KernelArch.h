#pragma once

// The four- and eight-lane vector kernels are written for x86-64's AVX2 and AVX-512F units, and
// every file that holds them compiles them only under KINEMOR_X86_KERNELS. When the build turns
// the vector kernels off (-DKINEMOR_VECTOR_KERNELS=OFF, which defines KINEMOR_NO_VECTOR_KERNELS),
// or on a processor that is neither x86-64 nor arm64, only the reference kernel exists.
#if defined(__x86_64__) && !defined(KINEMOR_NO_VECTOR_KERNELS)
#define KINEMOR_X86_KERNELS 1
#else
#define KINEMOR_X86_KERNELS 0
#endif

// The two-lane kernels are written in the portable vector type (Lanes.h) for the two-lane units
// every x86-64 (SSE2) and every arm64 (NEON) processor has, and built on both unless the build
// turns the vector kernels off.
#if (defined(__x86_64__) || defined(__aarch64__)) && !defined(KINEMOR_NO_VECTOR_KERNELS)
#define KINEMOR_PAIR_KERNELS 1
#else
#define KINEMOR_PAIR_KERNELS 0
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
