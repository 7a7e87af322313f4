#include "support/CoreTest.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Tuning.h"
#include "core/motion/ExactDivision.h"
#include "support/DoubleBits.h"

using namespace kinemor;

// The division routine of the exact kernels against `/`, lane by lane, on the cases where
// a reciprocal iteration goes wrong if it goes wrong at all: each pair in every lane, among
// ordinary lanes and in all lanes at once, and with a second numerator beside it.

namespace {

using Pairs = std::vector<std::pair<double, double>>;
using Cases = Pairs (*)();

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Max = std::numeric_limits<double>::max();
constexpr double MinNormal = std::numeric_limits<double>::min();
constexpr double MinSub = std::numeric_limits<double>::denorm_min();

double AllOnes(int exponent) {
    return std::ldexp(2 - std::ldexp(1.0, -52), exponent);
}

// Every numerator with every divisor, and both signs of each.
Pairs Cross(const std::vector<double>& as, const std::vector<double>& bs) {
    Pairs pairs;
    for (double a : as)
        for (double b : bs)
            for (double sa : {1.0, -1.0})
                for (double sb : {1.0, -1.0})
                    pairs.push_back({sa * a, sb * b});
    return pairs;
}

// A value and its neighbours one and two ulps away on both sides.
std::vector<double> Around(double x) {
    const double down = std::nextafter(x, 0.0);
    const double up = std::nextafter(x, Inf);
    return {std::nextafter(down, 0.0), down, x, up, std::nextafter(up, Inf)};
}

std::vector<double> Join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Pairs PowersOfTwo() {
    std::vector<double> p;
    for (int e : {-1074, -1022, -900, -101, -100, -99, -1, 0, 1, 99, 100, 101, 900, 1023})
        p.push_back(std::ldexp(1.0, e));
    return Cross(p, p);
}

// The significand 1.11...1, where the reciprocal step may round the wrong way, and its
// neighbours 1.11...10 and 1.0...01.
Pairs AllOnesSignificands() {
    std::vector<double> v;
    for (int e : {-100, -3, 0, 1, 7, 99})
        v = Join(v, {AllOnes(e), std::nextafter(AllOnes(e), 0.0), std::ldexp(1.0, e + 1),
                     std::nextafter(std::ldexp(1.0, e), Inf)});
    return Cross(v, v);
}

// Quotients at the lower end of the normal range, across it and into the subnormals.
Pairs SubnormalEdge() {
    Pairs pairs;
    for (double b : {1.0, 3.0, AllOnes(0), 0.1, 7.25e5, std::ldexp(1.0, 100), std::ldexp(3.0, 60)})
        for (double q : Join(Join(Around(MinNormal), Around(std::ldexp(1.0, -1001))),
                             Join(Around(std::ldexp(1.0, -1050)), Around(MinSub))))
            for (double a : Around(q * b))
                pairs.push_back({a, b});
    return pairs;
}

// Quotients at the upper end of the range, up to overflow.
Pairs OverflowEdge() {
    Pairs pairs;
    for (double b : {1.0, 0.5, 0.1, std::ldexp(1.0, -100), std::ldexp(1.5, -100), 3.0})
        for (double a : Join(Around(Max), Join(Around(std::ldexp(1.0, 900)), Around(Max * b))))
            pairs.push_back({a, b});
    return pairs;
}

// Where the motion divides: distances about the cut-off, their squares and fourth powers.
Pairs CutOff() {
    const double s = PairCutOff;
    std::vector<double> divisors = Join(Around(s), Around(s * s));
    std::vector<double> numerators = Join(Around(std::sqrt(s)), Around(s));
    numerators = Join(numerators, {1e-3, 0.3, 6.67e-11 * 1e21 * 10, 6.67e-11 * 1e13, 8.99e9});
    return Cross(numerators, divisors);
}

// The range the multiply-adds take, at both ends, for numerators and divisors.
Pairs RangeEdges() {
    std::vector<double> divisors =
        Join(Around(std::ldexp(1.0, -100)), Around(std::ldexp(1.0, 100)));
    std::vector<double> numerators =
        Join(Around(std::ldexp(1.0, -900)), Around(std::ldexp(1.0, 900)));
    return Cross(Join(numerators, {1.0, AllOnes(0)}), Join(divisors, {1.0, AllOnes(0)}));
}

Pairs SignedZeros() {
    return Cross({0.0, 1.0, MinSub, Max}, {0.0, 1.0, 0.1, MinSub, Max});
}

Pairs Infinities() {
    return Cross({Inf, 0.0, 1.0, Max}, {Inf, 0.0, 1.0, MinSub});
}

// Quiet NaNs, one with a payload, over and under every kind of operand.
Pairs NotANumber() {
    const double payload = std::bit_cast<double>(0x7FF8000000000123u);
    Pairs pairs;
    for (auto [a, b] : Cross({NaN, payload, 1.0, 0.0, Inf}, {NaN, payload, 1.0, 0.0, Inf}))
        if (std::isnan(a) || std::isnan(b)) pairs.push_back({a, b});
    return pairs;
}

Pairs Subnormals() {
    return Cross({MinSub, 3 * MinSub, std::nextafter(MinNormal, 0.0), 1.0, 1e-300},
                 {MinSub, 7 * MinSub, std::nextafter(MinNormal, 0.0), 1e-300, 1e300});
}

// Random significands and exponents inside the range, numerators across theirs.
Pairs Random() {
    std::uint64_t state = 0x2545F4914F6CDD1Du;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    Pairs pairs;
    for (int k = 0; k < 20000; ++k) {
        const std::uint64_t m1 = next() & 0xFFFFFFFFFFFFFu;
        const std::uint64_t m2 = next() & 0xFFFFFFFFFFFFFu;
        const int ea = int(next() % 1801) - 900;
        const int eb = int(next() % 201) - 100;
        const double a = std::ldexp(std::bit_cast<double>(0x3FF0000000000000u | m1), ea);
        const double b = std::ldexp(std::bit_cast<double>(0x3FF0000000000000u | m2), eb);
        pairs.push_back({(k & 1) ? -a : a, b});
    }
    return pairs;
}

// Where the quotient's one correction comes nearest to going wrong: the first product of the
// numerator and the reciprocal lies more than one ulp from the quotient, and the quotient near
// a midpoint, only when the significands of the divisor and of the quotient are both near 2.
// Divisors 1.11...1 (the divider's) to six ulps below 2, quotients up to 300 ulps below a
// power of two.
Pairs NearlyTwo() {
    Pairs pairs;
    for (int e : {-60, -3, 0, 41})
        for (int k = 1; k <= 6; ++k) {
            const double b = std::ldexp(2 - k * std::ldexp(1.0, -52), e);
            for (int j = 1; j <= 300; ++j) {
                const double below = j * std::ldexp(1.0, -52);
                pairs.push_back({std::ldexp(4 - 2 * below, e + 7), b});
                pairs.push_back({-std::ldexp(2 - below, e - 5), b});
            }
        }
    return pairs;
}

// Quotients a hair's breadth from a midpoint between two doubles, on either side of it, with
// divisors of every significand: where a quotient whose last rounding is off by the least amount
// rounds the wrong way. a = A 2^ea and b = B 2^eb with A, B of 53 bits, B odd, and
// A 2^54 = Q B ± R for an odd Q of 54 bits and a small odd R, so that a / b lies R / (B 2^54) of
// Q / 2^54 (times 2^(ea - eb)), itself a midpoint, above or below it: within 2^-100 of an ulp of
// the quotient. Q is found from R through the inverse of B modulo 2^54.
Pairs NearMidpoints() {
    __extension__ typedef unsigned __int128 Wide;
    std::uint64_t state = 0x243F6A8885A308D3u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    constexpr std::uint64_t Low54 = (std::uint64_t(1) << 54) - 1;
    constexpr std::uint64_t Bit52 = std::uint64_t(1) << 52;
    Pairs pairs;
    while (pairs.size() < 6000) {
        const std::uint64_t b = Bit52 | (next() & (Bit52 - 1)) | 1;
        std::uint64_t inverse = b; // b × inverse = 1 modulo 2^64 after the Newton steps
        for (int k = 0; k < 6; ++k)
            inverse *= 2 - b * inverse;
        const std::uint64_t r = 2 * (next() % 32) + 1;
        const bool above = (next() & 1) != 0;
        const std::uint64_t q = ((above ? 0 - r : r) * inverse) & Low54;
        if (q < 2 * Bit52) continue; // 54 bits; odd, since r is
        const Wide qb = Wide(q) * b;
        const std::uint64_t a = std::uint64_t((above ? qb + r : qb - r) >> 54);
        if (a < Bit52 || a >= 2 * Bit52) continue;
        const int ea = int(next() % 1701) - 900 - 52;
        const int eb = int(next() % 197) - 98 - 52;
        pairs.push_back(
            {std::ldexp(double(a), ea) * ((next() & 1) ? -1 : 1), std::ldexp(double(b), eb)});
    }
    return pairs;
}

#if KINEMOR_X86_KERNELS
constexpr double Plain = 1.0 / 3.0; // the other lanes: an ordinary quotient

template <int Lanes> struct Width;

template <> struct Width<8> {
    static bool Available() { return __builtin_cpu_supports("avx512f") != 0; }
    __attribute__((target("avx512f"))) static void Run(const double* a0, const double* a1,
                                                       const double* b, double* q0, double* q1) {
        __m512d q[2];
        exact_division::Divide<2>({_mm512_loadu_pd(a0), _mm512_loadu_pd(a1)}, _mm512_loadu_pd(b), q,
                                  0xFF);
        _mm512_storeu_pd(q0, q[0]);
        _mm512_storeu_pd(q1, q[1]);
    }
};

template <> struct Width<4> {
    static bool Available() {
        return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
    }
    __attribute__((target("avx2,fma"))) static void Run(const double* a0, const double* a1,
                                                        const double* b, double* q0, double* q1) {
        __m256d q[2];
        exact_division::Divide<2>({_mm256_loadu_pd(a0), _mm256_loadu_pd(a1)}, _mm256_loadu_pd(b), q,
                                  0xF);
        _mm256_storeu_pd(q0, q[0]);
        _mm256_storeu_pd(q1, q[1]);
    }
};

// Bit for bit; a NaN quotient may be any NaN.
bool Same(double a, double b) {
    return Bits(a) == Bits(b) || (std::isnan(a) && std::isnan(b));
}

// Each pair in each lane (the others plain, the second numerator plain), then in all lanes
// at once (the second numerator plain). Returns the number of differences, printing the
// first few.
template <int Lanes> int Differences(const Pairs& pairs) {
    int differences = 0;
    const auto check = [&differences](double a, double b, double got) {
        const double want = a / b;
        if (Same(got, want)) return;
        if (++differences <= 5)
            std::printf("  %d lanes: %.17g / %.17g: %.17g (%016llx), `/` %.17g (%016llx)\n", Lanes,
                        a, b, got, static_cast<unsigned long long>(Bits(got)), want,
                        static_cast<unsigned long long>(Bits(want)));
    };
    for (const auto& [a, b] : pairs) {
        for (int lane = -1; lane < Lanes; ++lane) {
            double as[Lanes], plain[Lanes], bs[Lanes], q0[Lanes], q1[Lanes];
            for (int l = 0; l < Lanes; ++l) {
                const bool here = lane < 0 || l == lane;
                as[l] = here ? a : Plain;
                bs[l] = here ? b : 3.0;
                plain[l] = Plain;
            }
            Width<Lanes>::Run(as, plain, bs, q0, q1);
            for (int l = 0; l < Lanes; ++l) {
                check(as[l], bs[l], q0[l]);
                check(plain[l], bs[l], q1[l]);
            }
            // The pair as the second numerator, beside a plain first one.
            Width<Lanes>::Run(plain, as, bs, q1, q0);
            for (int l = 0; l < Lanes; ++l) {
                check(as[l], bs[l], q0[l]);
                check(plain[l], bs[l], q1[l]);
            }
        }
    }
    return differences;
}
#endif

} // namespace

class ExactDivisionTest {
  public:
    void matchesTheDivider_data() {
        AddColumn<Cases>("cases");
        NewRow("powers of two") << Cases(PowersOfTwo);
        NewRow("all-ones significands") << Cases(AllOnesSignificands);
        NewRow("quotients at the subnormal edge") << Cases(SubnormalEdge);
        NewRow("quotients at the overflow edge") << Cases(OverflowEdge);
        NewRow("about the cut-off") << Cases(CutOff);
        NewRow("edges of the multiply-add range") << Cases(RangeEdges);
        NewRow("signed zeros") << Cases(SignedZeros);
        NewRow("infinities") << Cases(Infinities);
        NewRow("NaN") << Cases(NotANumber);
        NewRow("subnormal operands") << Cases(Subnormals);
        NewRow("random, inside the range") << Cases(Random);
        NewRow("divisors and quotients just below a power of two") << Cases(NearlyTwo);
        NewRow("quotients next to a midpoint") << Cases(NearMidpoints);
    }
    void matchesTheDivider() {
        FETCH(Cases, cases);
        const Pairs pairs = cases();
        VERIFY(!pairs.empty());
#if KINEMOR_X86_KERNELS
        if (!Width<4>::Available() && !Width<8>::Available())
            SKIP("this processor has neither FMA nor AVX-512F");
        if (Width<4>::Available()) COMPARE(Differences<4>(pairs), 0);
        if (Width<8>::Available()) COMPARE(Differences<8>(pairs), 0);
#else
        SKIP("this build has no vector kernels, and none divides this way");
#endif
    }
};

CORE_TEST_MAIN(ExactDivisionTest, DATA_TEST(matchesTheDivider))
