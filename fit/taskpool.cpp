#include "fit/taskpool.h"

#include <chrono>
#include <memory>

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

std::unique_ptr<taskpool>& sharedpool() {
    static std::unique_ptr<taskpool> pool;
    return pool;
}

int corecount() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

} // namespace

taskpool::taskpool(int n) : nthreads(n < 1 ? 1 : n) {
    threads.reserve(nthreads - 1);
    for (int w = 1; w < nthreads; w++)
        threads.emplace_back([this, w] { workerloop(w); });
}

taskpool::~taskpool() {
    quit.store(true);
    epoch.fetch_add(1);
    {
        std::lock_guard<std::mutex> g(lock);
    }
    wake.notify_all();
    for (std::thread& t : threads)
        t.join();
}

void taskpool::taketasks(int w) {
    for (;;) {
        const int t = next.fetch_add(1, std::memory_order_relaxed);
        if (t >= ntasks) return;
        (*current)(t, w);
    }
}

void taskpool::workerloop(int w) {
    unsigned seen = 0;
    for (;;) {
        auto idle = std::chrono::steady_clock::now();
        int spins = 0;
        while (epoch.load(std::memory_order_acquire) == seen) {
            cpurelax();
            if (++spins % SPINS_PER_LOOK != 0) continue;
            if (std::chrono::steady_clock::now() - idle < SPIN_TIME) continue;
            std::unique_lock<std::mutex> g(lock);
            sleepers.fetch_add(1);
            wake.wait(g, [&] { return epoch.load() != seen; });
            sleepers.fetch_sub(1);
            idle = std::chrono::steady_clock::now();
        }
        seen = epoch.load(std::memory_order_acquire);
        if (quit.load()) return;
        taketasks(w);
        busy.fetch_sub(1, std::memory_order_release);
    }
}

void taskpool::run(int n, const job& f) {
    if (n <= 0) return;
    if (nthreads == 1 || n == 1) {
        for (int t = 0; t < n; t++)
            f(t, 0);
        return;
    }
    current = &f;
    ntasks = n;
    next.store(0, std::memory_order_relaxed);
    busy.store(nthreads - 1, std::memory_order_relaxed);
    // The new epoch publishes the step; a worker that has gone to sleep is
    // woken under the lock, so that it cannot miss it between its test and its wait.
    epoch.fetch_add(1);
    if (sleepers.load() > 0) {
        {
            std::lock_guard<std::mutex> g(lock);
        }
        wake.notify_all();
    }
    taketasks(0);
    while (busy.load(std::memory_order_acquire) != 0)
        cpurelax();
}

taskpool& fitpool() {
    std::unique_ptr<taskpool>& pool = sharedpool();
    if (!pool) pool = std::make_unique<taskpool>(corecount());
    return *pool;
}

void setfitthreads(int n) {
    std::unique_ptr<taskpool>& pool = sharedpool();
    pool.reset();
    pool = std::make_unique<taskpool>(n > 0 ? n : corecount());
}
