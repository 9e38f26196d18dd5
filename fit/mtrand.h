// The MT19937 generator with the linear-congruential seeding of its 1998
// publication; the one source of random numbers of the search.
#pragma once

#include <cstdint>

constexpr int MT_N = 624;
// mtindex value of a generator that nothing has seeded yet.
constexpr int MT_UNSEEDED = MT_N + 1;

extern uint32_t mtstate[MT_N];
// Next word of mtstate to hand out; MT_N = state used up, MT_UNSEEDED = never seeded.
extern int mtindex;

// Fills the state from seed (mtstate[i] = 69069 * mtstate[i-1]) and marks it fresh.
void seedrand(uint32_t seed);

// Next uniform number in [0, 1): the tempered word times 2^-32, so 1 never comes.
// Seeds with 4357 first when nothing seeded the generator.
double randu();
