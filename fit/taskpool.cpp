#include "fit/taskpool.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>

#include <sched.h>

namespace {

// How long an idle worker spins before it sleeps: far longer than the gap
// between two steps of a fit, far shorter than anything a user notices.
constexpr auto SPIN_TIME = std::chrono::milliseconds(5);
// Spins between two looks at the clock.
constexpr int SPINS_PER_LOOK = 256;

inline void cpurelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Pure spins before a waiting thread starts to yield at each spin: on a
// machine busier than its cores, a worker that holds a task then gets its
// core back at once instead of after a time slice.
constexpr int SPINS_BEFORE_YIELD = 4096;

// One spin of a thread that waits; spins counts them.
inline void waitspin(int& spins) {
    if (++spins < SPINS_BEFORE_YIELD)
        cpurelax();
    else
        std::this_thread::yield();
}

unsigned stepof(unsigned long long t) {
    return static_cast<unsigned>(t >> 32);
}
int countof(unsigned long long t) {
    return static_cast<int>((t >> 16) & 0xffff);
}
int nextof(unsigned long long t) {
    return static_cast<int>(t & 0xffff);
}
unsigned long long maketicket(unsigned step, int count) {
    return (static_cast<unsigned long long>(step) << 32) |
           (static_cast<unsigned long long>(count) << 16);
}

std::unique_ptr<taskpool>& sharedpool() {
    static std::unique_ptr<taskpool> pool;
    return pool;
}

} // namespace

int usablecpus() {
    // The set is sized for the machine's possible CPUs and grown while the
    // kernel says it is too small for them.
    for (int possible = 1024; possible <= (1 << 20); possible *= 2) {
        cpu_set_t* set = CPU_ALLOC(possible);
        if (!set) break;
        const size_t size = CPU_ALLOC_SIZE(possible);
        const bool read = sched_getaffinity(0, size, set) == 0;
        const bool toosmall = !read && errno == EINVAL;
        const int n = read ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (read) return std::max(n, 1);
        if (!toosmall) break;
    }
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

taskpool::taskpool(int n) : nthreads(n < 1 ? 1 : n) {
    threads.reserve(nthreads - 1);
    for (int w = 1; w < nthreads; w++)
        threads.emplace_back([this, w] { workerloop(w); });
}

taskpool::~taskpool() {
    quit.store(true);
    ticket.store(maketicket(stepof(ticket.load()) + 1, 0));
    { std::lock_guard<std::mutex> g(lock); }
    wake.notify_all();
    for (std::thread& t : threads)
        t.join();
}

void taskpool::taketasks(unsigned step, int w) {
    unsigned long long t = ticket.load(std::memory_order_acquire);
    for (;;) {
        if (stepof(t) != step || nextof(t) >= countof(t)) return;
        if (!ticket.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel,
                                          std::memory_order_acquire))
            continue;
        // The step cannot end before this task does, so current is still its job.
        (*current)(nextof(t), w);
        done.fetch_add(1, std::memory_order_release);
        t = ticket.load(std::memory_order_acquire);
    }
}

void taskpool::workerloop(int w) {
    unsigned seen = 0;
    for (;;) {
        auto idle = std::chrono::steady_clock::now();
        int spins = 0;
        while (stepof(ticket.load(std::memory_order_acquire)) == seen) {
            waitspin(spins);
            if (spins % SPINS_PER_LOOK != 0) continue;
            if (std::chrono::steady_clock::now() - idle < SPIN_TIME) continue;
            std::unique_lock<std::mutex> g(lock);
            sleepers.fetch_add(1);
            wake.wait(g, [&] { return stepof(ticket.load()) != seen; });
            sleepers.fetch_sub(1);
            idle = std::chrono::steady_clock::now();
            spins = 0;
        }
        seen = stepof(ticket.load(std::memory_order_acquire));
        if (quit.load()) return;
        taketasks(seen, w);
    }
}

void taskpool::run(int n, const job& f) {
    if (nthreads == 1 || n == 1) {
        for (int t = 0; t < n; t++)
            f(t, 0);
        return;
    }
    for (int first = 0; first < n; first += MAX_STEP_TASKS) {
        const int count = std::min(n - first, MAX_STEP_TASKS);
        const job part = [&](int t, int w) { f(first + t, w); };
        current = first == 0 && count == n ? &f : &part;
        done.store(0, std::memory_order_relaxed);
        const unsigned step = stepof(ticket.load()) + 1;
        // The new ticket publishes the step; a worker that has gone to sleep
        // is woken under the lock, so that it cannot miss it between its test
        // and its wait.
        ticket.store(maketicket(step, count));
        if (sleepers.load() > 0) {
            { std::lock_guard<std::mutex> g(lock); }
            wake.notify_all();
        }
        taketasks(step, 0);
        int spins = 0;
        while (done.load(std::memory_order_acquire) != count)
            waitspin(spins);
    }
}

taskpool& fitpool() {
    std::unique_ptr<taskpool>& pool = sharedpool();
    if (!pool) pool = std::make_unique<taskpool>(usablecpus());
    return *pool;
}

void setfitthreads(int n) {
    std::unique_ptr<taskpool>& pool = sharedpool();
    pool.reset();
    pool = std::make_unique<taskpool>(n > 0 ? n : usablecpus());
}
