/*
 * Produces uniform doubles in [0, 1) from a 32-bit generator whose state is shared through the
 * globals mtstate and mtindex. seedrand fills the state and marks it as used up. When the index
 * has run past the state, randu rebuilds the whole block with twist, after seeding with the
 * default first if nothing was seeded. It then tempers the next word.
 */
#include "fit/mtrand.h"

namespace {

constexpr int MT_M = 397;
constexpr uint32_t MT_TWIST = 0x9908b0dfu;
constexpr uint32_t MT_UPPER = 0x80000000u;
constexpr uint32_t MT_LOWER = 0x7fffffffu;
constexpr uint32_t MT_TEMPER_B = 0x9d2c5680u;
constexpr uint32_t MT_TEMPER_C = 0xefc60000u;
constexpr uint32_t MT_DEFAULT_SEED = 4357u;

uint32_t twist(uint32_t hi, uint32_t lo, uint32_t far) {
    uint32_t y = (hi & MT_UPPER) | (lo & MT_LOWER);
    return far ^ (y >> 1) ^ ((y & 1u) ? MT_TWIST : 0u);
}

void regenerate() {
    for (int k = 0; k < MT_N - 1; k++)
        mtstate[k] = twist(mtstate[k], mtstate[k + 1], mtstate[(k + MT_M) % MT_N]);
    mtstate[MT_N - 1] = twist(mtstate[MT_N - 1], mtstate[0], mtstate[MT_M - 1]);
    mtindex = 0;
}

} // namespace

uint32_t mtstate[MT_N];
int mtindex = MT_UNSEEDED;

void seedrand(uint32_t seed) {
    mtstate[0] = seed;
    for (int i = 1; i < MT_N; i++)
        mtstate[i] = 69069u * mtstate[i - 1];
    mtindex = MT_N;
}

double randu() {
    if (mtindex >= MT_N) {
        if (mtindex == MT_UNSEEDED) seedrand(MT_DEFAULT_SEED);
        regenerate();
    }
    uint32_t y = mtstate[mtindex++];
    y ^= y >> 11;
    y ^= (y << 7) & MT_TEMPER_B;
    y ^= (y << 15) & MT_TEMPER_C;
    y ^= y >> 18;
    // The tempered word lies in 0 .. 2^32-1, so scaling by 2^-32 gives a value that can be 0 but
    // never reaches 1.
    return static_cast<double>(y) * (1.0 / 4294967296.0);
}
