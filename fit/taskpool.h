// A pool of threads for the steps of a fit: each step is a set of independent
// tasks of a few microseconds to milliseconds, run by every thread at once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class taskpool {
  public:
    using job = std::function<void(int task, int worker)>;

    // nthreads workers in all, the calling thread among them (at least 1).
    explicit taskpool(int nthreads);
    ~taskpool();
    taskpool(const taskpool&) = delete;
    taskpool& operator=(const taskpool&) = delete;

    int size() const { return nthreads; }

    // Runs f(t, w) for t = 0 .. ntasks-1 and returns when all are done. w is
    // the worker that runs the task, 0 the calling thread; which worker takes
    // which task varies, so f must give the same result on any of them.
    // One run at a time.
    void run(int ntasks, const job& f);

    // Tasks of one step at most; run splits a longer list into steps.
    static constexpr int MAX_STEP_TASKS = 0xffff;

  private:
    void workerloop(int w);
    void taketasks(unsigned step, int w);

    int nthreads;
    std::vector<std::thread> threads;
    // The ticket of a run holds its step number (high 32 bits), its task
    // count and the next task to take (16 bits each): a worker that comes
    // late to a step it has seen begin takes nothing of the next one, and
    // the caller waits for the tasks of its step, not for every worker.
    // Between steps the workers spin, as a fit's steps follow each other
    // within microseconds, and sleep on the condition only after a pause
    // that no fit makes.
    std::atomic<unsigned long long> ticket{0};
    std::atomic<int> done{0};
    std::atomic<int> sleepers{0};
    std::atomic<bool> quit{false};
    const job* current = nullptr;
    std::mutex lock;
    std::condition_variable wake;
};

// The CPUs the calling thread may run on (its affinity mask, which a batch
// job, a container or taskset narrows), at least 1.
int usablecpus();

// The fits' pool, one thread per CPU the program may use, started on first
// use: a worker more than there are CPUs makes every step of a fit wait for
// the one that is not running.
taskpool& fitpool();

// Restarts the fits' pool with n threads (0: one per usable CPU). The program never
// calls it; the tests and the benchmark compare thread counts with it.
void setfitthreads(int n);
