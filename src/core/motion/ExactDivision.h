#pragma once

#include "core/motion/KernelArch.h"

// x86-64's vector units only: elsewhere the header is empty, and no kernel divides this way.
#if KINEMOR_X86_KERNELS

// GCC 12 warns inside its own AVX-512 intrinsics, whose "undefined" source operand
// it takes for an uninitialized variable.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <cstdint>
#include <immintrin.h>

namespace kinemor {

// Quotients a / b of four or eight lanes, each exactly the IEEE quotient in round-to-nearest,
// computed on the multiply-add units instead of the divider: on a processor whose divider
// finishes a lane in the time of many multiply-adds, they run past its bound. (Whether they
// do on the one at hand, the kernel choice finds by timing.) Several numerators share one
// divisor, and its reciprocal.
//
// The steps, with u = 2^-53 and every operation rounded to nearest (the processor's default,
// which the program never changes, nor does it flush subnormals to zero):
// 1. An estimate y0 of 1/b: rcp14 (relative error below 2^-14), or for four lanes the
//    single-precision rcp of b rounded to single (below 1.5 × 2^-12 + 2^-24 < 2^-11).
// 2. Newton steps e = 1 - b·y, y = y + y·e, each a fused multiply-add. From a relative
//    error E the step leaves at most E² + E·u before its own rounding: 2^-14, 2^-28,
//    2^-56 (three steps for rcp14); 2^-11, 2^-22, 2^-44, 2^-88 (four for rcp). After the
//    last but one, y is within one ulp of 1/b: half an ulp of rounding and 2^-56 at most.
// 3. The last Newton step is Markstein's reciprocal theorem: if y is within one ulp of
//    1/b and the significand of b is not all ones (1.11...1), then with e = RN(1 - b·y),
//    RN(y + y·e) = RN(1/b). So y is the reciprocal rounded to nearest, within half an ulp.
//    (For the all-ones significand 1/b lies just above a midpoint and the step can land
//    on it and round to even the wrong way; such a divisor takes the divider.)
// 4. Per numerator, q0 = RN(a·y), then one correction q1 = RN(q0 + y·RN(a - b·q0)), which
//    is RN(a/b). Scale b to [1, 2) and the quotient x = a/b to X·2^e, X in [1, 2), whose ulp
//    is 2^(e-52). Then |b·y - 1| <= b·2^-54, so |a·y - x| = |x|·|b·y - 1| <= X·b/4 ulp < 1 ulp.
//    - Where q0 is one of the two doubles around x, it is within one ulp of a/b, and
//      Markstein's quotient theorem (y within half an ulp of 1/b, q0 within one ulp of a/b)
//      makes the remainder a - b·q0 a double, exact in the fused multiply-add, and the
//      correction RN(a/b).
//    - Otherwise q0 is the next double beyond one of them, |q0 - x| < 1.5 ulp, and x lies
//      less than X·b/4 - 1/2 ulp from the double q0 passed: at least 1 - X·b/4 ulp from the
//      midpoint between the two around it, and at least 1/2 ulp from every other one. The
//      correction's exact value is x + (q0 - x)(1 - b·y) - y·e, e the remainder's rounding
//      error (at most 2^-53 of |b·(q0 - x)| < 3 ulp): less than 2^-51 ulp from x. So it rounds
//      to RN(x) unless 1 - X·b/4 < 2^-51, that is X·b > 4 - 2^-49, which needs a divisor's
//      significand above 2 - 2^-50: 1.11...1, which takes the divider, or 1.11...10 or
//      1.11...101. The division test goes through quotients just below a power of two over
//      those divisors; a second correction would change no bit.
// The theorems hold for operands in [1, 2); scaling a and b by powers of two changes
// nothing as long as no quantity leaves the normal range, which the ranges below ensure:
// divisors in [2^-100, 2^100] (then 1/b, the Newton products, and for four lanes b in
// single precision are normal), numerators 0 or of magnitude in [2^-900, 2^900] (then
// a/b lies within [2^-1001, 2^1001], and the remainders, near |a|·2^-53, are normal).
// A zero numerator over a positive divisor comes out as the zero of the right sign: the
// remainder is b·q - a = +0 and q - (+0)·y keeps the sign of q = RN(a·y).
//
// Every lane outside those conditions (a divisor that is zero, negative, subnormal, out of
// range, infinite, NaN or of all-ones significand; a numerator out of range, infinite or
// NaN) is computed by the divider. So every lane is the IEEE quotient on every input.
// Lanes the caller does not use (care bit clear) may hold anything.
//
// The fused multiply-adds are written out here, and only here: nothing else is contracted.

namespace exact_division {

inline constexpr std::int64_t DivisorLow = 0x39B0000000000000;    // 2^-100
inline constexpr std::int64_t DivisorHigh = 0x4630000000000000;   // 2^100
inline constexpr std::int64_t NumeratorLow = 0x07B0000000000000;  // 2^-900
inline constexpr std::int64_t NumeratorHigh = 0x7830000000000000; // 2^900
inline constexpr std::int64_t Significand = 0x000FFFFFFFFFFFFF;
inline constexpr std::int64_t Magnitude = 0x7FFFFFFFFFFFFFFF;

// ---- Eight lanes (AVX-512F, whose fused multiply-adds are part of it) ----

struct Divisor8 {
    __m512d B;
    __m512d Y;        // RN(1/b) in the lanes inside the range
    __mmask8 Outside; // lanes the divider must take
};

__attribute__((target("avx512f"))) inline Divisor8 DivisorOf(__m512d b) {
    const __m512i bits = _mm512_castpd_si512(b);
    const __m512i sig = _mm512_set1_epi64(Significand);
    // As unsigned integers, the positive doubles from 2^-100 to 2^100 are one interval.
    const __mmask8 range =
        _mm512_cmp_epu64_mask(_mm512_sub_epi64(bits, _mm512_set1_epi64(DivisorLow)),
                              _mm512_set1_epi64(DivisorHigh - DivisorLow), _MM_CMPINT_NLE);
    const __mmask8 allOnes = _mm512_cmpeq_epi64_mask(_mm512_and_si512(bits, sig), sig);
    const __m512d one = _mm512_set1_pd(1.0);
    __m512d y = _mm512_rcp14_pd(b);
#pragma GCC unroll 4
    for (int step = 0; step < 3; ++step)
        y = _mm512_fmadd_pd(y, _mm512_fnmadd_pd(b, y, one), y);
    return {b, y, static_cast<__mmask8>(range | allOnes)};
}

// Lanes whose numerator is neither zero nor of magnitude in [2^-900, 2^900].
__attribute__((target("avx512f"))) inline __mmask8 NumeratorOutside(__m512d a) {
    const __m512i mag = _mm512_and_si512(_mm512_castpd_si512(a), _mm512_set1_epi64(Magnitude));
    const __mmask8 range =
        _mm512_cmp_epu64_mask(_mm512_sub_epi64(mag, _mm512_set1_epi64(NumeratorLow)),
                              _mm512_set1_epi64(NumeratorHigh - NumeratorLow), _MM_CMPINT_NLE);
    return _mm512_mask_test_epi64_mask(range, mag, mag); // zero is inside
}

__attribute__((target("avx512f"))) inline __m512d Quotient(__m512d a, const Divisor8& d) {
    const __m512d q = _mm512_mul_pd(a, d.Y);
    return _mm512_fnmadd_pd(_mm512_fmsub_pd(d.B, q, a), d.Y, q);
}

// q[k] = a[k] / b, lane by lane, in the lanes of care.
template <int K>
__attribute__((target("avx512f"))) inline void Divide(const __m512d (&a)[K], __m512d b,
                                                      __m512d (&q)[K], __mmask8 care) {
    const Divisor8 d = DivisorOf(b);
    __mmask8 outside = d.Outside;
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        q[k] = Quotient(a[k], d);
        outside |= NumeratorOutside(a[k]);
    }
    outside &= care;
    if (outside != 0) [[unlikely]] {
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k)
            q[k] = _mm512_mask_div_pd(q[k], outside, a[k], b);
    }
}

// ---- Four lanes (AVX2 and FMA) ----

struct Divisor4 {
    __m256d B;
    __m256d Y;
    __m256i Outside; // all ones in the lanes the divider must take
};

__attribute__((target("avx2,fma"))) inline Divisor4 DivisorOf(__m256d b) {
    const __m256i bits = _mm256_castpd_si256(b);
    const __m256i sig = _mm256_set1_epi64x(Significand);
    // Signed: a negative divisor is below the low end.
    const __m256i range =
        _mm256_or_si256(_mm256_cmpgt_epi64(_mm256_set1_epi64x(DivisorLow), bits),
                        _mm256_cmpgt_epi64(bits, _mm256_set1_epi64x(DivisorHigh)));
    const __m256i allOnes = _mm256_cmpeq_epi64(_mm256_and_si256(bits, sig), sig);
    const __m256d one = _mm256_set1_pd(1.0);
    __m256d y = _mm256_cvtps_pd(_mm_rcp_ps(_mm256_cvtpd_ps(b)));
#pragma GCC unroll 4
    for (int step = 0; step < 4; ++step)
        y = _mm256_fmadd_pd(y, _mm256_fnmadd_pd(b, y, one), y);
    return {b, y, _mm256_or_si256(range, allOnes)};
}

__attribute__((target("avx2,fma"))) inline __m256i NumeratorOutside(__m256d a) {
    const __m256i mag = _mm256_and_si256(_mm256_castpd_si256(a), _mm256_set1_epi64x(Magnitude));
    const __m256i low =
        _mm256_andnot_si256(_mm256_cmpeq_epi64(mag, _mm256_setzero_si256()),
                            _mm256_cmpgt_epi64(_mm256_set1_epi64x(NumeratorLow), mag));
    return _mm256_or_si256(low, _mm256_cmpgt_epi64(mag, _mm256_set1_epi64x(NumeratorHigh)));
}

__attribute__((target("avx2,fma"))) inline __m256d Quotient(__m256d a, const Divisor4& d) {
    const __m256d q = _mm256_mul_pd(a, d.Y);
    return _mm256_fnmadd_pd(_mm256_fmsub_pd(d.B, q, a), d.Y, q);
}

// q[k] = a[k] / b, lane by lane, in the lanes whose care bit (of four) is set.
template <int K>
__attribute__((target("avx2,fma"))) inline void Divide(const __m256d (&a)[K], __m256d b,
                                                       __m256d (&q)[K], unsigned care) {
    const Divisor4 d = DivisorOf(b);
    __m256i outside = d.Outside;
#pragma GCC unroll 8
    for (int k = 0; k < K; ++k) {
        q[k] = Quotient(a[k], d);
        outside = _mm256_or_si256(outside, NumeratorOutside(a[k]));
    }
    const unsigned lanes =
        static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(outside))) & care;
    if (lanes != 0) [[unlikely]] {
        const __m256d take = _mm256_castsi256_pd(_mm256_cmpgt_epi64(
            _mm256_and_si256(_mm256_set1_epi64x(lanes), _mm256_setr_epi64x(1, 2, 4, 8)),
            _mm256_setzero_si256()));
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k)
            q[k] = _mm256_blendv_pd(q[k], _mm256_div_pd(a[k], b), take);
    }
}

} // namespace exact_division

} // namespace kinemor

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif // KINEMOR_X86_KERNELS
