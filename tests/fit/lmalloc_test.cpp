// Allocation failures inside the engine: every allocation is made to fail in turn.
// The replaced global allocation functions pass through to malloc and free until a
// test arms them, so the rest of this test program is unaffected.
#include "fit/lmfit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

long allocationsleft = -1; // -1: never fail; otherwise allocations before the failing one

// Counts down the allowance; once it reaches zero, every further allocation throws until the test
// sets it back to -1. Size 0 is raised to 1 so that malloc yields a distinct pointer.
void* allocate(std::size_t size) {
    if (allocationsleft == 0) throw std::bad_alloc();
    if (allocationsleft > 0) allocationsleft--;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

// Every throwing and nothrow form of new goes through allocate, and every delete form releases
// with free, matching malloc.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// The nothrow forms turn the planned failure into nullptr.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

int calls = 0;

// Three residuals, the third depending only on x[2], which the test fixes; calls shows whether any
// residual was computed.
int quadratic(int, int, const double* x, double* f, double**, void*) {
    calls++;
    f[0] = 10 * (x[1] - x[0] * x[0]);
    f[1] = 1 - x[0];
    f[2] = 0.1 * x[2] - 0.3;
    return 0;
}

} // namespace

TEST(LMfitallocation, everyfailedallocationisreportednevercrashes) {
    LMparcon pars[3] = {};
    pars[2].fixed = 1;
    pars[0].dbgderiv = 1; // the comparison takes one more allocation inside the Jacobian
    std::vector<double> want = {-1.2, 1, 5};
    testing::internal::CaptureStdout();
    // The reference run without failures gives the status and the parameters, written into want,
    // that the final loop run must match.
    const int wantstatus = LMfit(quadratic, 3, 3, want.data(), pars, nullptr, nullptr, nullptr);
    testing::internal::GetCapturedStdout();
    ASSERT_GE(wantstatus, 1);

    int storagefailures = 0, jacobianfailures = 0;
    // Run k lets k allocations succeed and fails the next one; the loop ends at the first k where
    // no failure is hit, so every allocation of a full run has failed once.
    for (long k = 0;; k++) {
        std::vector<double> x = {-1.2, 1, 5};
        LMresult res{};
        res.chi2 = 123;
        calls = 0;
        testing::internal::CaptureStdout();
        allocationsleft = k;
        const int status = LMfit(quadratic, 3, 3, x.data(), pars, nullptr, nullptr, &res);
        // Failing is switched off before the captured output is read, since reading it allocates.
        allocationsleft = -1;
        testing::internal::GetCapturedStdout();
        if (status > 0) {
            EXPECT_EQ(status, wantstatus);
            EXPECT_EQ(x, want);
            break;
        }
        // Status -20 marks a failure before any residual call; any other failure must come after
        // the first call and give status 0. Either way, x and res keep their start values.
        if (status == -20) {
            storagefailures++;
            EXPECT_EQ(calls, 0);
        } else {
            EXPECT_EQ(status, 0) << k;
            EXPECT_GE(calls, 1);
            jacobianfailures++;
        }
        EXPECT_EQ(x, (std::vector<double>{-1.2, 1, 5}));
        EXPECT_EQ(res.chi2, 123);
        // The bound stops the loop if the fit never completes.
        ASSERT_LT(k, 100000);
    }
    // Both kinds of failure must occur, and the Jacobian kind more than once.
    EXPECT_GT(storagefailures, 0);
    EXPECT_GT(jacobianfailures, 1);
}
