// A long random sweep of the exact kernels' division routine against the divider: numerators
// and divisors of random significands, signs and exponents, seven in eight inside the range
// the multiply-adds take, the rest across the whole exponent range with zeros, subnormals,
// infinities and NaNs, and now and then an all-ones or a zero significand.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Bench.h"
#include "core/motion/ExactDivision.h"

using namespace kinemor;

#if KINEMOR_X86_KERNELS
#include <immintrin.h>

namespace {

class Draw {
  public:
    explicit Draw(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // 0 to n - 1.
    int Below(int n) { return int(((Next() >> 32) * std::uint64_t(n)) >> 32); }

    // A numerator (inside: exponent -900 to 900) or a divisor (-100 to 100, and positive,
    // as the motion's are, seven times in eight).
    double Operand(int insideExponent, bool divisor) {
        const std::uint64_t bits = Next();
        std::uint64_t significand = bits & 0xFFFFFFFFFFFFFu;
        switch (Below(64)) {
        case 0:
            significand = 0xFFFFFFFFFFFFFu;
            break;
        case 1:
            significand = 0;
            break;
        case 2:
            significand = 0xFFFFFFFFFFFFEu;
            break;
        default:
            break;
        }
        const bool inside = Below(8) != 0;
        const int biased = inside ? 1023 + Below(2 * insideExponent + 1) - insideExponent
                                  : Below(2048); // 0: zero or subnormal, 2047: inf or NaN
        const bool negative = divisor && inside ? Below(8) == 0 : (bits >> 63) != 0;
        return std::bit_cast<double>((negative ? 0x8000000000000000u : 0) |
                                     (std::uint64_t(biased) << 52) | significand);
    }

  private:
    std::uint64_t state_;
};

struct Tally {
    long long Quotients = 0;
    long long Inside = 0; // computed by the multiply-adds alone
    long long Differences = 0;
};

bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b));
}

void Compare(Tally& t, const double* a, const double* b, const double* got, int lanes) {
    for (int l = 0; l < lanes; ++l) {
        const double want = a[l] / b[l];
        if (!Same(got[l], want) && ++t.Differences <= 5)
            std::printf("    DIFFERENCE: %.17g / %.17g = %.17g, routine %.17g\n", a[l], b[l], want,
                        got[l]);
    }
    t.Quotients += lanes;
}

__attribute__((target("avx512f"))) Tally Sweep8(long long quotients) {
    Tally t;
    Draw draw(0x9E3779B97F4A7C15u);
    alignas(64) double a0[8], a1[8], b[8], q0[8], q1[8];
    while (t.Quotients < quotients) {
        for (int l = 0; l < 8; ++l) {
            a0[l] = draw.Operand(900, false);
            a1[l] = draw.Operand(900, false);
            b[l] = draw.Operand(100, true);
        }
        const __m512d va0 = _mm512_load_pd(a0), va1 = _mm512_load_pd(a1), vb = _mm512_load_pd(b);
        __m512d q[2];
        exact_division::Divide<2>({va0, va1}, vb, q, 0xFF);
        _mm512_store_pd(q0, q[0]);
        _mm512_store_pd(q1, q[1]);
        const unsigned outside = exact_division::DivisorOf(vb).Outside;
        t.Inside += std::popcount(~(outside | exact_division::NumeratorOutside(va0)) & 0xFFu) +
                    std::popcount(~(outside | exact_division::NumeratorOutside(va1)) & 0xFFu);
        Compare(t, a0, b, q0, 8);
        Compare(t, a1, b, q1, 8);
    }
    return t;
}

__attribute__((target("avx2,fma"))) Tally Sweep4(long long quotients) {
    Tally t;
    Draw draw(0xD1B54A32D192ED03u);
    alignas(32) double a0[4], a1[4], b[4], q0[4], q1[4];
    while (t.Quotients < quotients) {
        for (int l = 0; l < 4; ++l) {
            a0[l] = draw.Operand(900, false);
            a1[l] = draw.Operand(900, false);
            b[l] = draw.Operand(100, true);
        }
        const __m256d va0 = _mm256_load_pd(a0), va1 = _mm256_load_pd(a1), vb = _mm256_load_pd(b);
        __m256d q[2];
        exact_division::Divide<2>({va0, va1}, vb, q, 0xF);
        _mm256_store_pd(q0, q[0]);
        _mm256_store_pd(q1, q[1]);
        const __m256i outside = exact_division::DivisorOf(vb).Outside;
        for (const __m256d a : {va0, va1}) {
            const __m256i out = _mm256_or_si256(outside, exact_division::NumeratorOutside(a));
            t.Inside += 4 - std::popcount(unsigned(_mm256_movemask_pd(_mm256_castsi256_pd(out))));
        }
        Compare(t, a0, b, q0, 4);
        Compare(t, a1, b, q1, 4);
    }
    return t;
}

void Report(const char* width, const Tally& t, double seconds) {
    std::printf("  %s: %lld quotients (%lld inside the multiply-add range), %lld differ from `/`"
                "  [%.0f s]\n",
                width, t.Quotients, t.Inside, t.Differences, seconds);
}

} // namespace
#endif

void BenchDivisionSweep(long long quotients) {
    std::printf("Division sweep: the exact kernels' routine against `/`, %lld quotients a width\n",
                quotients);
#if !KINEMOR_X86_KERNELS
    std::printf("  none: this build has no vector kernels\n");
#else
    if (__builtin_cpu_supports("avx512f")) {
        Stopwatch watch;
        const Tally t = Sweep8(quotients);
        Report("8 lanes", t, watch.Elapsed().Wall);
    }
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        Stopwatch watch;
        const Tally t = Sweep4(quotients);
        Report("4 lanes", t, watch.Elapsed().Wall);
    }
#endif
}
