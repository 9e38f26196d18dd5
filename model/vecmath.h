// Vector variants of exp, tan and log10 for loops over angles and points.
//
// The C library ships SIMD versions of these functions (2, 4 or 8 lanes,
// within a few ulp of the scalar ones; tan and log10 since glibc 2.35) but
// announces them only to fast-math builds. Redeclaring them with the simd
// attribute lets the compiler call them from ordinary loops, so the stack
// kernel vectorises without giving up strict IEEE arithmetic. cos is left
// out on purpose: the curve takes the cosine of each angle from the
// correctly rounded scalar function (model/curve.cpp). The file that includes this
// header is compiled with -fno-math-errno (see model/CMakeLists.txt), since a
// call that may set errno cannot be vectorised.
#pragma once

#include <cmath>

// The clones are chosen by a resolver that runs while the program is loaded,
// before ThreadSanitizer's runtime is up, so a build with it has one kernel.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
extern "C" {
__attribute__((simd("notinbranch"))) double exp(double) noexcept;
__attribute__((simd("notinbranch"))) double tan(double) noexcept;
__attribute__((simd("notinbranch"))) double log10(double) noexcept;
}
// One clone per instruction-set level; the loader picks the widest the CPU has.
#define TOLMO_VECTOR_CLONES                                                                        \
    __attribute__((target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4")))
#else
#define TOLMO_VECTOR_CLONES
#endif
