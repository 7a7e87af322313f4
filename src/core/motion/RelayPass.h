#pragma once

// The relay passes: the sub-step of every body laid out along the one chain of dependences the
// reference's order imposes, and everything else put beside it.
//
// In Move, body i's force sum adds its terms in the order of j, with the bodies before it
// already moved. So the sum of body i needs, in this order: its terms with bodies 1 to i-2
// (known once those have moved), its term with body i-1 (known only once that body has moved,
// the moment before), then its terms with the bodies after it, which have not moved yet and
// so are known from the start of the sub-step. Only the second and the third part lie on the
// chain that runs from one body's advance to the next one's; the relay keeps the first part
// off it:
// - When body m has moved, its terms with every body r from m + 2 on are computed in one
//   vector pass, one lane per receiving body r, each going straight into r's running sum of
//   the terms with moved bodies (a column per component): a lane's sum is one body's, so the
//   additions are across the lanes and nothing waits for another pair.
// - The term with the body that moved just before is computed from registers, with the
//   divider, whose latency is the shortest way to a quotient.
// - The terms with the bodies not yet moved are computed just in time from their columns,
//   whatever the chain is doing, and added one pair after another. The block of those bodies
//   that is not whole comes first, its pairs in the last lanes, so that the additions enter
//   it at the first pair that counts and none is spent on a lane that does not.
// - A pair that is skipped (inside the cut-off) adds +0: a sum starts at +0 and is never -0
//   (in round-to-nearest a sum is -0 only when both addends are), and S + (+0) is S bit for
//   bit for every other S, so no pair needs to be moved out of its lane.
// - The pass of the body that moved before is written after the additions of the body that
//   moves next: its divisions then take the divider while the chain of additions runs, and
//   none is left waiting in front of the next advance's.
// Each lane still does the same IEEE operations, in the same order, as Move does for its pair,
// and every sum adds its terms in the order of j; the advance is BodyAdvance's.
//
// The pass is written once for every vector width (2, 4 and 8 lanes) over the portable vector
// type (Lanes.h). The file that includes this header selects the instruction set for all that
// follows it (KernelArch.h), and instantiates the pass with its width and its way of taking
// quotients: everything here has internal linkage, so that each instruction set keeps its own
// copy.

#include <type_traits>
#include <utility>

#include "core/model/BodyRecord.h"
#include "core/model/Environment.h"
#include "core/model/Tuning.h"
#include "core/motion/BodyAdvance.h"
#include "core/motion/Lanes.h"
#include "core/motion/RelayColumns.h"
#include "core/motion/SceneColumns.h"

// Vectors wider than the processor's registers stay inside this file's functions, which have
// internal linkage (as Lanes.h's do).
#if defined(__GNUC__) // and Clang
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace kinemor {

namespace {

// Quotients by the divider: each lane the IEEE quotient.
struct DividerQuotients {
    template <int L, int K>
    __attribute__((always_inline)) static void Divide(const LaneValues<L> (&a)[K], LaneValues<L> b,
                                                      LaneValues<L> (&q)[K], LaneMask<L>) {
        for (int k = 0; k < K; ++k)
            q[k] = a[k] / b;
    }
};

// The relay pass of L lanes, its quotients from Quotients::Divide<L, K>(numerators, divisor,
// quotients, lanes that count): the divider's, or another way to the same bits.
template <int L, typename Quotients> struct LaneRelay {
    using V = LaneValues<L>;
    using Mask = LaneMask<L>;
    // One body's (X, Y, Z, 0): its place, its velocity, its force sum, a lane a component; as two
    // halves on two-lane units (Lanes.h).
    using V4 = std::conditional_t<L == 2, Halves, LaneValues<4>>;
    using Columns = RelayColumnsOf<L>;
    static constexpr int F = Columns::Front;

    // The pair terms of one block, lane by lane: attraction (G) and Coulomb (E) per component.
    struct BlockTerms {
        V GX, GY, GZ, EX, EY, EZ;
    };

    // The lanes of the block at column j0 whose column lies in [lo, hi). On two lanes the columns
    // are compared as doubles, which hold them exactly: two-lane units (SSE2) have no comparison
    // of 64-bit integers; the wider ones compare them as integers, which measured 1 % to 2.5 %
    // faster.
    __attribute__((always_inline)) static Mask Between(int j0, int lo, int hi) {
        if constexpr (L > 2) {
            Mask column;
            for (int l = 0; l < L; ++l)
                column[l] = l;
            column = column + (long long)j0;
            return (column >= (long long)lo) & (column < (long long)hi);
        } else {
            V lane;
            for (int l = 0; l < L; ++l)
                lane[l] = l;
            lane = lane + double(j0);
            return (lane >= double(lo)) & (lane < double(hi));
        }
    }

    // The terms of lanes with the other bodies (dx, dy, dz: other minus this body) for one
    // receiving body; lanes outside valid and inside the cut-off hold +0.
    template <bool WithCoulomb>
    __attribute__((always_inline)) static BlockTerms Terms(V dx, V dy, V dz, V gm, V kq,
                                                           Mask valid) {
        const V s = dx * dx + dy * dy + dz * dz;
        // Ordered: a NaN distance is not below the cut-off, as in the reference.
        const Mask care = ~(s < PairCutOff) & valid;
        const V q = s * s;
        V u[3];
        Quotients::template Divide<L, 3>({dx, dy, dz}, q, u, care);
        BlockTerms t;
        if constexpr (WithCoulomb) {
            // Both numerators over s at once, so that they may share the reciprocal of s.
            V over[2];
            Quotients::template Divide<L, 2>({gm, kq}, s, over, care);
            // -(K × Qj × Qi / s): the negation flips the sign bit, as the scalar one does.
            const V fc = -over[1];
            t.EX = Keep<L>(care, fc * u[0]);
            t.EY = Keep<L>(care, fc * u[1]);
            t.EZ = Keep<L>(care, fc * u[2]);
            t.GX = Keep<L>(care, over[0] * u[0]);
            t.GY = Keep<L>(care, over[0] * u[1]);
            t.GZ = Keep<L>(care, over[0] * u[2]);
        } else {
            V over[1];
            Quotients::template Divide<L, 1>({gm}, s, over, care);
            t.GX = Keep<L>(care, over[0] * u[0]);
            t.GY = Keep<L>(care, over[0] * u[1]);
            t.GZ = Keep<L>(care, over[0] * u[2]);
            t.EX = t.EY = t.EZ = t.GX;
        }
        return t;
    }

    // The terms of the body that moved (at x, y, z, with Gconst × Mass gm and K × Charge kq) with
    // the bodies of the block of receivers at column r0 whose lanes are valid, added to their
    // running sums. Begins: the sums start here, at +0, instead of going on from the columns.
    template <bool WithCoulomb, bool Begins>
    __attribute__((always_inline)) static void Hand(Columns& c, int r0, Mask valid, V x, V y, V z,
                                                    V gm, V kq) {
        const int k = F + r0;
        const V dx = x - LoadLanes<L>(c.X[c.Now] + k);
        const V dy = y - LoadLanes<L>(c.Y[c.Now] + k);
        const V dz = z - LoadLanes<L>(c.Z[c.Now] + k);
        const V kqr = WithCoulomb ? kq * LoadLanes<L>(c.Q + k) : gm;
        const BlockTerms t = Terms<WithCoulomb>(dx, dy, dz, gm * LoadLanes<L>(c.M + k), kqr, valid);
        V sx = (Begins ? V{} : LoadLanes<L>(c.SX + k)) + t.GX;
        V sy = (Begins ? V{} : LoadLanes<L>(c.SY + k)) + t.GY;
        V sz = (Begins ? V{} : LoadLanes<L>(c.SZ + k)) + t.GZ;
        if constexpr (WithCoulomb) {
            sx = sx + t.EX;
            sy = sy + t.EY;
            sz = sz + t.EZ;
        }
        StoreLanes<L>(c.SX + k, sx);
        StoreLanes<L>(c.SY + k, sy);
        StoreLanes<L>(c.SZ + k, sz);
    }

    // The first column of the block that holds body b among blocks of L that end at the last
    // body, n - 1: the blocks every pass of a scene of n bodies uses, so that no block of
    // receivers reaches past the last body (one may begin before body 0, in the columns' front
    // room).
    __attribute__((always_inline)) static int BlockOf(int b, int n) {
        return b - ((b - n) % L + L) % L;
    }

    // Lane l of the block at column j0, read as the block that was written: a single value
    // cannot be read from a pending block store before it has left the processor.
    __attribute__((always_inline)) static double FromBlock(const double* column, int j0, int l) {
        const V block = LoadLanes<L>(column + F + j0);
#if defined(__clang__)
        return block[l];
#else
        return __builtin_shuffle(block, Mask{} + (long long)l)[0];
#endif
    }

    // (SX, SY, SZ, 0) of body b: the sum so far of its terms with the bodies that moved.
    __attribute__((always_inline)) static V4 SumOf(const Columns& c, int b, int n) {
        const int j0 = BlockOf(b, n);
        return V4{FromBlock(c.SX, j0, b - j0), FromBlock(c.SY, j0, b - j0),
                  FromBlock(c.SZ, j0, b - j0), 0};
    }

    // v where keep holds, +0 elsewhere, without a branch.
    __attribute__((always_inline)) static V4 KeepIf(bool keep, V4 v) {
        if constexpr (L == 2) {
            const LaneMask<2> m = LaneMask<2>{} + (keep ? -1LL : 0LL);
            return V4{Keep<2>(m, v.Lo), Keep<2>(m, v.Hi)};
        } else {
            return Keep<4>(LaneMask<4>{} + (keep ? -1LL : 0LL), v);
        }
    }

    static V4 Packed(const Vec3& v) {
        return V4{v.X, v.Y, v.Z, 0};
    }
    static void Unpack(Vec3& v, V4 p) {
        v.X = p[0];
        v.Y = p[1];
        v.Z = p[2];
    }

    // AdvanceMassiveBody on (X, Y, Z, 0) all at once, BodyAdvance's motion a lane a component,
    // so that its three quotients take the divider once. Returns the new place.
    __attribute__((always_inline)) static V4 Advance(TObj& body, V4 f, double subDt,
                                                     const TNature& nature) {
        const double mi = body.Mass;
        // fz - mi × g; X and Y lose +0, which changes no bit.
        f = f - V4{0, 0, mi * nature.g, 0};
        const V4 a = f / mi;
        V4 v = Packed(body.V);
        V4 p = Packed(body.Pos);
        AdvanceMotion(v, p, a, subDt);
        Unpack(body.NewV, v);
        Unpack(body.V, v);
        Unpack(body.Pos, p);
        return p;
    }

    // Lane i of the result: a's lane i + Odd where i is even, b's lane i - 1 + Odd where it is
    // odd: the pairs (a, b) of the even (Odd 0) or odd (Odd 1) lanes, side by side.
    template <int Odd, int... i>
    __attribute__((always_inline)) static V Interleave(V a, V b, std::integer_sequence<int, i...>) {
        return __builtin_shufflevector(a, b, (i % 2 == 0 ? i + Odd : L + i - 1 + Odd)...);
    }
    // The pair of lane l as (a, b, c, 0), from the interleaved (a, b) and (c, 0) of its parity.
    template <int l> __attribute__((always_inline)) static V4 PairOf(V ab, V c0) {
        constexpr int k = l - l % 2;
        return __builtin_shufflevector(ab, c0, k, k + 1, L + k, L + k + 1);
    }
    // Terms of L pairs, one per lane of a, b, c, turned into L vectors (a, b, c, 0), one per
    // pair, so that a single vector addition adds one pair's term to all three components.
    struct Pairs {
        V AB[2], C0[2]; // by the parity of the lane
    };
    __attribute__((always_inline)) static Pairs ByPair(V a, V b, V c) {
        constexpr auto lanes = std::make_integer_sequence<int, L>{};
        const V zero{};
        return {{Interleave<0>(a, b, lanes), Interleave<1>(a, b, lanes)},
                {Interleave<0>(c, zero, lanes), Interleave<1>(c, zero, lanes)}};
    }

    // The sum f after the pairs of the lanes from first on, in their order: the attraction term,
    // then the Coulomb term, of each, every one as (X, Y, Z, 0).
    template <bool WithCoulomb, bool Whole, int... l>
    __attribute__((always_inline)) static V4 Chain(V4 f, const BlockTerms& t, int first,
                                                   std::integer_sequence<int, l...>) {
        if constexpr (L == 2) {
            // Two lanes: (X, Y, Z, 0) is two registers of the pass's own width, and a pair's term
            // two shuffles of its lanes into them.
            const auto add = [&](auto lane) {
                constexpr int k = decltype(lane)::value;
                if (!Whole && k < first) return;
                const V zero{};
                f = f + V4{__builtin_shufflevector(t.GX, t.GY, k, 2 + k),
                           __builtin_shufflevector(t.GZ, zero, k, 2)};
                if constexpr (WithCoulomb)
                    f = f + V4{__builtin_shufflevector(t.EX, t.EY, k, 2 + k),
                               __builtin_shufflevector(t.EZ, zero, k, 2)};
            };
            (add(std::integral_constant<int, l>{}), ...);
            return f;
        } else {
            const Pairs g = ByPair(t.GX, t.GY, t.GZ);
            const Pairs e = WithCoulomb ? ByPair(t.EX, t.EY, t.EZ) : g;
            const auto add = [&](auto lane) {
                constexpr int k = decltype(lane)::value;
                if (!Whole && k < first) return;
                f = f + PairOf<k>(g.AB[k % 2], g.C0[k % 2]);
                if constexpr (WithCoulomb) f = f + PairOf<k>(e.AB[k % 2], e.C0[k % 2]);
            };
            (add(std::integral_constant<int, l>{}), ...);
            return f;
        }
    }

    static void Fill(Columns& c, const TObj* objs, int n, const TNature& nature) {
        FillRelayColumns(c, objs, n, nature);
    }

    // One pass over all bodies: one sub-step each, in place. A function of its own: inlined
    // into RunPasses beside the other pass, its chain's operands went to the stack (3 % slower at
    // 20 bodies on four lanes, 7 % to 10 % on two).
    template <bool WithCoulomb>
    __attribute__((noinline)) static void Pass(TObj* objs, int n, const TNature& nature, Columns& c,
                                               double subDt) {
        const double* x0 = c.X[c.Now];
        const double* y0 = c.Y[c.Now];
        const double* z0 = c.Z[c.Now];
        double* x1 = c.X[1 - c.Now];
        double* y1 = c.Y[1 - c.Now];
        double* z1 = c.Z[1 - c.Now];
        // The body that moved last: its new place (X, Y, Z, 0), its factors.
        V4 p{};
        double pgm = 0, pkq = 0;
        for (int b = 0; b < n; ++b) {
            TObj& body = objs[b + 1];
            const V4 pb = Packed(body.Pos);
            const double mb = body.Mass, qb = body.Charge;
            // (fx, fy, fz, unused): the sum so far of the terms with moved bodies.
            // Body 0's pass begins the sums of bodies 2 on, and bodies 0 and 1 have none.
            V4 f = b >= 2 ? SumOf(c, b, n) : V4{};
            if (b > 0) {
                const V4 d = p - pb;
                const double dx = d[0], dy = d[1], dz = d[2];
                const double s = dx * dx + dy * dy + dz * dz;
                const bool keep = !(s < PairCutOff);
                const V4 u = d / (s * s);
                const double fg = pgm * mb / s;
                f = f + KeepIf(keep, fg * u);
                if constexpr (WithCoulomb) {
                    const double fc = -(pkq * qb / s);
                    f = f + KeepIf(keep, fc * u);
                }
            }
            // The terms with the bodies not yet moved, b + 1 to n - 1, in blocks that end at
            // the last body: the first one may be partial, the others are whole.
            const int count = n - 1 - b;
            if (count > 0) {
                const V xv = Splat<L>(pb[0]), yv = Splat<L>(pb[1]), zv = Splat<L>(pb[2]);
                const V mv = Splat<L>(mb), qv = Splat<L>(qb);
                const auto block = [&](int j0, int first, auto whole) {
                    const int k = F + j0;
                    const V dx = LoadLanes<L>(x0 + k) - xv;
                    const V dy = LoadLanes<L>(y0 + k) - yv;
                    const V dz = LoadLanes<L>(z0 + k) - zv;
                    const V kq = WithCoulomb ? LoadLanes<L>(c.KQ + k) * qv : dx;
                    const BlockTerms t = Terms<WithCoulomb>(dx, dy, dz, LoadLanes<L>(c.GM + k) * mv,
                                                            kq, Between(0, first, L));
                    f = Chain<WithCoulomb, whole()>(f, t, first,
                                                    std::make_integer_sequence<int, L>{});
                };
                int j0 = BlockOf(b + 1, n);
                block(j0, b + 1 - j0 > 0 ? b + 1 - j0 : 0, std::false_type{});
                for (j0 += L; j0 < n; j0 += L)
                    block(j0, 0, std::true_type{});
            }
            // The receivers of the body that moved before this one: from b + 1 on.
            if (b > 0 && b + 1 < n) {
                const V x = Splat<L>(p[0]), y = Splat<L>(p[1]), z = Splat<L>(p[2]);
                const V gm = Splat<L>(pgm), kq = Splat<L>(pkq);
                // The blocks end at the last body, so only the first holds lanes to leave out.
                const auto hand = [&](auto begins) {
                    int r0 = BlockOf(b + 1, n);
                    Hand<WithCoulomb, begins()>(c, r0, Between(r0, b + 1, n), x, y, z, gm, kq);
                    const Mask every = Mask{} - 1;
                    for (r0 += L; r0 < n; r0 += L)
                        Hand<WithCoulomb, begins()>(c, r0, every, x, y, z, gm, kq);
                };
                if (b == 1)
                    hand(std::true_type{});
                else
                    hand(std::false_type{});
            }

            body.NewV = body.V;
            if (mb != 0) [[likely]] {
                p = Advance(body, f, subDt, nature);
            } else {
                AdvanceBody(objs, n, b + 1, f[0], f[1], f[2], subDt, nature);
                p = Packed(body.Pos);
            }
            pgm = c.GM[F + b];
            pkq = c.KQ[F + b];
            // Read again in the next sub-step.
            x1[F + b] = p[0];
            y1[F + b] = p[1];
            z1[F + b] = p[2];
        }
        c.Now = 1 - c.Now;
    }
};

// The passes of the relay on L lanes, with the Quotients' way of dividing.
template <int L, typename Quotients>
void LaneRelayPasses(TObj* objs, int n, const TNature& nature, double subDt, int steps) {
    RunPasses<RelayColumnsOf<L>, LaneRelay<L, Quotients>>(objs, n, nature, subDt, steps);
}

} // namespace

} // namespace kinemor

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
