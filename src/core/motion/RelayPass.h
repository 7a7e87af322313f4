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
// The file that includes this header selects the instruction set for all that follows it;
// Ops is that file's vector width (see RelayKernel.cpp and RelayWideKernel.cpp).

#include "core/motion/KernelArch.h"

#if KINEMOR_X86_KERNELS

#include "core/model/BodyRecord.h"
#include "core/model/Environment.h"
#include "core/model/Tuning.h"
#include "core/motion/BodyAdvance.h"

#include <immintrin.h>
#include <type_traits>

// The relay's columns for Lanes lanes, body j (from 0) at index Front + j: the positions at
// the start of the sub-step, the per-body factors of the pair terms that stay the same for the
// whole tick, and the running sums of the terms with moved bodies. The room in front holds a
// first block of pairs that starts before body 0, the room after the last block one that
// reads past it; both hold zeros.
template <int Lanes> struct RelayColumnsOf {
    static constexpr int Front = Lanes;
    static constexpr int Count = Front + (MaxBodies + Lanes - 1) / Lanes * Lanes + Lanes;
    // Two sets of positions: a pass reads those the sub-step began with and writes each moved
    // body into the other set, for the next pass. A moved position written into the columns
    // the pass reads would hold up every block load that covers it until the write left the
    // processor: a block cannot be read from a pending one-value store.
    alignas(64) double X[2][Count];
    alignas(64) double Y[2][Count];
    alignas(64) double Z[2][Count];
    int Now = 0;                  // the set the next pass reads
    alignas(64) double GM[Count]; // Gconst × Mass: the reference's first product
    alignas(64) double KQ[Count]; // K × Charge
    alignas(64) double M[Count];  // Mass, as the body that receives the term
    alignas(64) double Q[Count];  // Charge, as the body that receives the term
    alignas(64) double SX[Count];
    alignas(64) double SY[Count];
    alignas(64) double SZ[Count];
};

template <int Lanes>
void FillRelayColumns(RelayColumnsOf<Lanes>& c, const TObj* objs, int n, const TNature& nature) {
    constexpr int F = RelayColumnsOf<Lanes>::Front;
    for (int k = 0; k < RelayColumnsOf<Lanes>::Count; ++k) {
        const int j = k - F;
        if (j >= 0 && j < n) {
            const TObj& body = objs[j + 1];
            c.X[0][k] = c.X[1][k] = body.Pos.X;
            c.Y[0][k] = c.Y[1][k] = body.Pos.Y;
            c.Z[0][k] = c.Z[1][k] = body.Pos.Z;
            c.GM[k] = nature.Gconst * body.Mass;
            c.KQ[k] = nature.K * body.Charge;
            c.M[k] = body.Mass;
            c.Q[k] = body.Charge;
        } else {
            c.X[0][k] = c.Y[0][k] = c.Z[0][k] = c.X[1][k] = c.Y[1][k] = c.Z[1][k] = 0;
            c.GM[k] = c.KQ[k] = c.M[k] = c.Q[k] = 0;
        }
        c.SX[k] = c.SY[k] = c.SZ[k] = 0;
    }
}

template <typename Ops> struct RelayPass {
    static constexpr int L = Ops::Lanes;
    static constexpr int F = RelayColumnsOf<L>::Front;
    using V = typename Ops::V;
    using Mask = typename Ops::Mask;
    using Columns = RelayColumnsOf<L>;

    // The pair terms of one block, lane by lane: attraction (G) and Coulomb (E) per component.
    struct BlockTerms {
        V GX, GY, GZ, EX, EY, EZ;
    };

    // The terms of lanes j0 + l (bodies of column index j0 + l as the other body, x0 taken from
    // the column itself: other minus this body) for one receiving body; lanes outside care
    // hold +0.
    template <bool WithCoulomb, bool Exact>
    __attribute__((always_inline)) static BlockTerms Terms(V dx, V dy, V dz, V gm, V kq,
                                                           Mask valid) {
        const V s = Ops::Add(Ops::Add(Ops::Mul(dx, dx), Ops::Mul(dy, dy)), Ops::Mul(dz, dz));
        // Ordered: a NaN distance is not below the cut-off, as in the reference.
        const Mask care = Ops::AndNot(Ops::Less(s, Ops::Set1(PairCutOff)), valid);
        const V q = Ops::Mul(s, s);
        V u[3];
        Ops::template Divide<Exact, 3>({dx, dy, dz}, q, u, care);
        BlockTerms t;
        if constexpr (WithCoulomb) {
            // Both numerators over s at once, so that they share the reciprocal of s.
            V over[2];
            Ops::template Divide<Exact, 2>({gm, kq}, s, over, care);
            // -(K × Qj × Qi / s): the negation flips the sign bit, as the scalar one does.
            const V fc = Ops::Negate(over[1]);
            t.EX = Ops::Keep(care, Ops::Mul(fc, u[0]));
            t.EY = Ops::Keep(care, Ops::Mul(fc, u[1]));
            t.EZ = Ops::Keep(care, Ops::Mul(fc, u[2]));
            t.GX = Ops::Keep(care, Ops::Mul(over[0], u[0]));
            t.GY = Ops::Keep(care, Ops::Mul(over[0], u[1]));
            t.GZ = Ops::Keep(care, Ops::Mul(over[0], u[2]));
        } else {
            V over[1];
            Ops::template Divide<Exact, 1>({gm}, s, over, care);
            t.GX = Ops::Keep(care, Ops::Mul(over[0], u[0]));
            t.GY = Ops::Keep(care, Ops::Mul(over[0], u[1]));
            t.GZ = Ops::Keep(care, Ops::Mul(over[0], u[2]));
            t.EX = t.EY = t.EZ = t.GX;
        }
        return t;
    }

    // The terms of the body that moved (at x, y, z, with Gconst × Mass gm and K × Charge kq)
    // with the bodies of the block of receivers at column r0 whose lanes are valid, added to
    // their running sums.
    // Begins: the sums start here, at +0, instead of going on from the columns.
    template <bool WithCoulomb, bool Exact, bool Begins>
    __attribute__((always_inline)) static void Hand(Columns& c, int r0, Mask valid, V x, V y, V z,
                                                    V gm, V kq) {
        const int k = F + r0;
        const V dx = Ops::Sub(x, Ops::Load(c.X[c.Now] + k));
        const V dy = Ops::Sub(y, Ops::Load(c.Y[c.Now] + k));
        const V dz = Ops::Sub(z, Ops::Load(c.Z[c.Now] + k));
        const V kqr = WithCoulomb ? Ops::Mul(kq, Ops::Load(c.Q + k)) : gm;
        const BlockTerms t =
            Terms<WithCoulomb, Exact>(dx, dy, dz, Ops::Mul(gm, Ops::Load(c.M + k)), kqr, valid);
        V sx = Ops::Add(Begins ? Ops::Zero() : Ops::Load(c.SX + k), t.GX);
        V sy = Ops::Add(Begins ? Ops::Zero() : Ops::Load(c.SY + k), t.GY);
        V sz = Ops::Add(Begins ? Ops::Zero() : Ops::Load(c.SZ + k), t.GZ);
        if constexpr (WithCoulomb) {
            sx = Ops::Add(sx, t.EX);
            sy = Ops::Add(sy, t.EY);
            sz = Ops::Add(sz, t.EZ);
        }
        Ops::Store(c.SX + k, sx);
        Ops::Store(c.SY + k, sy);
        Ops::Store(c.SZ + k, sz);
    }

    // The three components of a Vec3 as (X, Y, Z, 0), and back, each value on its own: a
    // masked store cannot hand its value on to the loads that follow it.
    static __m256d Packed(const Vec3& v) {
        return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&v.X)), _mm_load_sd(&v.Z),
                                    1);
    }
    static void Unpack(Vec3& v, __m256d p) {
        _mm_storeu_pd(&v.X, _mm256_castpd256_pd128(p));
        _mm_store_sd(&v.Z, _mm256_extractf128_pd(p, 1));
    }
    static double Lane(__m256d p, int l) {
        switch (l) {
        case 0:
            return _mm256_cvtsd_f64(p);
        case 1:
            return _mm_cvtsd_f64(
                _mm_unpackhi_pd(_mm256_castpd256_pd128(p), _mm256_castpd256_pd128(p)));
        default:
            return _mm_cvtsd_f64(_mm256_extractf128_pd(p, 1));
        }
    }

    // AdvanceMassiveBody on (X, Y, Z, 0) all at once: the same operations, in the same order, a
    // lane a component, so that its three quotients take the divider once. Returns the new place.
    __attribute__((always_inline)) static __m256d Advance(TObj& body, __m256d f, double subDt,
                                                          const TNature& nature) {
        const double mi = body.Mass;
        // fz - mi × g; X and Y lose +0, which changes no bit.
        f = _mm256_sub_pd(f, _mm256_setr_pd(0, 0, mi * nature.g, 0));
        const __m256d a = _mm256_div_pd(f, _mm256_set1_pd(mi));
        const __m256d dt = _mm256_set1_pd(subDt);
        const __m256d v = _mm256_add_pd(Packed(body.V), _mm256_mul_pd(a, dt));
        // / 2 as × 0.5: both are the exact half, rounded once.
        const __m256d p = _mm256_add_pd(
            _mm256_add_pd(_mm256_mul_pd(v, dt), Packed(body.Pos)),
            _mm256_mul_pd(_mm256_mul_pd(_mm256_mul_pd(dt, dt), a), _mm256_set1_pd(0.5)));
        Unpack(body.NewV, v);
        Unpack(body.V, v);
        Unpack(body.Pos, p);
        body.Speed = SpeedOf(Vec3{Lane(v, 0), Lane(v, 1), Lane(v, 2)});
        return p;
    }

    // One pass over all bodies: one sub-step each, in place.
    template <bool WithCoulomb, bool Exact>
    static void Pass(TObj* objs, int n, const TNature& nature, Columns& c, double subDt) {
        const double* x0 = c.X[c.Now];
        const double* y0 = c.Y[c.Now];
        const double* z0 = c.Z[c.Now];
        double* x1 = c.X[1 - c.Now];
        double* y1 = c.Y[1 - c.Now];
        double* z1 = c.Z[1 - c.Now];
        // The body that moved last: its new place (X, Y, Z, 0), its factors.
        __m256d p = _mm256_setzero_pd();
        double pgm = 0, pkq = 0;
        for (int b = 0; b < n; ++b) {
            TObj& body = objs[b + 1];
            const __m256d pb = Packed(body.Pos);
            const double mb = body.Mass, qb = body.Charge;
            // (fx, fy, fz, unused): the sum so far of the terms with moved bodies.
            // Body 0's pass begins the sums of bodies 2 on, and bodies 0 and 1 have none.
            __m256d f = b >= 2 ? Ops::SumOf(c, b) : _mm256_setzero_pd();
            if (b > 0) {
                const __m256d d = _mm256_sub_pd(p, pb);
                const double dx = Lane(d, 0), dy = Lane(d, 1), dz = Lane(d, 2);
                const double s = dx * dx + dy * dy + dz * dz;
                const __m256d keep = s < PairCutOff ? _mm256_setzero_pd()
                                                    : _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
                const __m256d u = _mm256_div_pd(d, _mm256_set1_pd(s * s));
                const __m256d fg = _mm256_set1_pd(pgm * mb / s);
                f = _mm256_add_pd(f, _mm256_and_pd(keep, _mm256_mul_pd(fg, u)));
                if constexpr (WithCoulomb) {
                    const __m256d fc = _mm256_set1_pd(-(pkq * qb / s));
                    f = _mm256_add_pd(f, _mm256_and_pd(keep, _mm256_mul_pd(fc, u)));
                }
            }
            // The terms with the bodies not yet moved, b + 1 to n - 1, in blocks that end at
            // the last body: the first one may be partial, the others are whole.
            const int count = n - 1 - b;
            if (count > 0) {
                const V xv = Ops::Set1(Lane(pb, 0)), yv = Ops::Set1(Lane(pb, 1));
                const V zv = Ops::Set1(Lane(pb, 2));
                const V mv = Ops::Set1(mb), qv = Ops::Set1(qb);
                const auto block = [&](int j0, int first, auto whole) {
                    const int k = F + j0;
                    const V dx = Ops::Sub(Ops::LoadU(x0 + k), xv);
                    const V dy = Ops::Sub(Ops::LoadU(y0 + k), yv);
                    const V dz = Ops::Sub(Ops::LoadU(z0 + k), zv);
                    const V kq = WithCoulomb ? Ops::Mul(Ops::LoadU(c.KQ + k), qv) : dx;
                    const BlockTerms t = Terms<WithCoulomb, Exact>(
                        dx, dy, dz, Ops::Mul(Ops::LoadU(c.GM + k), mv), kq, Ops::From(first));
                    f = Ops::template Chain<WithCoulomb, whole()>(f, t.GX, t.GY, t.GZ, t.EX, t.EY,
                                                                  t.EZ, first);
                };
                int j0 = n - (count + L - 1) / L * L;
                block(j0, b + 1 - j0 > 0 ? b + 1 - j0 : 0, std::false_type{});
                for (j0 += L; j0 < n; j0 += L)
                    block(j0, 0, std::true_type{});
            }
            // The receivers of the body that moved before this one: from b + 1 on.
            if (b > 0 && b + 1 < n) {
                const V x = Ops::Broadcast(p, 0), y = Ops::Broadcast(p, 1);
                const V z = Ops::Broadcast(p, 2);
                const V gm = Ops::Set1(pgm), kq = Ops::Set1(pkq);
                const auto hand = [&](auto begins) {
                    for (int r0 = (b + 1) / L * L; r0 < n; r0 += L)
                        Hand<WithCoulomb, Exact, begins()>(c, r0, Ops::Between(r0, b + 1, n), x, y,
                                                           z, gm, kq);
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
                AdvanceBody(objs, n, b + 1, Lane(f, 0), Lane(f, 1), Lane(f, 2), subDt, nature);
                p = Packed(body.Pos);
            }
            pgm = c.GM[F + b];
            pkq = c.KQ[F + b];
            // Read again in the next sub-step.
            x1[F + b] = Lane(p, 0);
            y1[F + b] = Lane(p, 1);
            z1[F + b] = Lane(p, 2);
        }
        c.Now = 1 - c.Now;
    }
};

#endif
