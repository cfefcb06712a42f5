// The C library's float arctangent in vector lanes.
//
// The C library here computes atanf in float arithmetic from a few branches on |x|: below 2^-29
// the result is x; below 7/16 it is x − x·P(x²); from 7/16 up |x| is first reduced to
// t = (2|x| − 1)/(2 + |x|), (|x| − 1)/(|x| + 1), (|x| − 1.5)/(1 + 1.5|x|) or −1/|x| (below 11/16,
// 19/16, 39/16 and 2^25), and the result is ±(atan(c)hi − ((t·P(t²) − atan(c)lo) − t)); from 2^25
// up it is ±(atan(∞)hi + atan(∞)lo), and a NaN gives x + x. Each lane here runs the same float
// operations in the same order, the branches taken as masks, so every lane rounds as the library
// does. The file is built without contraction into fused multiply-adds (-ffp-contract=off for the
// whole tree), which would round differently.
#include "unitcorr/slope_atan.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace unitcorr {

namespace {

constexpr float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// atan(0.5), atan(1), atan(1.5) and atan(∞), each as a high part and a low remainder.
constexpr float kAtanHi[4] = {FromBits(0x3eed6338), FromBits(0x3f490fda), FromBits(0x3f7b985e), FromBits(0x3fc90fda)};
constexpr float kAtanLo[4] = {FromBits(0x31ac3769), FromBits(0x33222168), FromBits(0x33140fb4), FromBits(0x33a22168)};

// P(z) = kAt[0]·z + kAt[1]·z² + ... + kAt[10]·z¹¹, so that atan(t) ≈ t − t·P(t²).
constexpr float kAt[11] = {FromBits(0x3eaaaaab), FromBits(0xbe4ccccd), FromBits(0x3e124925), FromBits(0xbde38e38),
                           FromBits(0x3dba2e6e), FromBits(0xbd9d8795), FromBits(0x3d886b35), FromBits(0xbd6ef16b),
                           FromBits(0x3d4bda59), FromBits(0xbd15a221), FromBits(0x3c8569d7)};

// Where the branches of |x| begin, as bit patterns: 2^-29, 7/16, 11/16, 19/16, 39/16, 2^25, and
// the first NaN.
constexpr std::int32_t kTiny = 0x31000000;
constexpr std::int32_t kReduced = 0x3ee00000;
constexpr std::int32_t kNearOne = 0x3f300000;
constexpr std::int32_t kNearThreeHalves = 0x3f980000;
constexpr std::int32_t kReciprocal = 0x401c0000;
constexpr std::int32_t kHuge = 0x4c000000;
constexpr std::int32_t kNaN = 0x7f800001;

template <int L>
struct TAtanLanes {
    typedef float V __attribute__((vector_size(4 * L)));
    typedef std::int32_t I __attribute__((vector_size(4 * L)));
};

// out = yes in the lanes whose mask is set, no in the others (wide vectors by reference: returned
// by value they would change the ABI). Plain bit operations: the compiler keeps them in vectors.
template <class V, class I>
[[gnu::always_inline]] inline void Blend(const I& mask, const V& yes, const V& no, V& out) {
    out = reinterpret_cast<V>((reinterpret_cast<I>(yes) & mask) | (reinterpret_cast<I>(no) & ~mask));
}

// out = −1 in the lanes whose |x| bits (0 .. 2^31 − 1) are at least `from`, 0 in the others:
// (from − 1) − bits is negative just then, and cannot overflow. The library compares the bits as
// integers too. No comparison instruction: at 16 lanes the compiler splits comparisons whose
// result is used as bits into single lanes.
template <class I>
[[gnu::always_inline]] inline void AtLeast(const I& absBits, std::int32_t from, I& out) {
    out = ((I{} + (from - 1)) - absBits) >> 31;
}

// The table entry of each lane's reduction, c = 0.5, 1, 1.5 or ∞, to `out`.
template <class V, class I>
[[gnu::always_inline]] inline void Pick(const float (&table)[4], const I& nearOne, const I& nearThreeHalves,
                                        const I& reciprocal, V& out) {
    const V zero{};
    Blend(nearOne, zero + table[1], zero + table[0], out);
    Blend(nearThreeHalves, zero + table[2], out, out);
    Blend(reciprocal, zero + table[3], out, out);
}

// atan of the L floats at `at`, in place.
template <int L>
[[gnu::always_inline]] inline void AtanLanes(float* at) {
    using V = typename TAtanLanes<L>::V;
    using I = typename TAtanLanes<L>::I;
    V x;
    std::memcpy(&x, at, sizeof x);
    const I bits = reinterpret_cast<I>(x);
    const I sign = bits & (I{} + INT32_MIN);
    const I absBits = bits & (I{} + INT32_MAX);
    const V a = reinterpret_cast<V>(absBits);
    I reduced, nearOne, nearThreeHalves, reciprocal, huge, notTiny, nan;
    AtLeast(absBits, kReduced, reduced);
    AtLeast(absBits, kNearOne, nearOne);
    AtLeast(absBits, kNearThreeHalves, nearThreeHalves);
    AtLeast(absBits, kReciprocal, reciprocal);
    // The four reductions as one quotient (|x|·p + q)/(|x|·r + p): p = 2, 1, 1, 0; q = −1 but −1.5
    // near 3/2; r = 1 but 1.5 near 3/2. Products by 0, 1 and 2 are exact, and adding −b rounds as
    // subtracting b, so each lane rounds as its own reduction: 2|x| − 1 over |x| + 2, |x| − 1 over
    // |x| + 1, |x| − 1.5 over 1.5|x| + 1, and −1 over |x| (|x| + 0 is |x| there).
    const V zero{}, one = zero + 1.0f;
    V p, q, r, t;
    Blend(nearOne, one, one + one, p);
    Blend(reciprocal, zero, p, p);
    Blend(nearThreeHalves, zero - 1.5f, zero - 1.0f, q);
    Blend(reciprocal, zero - 1.0f, q, q);
    Blend(nearThreeHalves, zero + 1.5f, one, r);
    Blend(reciprocal, one, r, r);
    Blend(reduced, (a * p + q) / (a * r + p), x, t);
    const V z = t * t, w = z * z;
    const V s1 = z * (kAt[0] + w * (kAt[2] + w * (kAt[4] + w * (kAt[6] + w * (kAt[8] + w * kAt[10])))));
    const V s2 = w * (kAt[1] + w * (kAt[3] + w * (kAt[5] + w * (kAt[7] + w * kAt[9]))));
    const V tp = t * (s1 + s2);
    V hi, lo, y;
    Pick(kAtanHi, nearOne, nearThreeHalves, reciprocal, hi);
    Pick(kAtanLo, nearOne, nearThreeHalves, reciprocal, lo);
    const V ofAbs = hi - ((tp - lo) - t);
    constexpr float kLimit = kAtanHi[3] + kAtanLo[3];
    Blend(reduced, reinterpret_cast<V>(reinterpret_cast<I>(ofAbs) ^ sign), t - tp, y);
    AtLeast(absBits, kTiny, notTiny);
    AtLeast(absBits, kHuge, huge);
    AtLeast(absBits, kNaN, nan);
    Blend(notTiny, y, x, y);
    Blend(huge, reinterpret_cast<V>(reinterpret_cast<I>(zero + kLimit) ^ sign), y, y);
    Blend(nan, x + x, y, y);
    std::memcpy(at, &y, sizeof y);
}

// values[0 .. n − 1], L at a time; the last few padded with zeros.
template <int L>
[[gnu::always_inline]] inline void AtanRun(float* values, std::size_t n) {
    std::size_t k = 0;
    for (; k + L <= n; k += L) AtanLanes<L>(values + k);
    if (k == n) return;
    float tail[L] = {};
    std::memcpy(tail, values + k, (n - k) * sizeof(float));
    AtanLanes<L>(tail);
    std::memcpy(values + k, tail, (n - k) * sizeof(float));
}

using TAtanRun = void (*)(float*, std::size_t);

void AtanFour(float* values, std::size_t n) { AtanRun<4>(values, n); }

struct TAtanWidth {
    int lanes;
    TAtanRun run;
};

#if defined(__x86_64__) || defined(__i386__)
// Eight lanes take AVX2: the masks are integer vectors.
[[gnu::target("avx2")]] void AtanEight(float* values, std::size_t n) { AtanRun<8>(values, n); }
[[gnu::target("avx512f")]] void AtanSixteen(float* values, std::size_t n) { AtanRun<16>(values, n); }

std::vector<TAtanWidth> AvailableAtanWidths() {
    std::vector<TAtanWidth> widths = {{4, AtanFour}};
    __builtin_cpu_init();  // the first call may come from a static constructor
    if (__builtin_cpu_supports("avx2")) widths.push_back({8, AtanEight});
    if (__builtin_cpu_supports("avx512f")) widths.push_back({16, AtanSixteen});
    return widths;
}
#else
std::vector<TAtanWidth> AvailableAtanWidths() { return {{4, AtanFour}}; }
#endif

const std::vector<TAtanWidth>& AtanWidths() {
    static const std::vector<TAtanWidth> widths = AvailableAtanWidths();
    return widths;
}

}  // namespace

void AtanInPlace(float* values, std::size_t n) { AtanWidths().back().run(values, n); }

std::vector<int> AtanLaneWidths() {
    std::vector<int> lanes;
    for (const TAtanWidth& w : AtanWidths()) lanes.push_back(w.lanes);
    return lanes;
}

void AtanInPlaceWithLanes(int lanes, float* values, std::size_t n) {
    for (const TAtanWidth& w : AtanWidths())
        if (w.lanes == lanes) return w.run(values, n);
    AtanInPlace(values, n);
}

}  // namespace unitcorr
