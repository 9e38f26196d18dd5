// Fits on several threads: the pool runs every task once, and the Jacobian,
// the LM fit and the search give the one-thread result bit for bit.
#include "drvfixture.h"

#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "fit/fitmsg.h"
#include "fit/lmkernels.h"
#include "fit/taskpool.h"
#include "model/slots.h"
#include "platform/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

// Thread counts each parallel result is held against; 1 still takes the pool path, so it is
// checked against the serial call too.
const int THREADCOUNTS[] = {1, 2, 3, 8};

// The cases include more threads than tasks and zero tasks, and each of three repeats reuses the
// pool, so a later run must neither replay nor skip a task.
TEST(taskpool, runseverytaskonceonaworkerofitsown) {
    struct Case {
        int threads, tasks;
    } cases[] = {{1, 5}, {2, 1}, {3, 7}, {8, 3}, {8, 1000}, {4, 0}};
    for (const Case& c : cases) {
        taskpool pool(c.threads);
        ASSERT_EQ(pool.size(), c.threads);
        for (int repeat = 0; repeat < 3; repeat++) {
            // Atomic counters, so two workers running the same task would both be counted.
            std::vector<std::atomic<int>> runs(c.tasks);
            // A plain int suffices here because each task writes only its own slot.
            std::vector<int> worker(c.tasks, -1);
            pool.run(c.tasks, [&](int t, int w) {
                runs[t]++;
                worker[t] = w;
            });
            for (int t = 0; t < c.tasks; t++) {
                EXPECT_EQ(runs[t], 1) << c.threads << " threads, task " << t;
                EXPECT_GE(worker[t], 0);
                EXPECT_LT(worker[t], c.threads);
            }
        }
    }
}

TEST(taskpool, wakesworkersthathavegonetosleep) {
    taskpool pool(4);
    std::atomic<int> sum{0};
    for (int round = 0; round < 3; round++) {
        // The pause gives idle workers time to go to sleep before the run that needs them.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Each task waits for all others, so the run needs every worker awake.
        std::atomic<int> arrived{0};
        pool.run(4, [&](int t, int) {
            arrived++;
            while (arrived < 4)
                std::this_thread::yield();
            sum += t;
        });
    }
    // Each round adds 0 + 1 + 2 + 3 = 6, so three rounds give 18.
    EXPECT_EQ(sum, 3 * 6);
}

// A residual function that may run on several threads: its state is the
// worker's own counter.
double curve(int i, const double* x) {
    return x[0] * std::exp(-x[1] * i) + std::sin(x[2] * i) - 0.1 * i;
}

// Each worker gets its own instance, so the call counter is never shared between threads.
struct workerstate {
    int calls = 0;
    int failat = -1; // fails when parameter failat equals failx
    double failx = 0;
};

int threadsafe(int m, int, const double* x, double* fvec, double**, void* priv) {
    auto& s = *static_cast<workerstate*>(priv);
    s.calls++;
    for (int i = 0; i < m; i++)
        fvec[i] = curve(i, x);
    // Returns -5 only at the exact planted value, so one shifted evaluation fails and all others
    // succeed.
    return s.failat >= 0 && x[s.failat] == s.failx ? -5 : 0;
}

// Builds the base residuals and asks LMjacob for the M x N Jacobian with fixed steps per
// parameter; J, nfev, status and x are kept to compare a serial run with pooled ones.
struct jacobrun {
    static const int M = 6, N = 3;
    std::vector<double> x = {1.2, 0.3, 0.7}, fvec = std::vector<double>(M),
                        J = std::vector<double>(M * N), wa = std::vector<double>(M);
    int nfev = 0, status = 0;

    void run(const LMworkers* workers, void* priv, const int* side) {
        for (int i = 0; i < M; i++)
            fvec[i] = curve(i, x.data());
        const int ifree[N] = {0, 1, 2};
        const double step[N] = {0.01, 0.002, 0.05};
        // J has leading dimension M, so column j starts at j * M; side gives each parameter its
        // own difference mode.
        status = LMjacob(threadsafe, M, N, ifree, N, x.data(), fvec.data(), J.data(), M,
                         2.220446e-16, wa.data(), priv, &nfev, step, nullptr, side, nullptr,
                         nullptr, nullptr, nullptr, nullptr, workers);
    }
};

// The fit's way of handing workers to the engine, on a pool of n threads.
struct poolworkers {
    taskpool pool;
    std::vector<workerstate> states;
    std::vector<void*> privs;
    LMworkers lm;
    // privs is filled before lm.priv takes its data pointer and never grows afterwards, so the
    // pointer stays valid; the lambda captures this, so the struct must stay where it was built.
    explicit poolworkers(int n) : pool(n), states(n) {
        for (workerstate& s : states)
            privs.push_back(&s);
        lm.nworkers = n;
        lm.priv = privs.data();
        lm.run = [this](int ntasks, const std::function<void(int, int)>& task) {
            pool.run(ntasks, task);
        };
    }
    // Every worker gets the same failure, since any of them may evaluate the failing column.
    void failwhen(int p, double x) {
        for (workerstate& s : states) {
            s.failat = p;
            s.failx = x;
        }
    }
};

} // namespace

TEST(LMjacob, columnsonworkersequaltheserialones) {
    const int sides[][3] = {{0, 0, 0}, {1, -1, 2}, {2, 2, -1}};
    for (const auto& side : sides) {
        workerstate serialstate;
        jacobrun serial;
        serial.run(nullptr, &serialstate, side);
        ASSERT_EQ(serial.status, 0);
        for (int n : THREADCOUNTS) {
            poolworkers team(n);
            jacobrun par;
            par.run(&team.lm, team.privs[0], side);
            EXPECT_EQ(par.status, 0);
            // Bitwise equality: the same steps and evaluations must give identical columns on any
            // thread count.
            EXPECT_EQ(par.J, serial.J) << n << " threads";
            EXPECT_EQ(par.nfev, serial.nfev);
            EXPECT_EQ(par.x, serial.x);
        }
    }
}

TEST(LMjacob, failedcolumnonworkersreturnsitscodecountedasserially) {
    const int side[3] = {0, 2, 0};
    // The residual fails at the shifted value of parameter 1 (its first, forward shift).
    const double failx = 0.3 + 0.002;
    workerstate serialstate;
    serialstate.failat = 1;
    serialstate.failx = failx;
    jacobrun serial;
    serial.run(nullptr, &serialstate, side);
    ASSERT_EQ(serial.status, -5);
    poolworkers team(3);
    team.failwhen(1, failx);
    jacobrun par;
    par.run(&team.lm, team.privs[0], side);
    EXPECT_EQ(par.status, -5);
    // The evaluation count and the returned x must match the serial run, whatever other workers
    // evaluated meanwhile.
    EXPECT_EQ(par.nfev, serial.nfev);
    EXPECT_EQ(par.x, serial.x);
}

namespace {

// What a fit leaves behind, compared bit for bit between thread counts.
struct outcome {
    int status = 0, np = 0, gene = 0;
    std::vector<double> fitpar, fiterr, curves;
    double chi2 = 0;
    int niter = 0, nfev = 0;
    std::vector<float> L1gen, best;

    // Exact comparison, floats included, so any change in the order of sums across threads shows
    // up here.
    bool operator==(const outcome& o) const {
        return status == o.status && np == o.np && gene == o.gene && fitpar == o.fitpar &&
               fiterr == o.fiterr && curves == o.curves && chi2 == o.chi2 && niter == o.niter &&
               nfev == o.nfev && L1gen == o.L1gen && best == o.best;
    }
};

// Copies the parameter vector and each data set's calculated log intensity, concatenated in slot
// order, out of the globals the fit leaves.
void takecommon(outcome& o) {
    o.np = NP;
    o.fitpar.assign(fitpar, fitpar + NP);
    for (int s = 0; s < ndata; s++)
        o.curves.insert(o.curves.end(), datasets[s].logIcal, datasets[s].logIcal + datasets[s].npt);
}

// A noisy film of two layers in slot 0 with five free quantities, or with
// multi set, three slots of it sharing the layers of slot 1.
void fitproblem(bool multi) {
    freshglobals();
    const int nslot = multi ? 3 : 1;
    for (int s = 0; s < nslot; s++) {
        makefilm(s, 150 + 10 * s, 4, 8.9, 0.01, 2);
        datasets[s].logI0 = 5.1;
        datasets[s].fitflag[1] = datasets[s].fitflag[2] = 1;
    }
    ndata = nslot;
    // With multi, curdata 1 makes the layers edited below those of slot 1.
    curdata = multi ? 1 : 0;
    multifit = multi ? 1 : 0;
    layer* e = models[curdata].inlay;
    e[1].thick = 140;
    e[1].fitflag[0] = e[1].fitflag[1] = e[2].fitflag[1] = e[2].fitflag[2] = 1;
}

// Installed as gaclock for these tests, so every run of the search reads the same clock value.
uint32_t fixedtick() {
    return 2718;
}

outcome lmrun(bool multi) {
    fitproblem(multi);
    outcome o;
    // runLMfit sets NP and leaves its results in globals, which are copied below.
    o.status = runLMfit(&NP);
    takecommon(o);
    o.fiterr.assign(fiterr, fiterr + NP);
    o.chi2 = LMres.chi2;
    o.niter = LMres.niter;
    o.nfev = LMres.nfev;
    return o;
}

outcome garun(bool multi) {
    fitproblem(multi);
    max_gene = 60;
    outcome o;
    o.status = runGAfit(&NP, 15, &o.gene);
    takecommon(o);
    o.L1gen.assign(L1gen, L1gen + o.gene);
    o.best.assign(gabest.par, gabest.par + NP);
    // The best cost goes after the parameters, so one vector comparison covers both.
    o.best.push_back(gabest.cost);
    return o;
}

class drvthreads : public drvfixture {
  protected:
    void SetUp() override {
        drvfixture::SetUp();
        gaclock = fixedtick;
    }
    void TearDown() override {
        // Restores the real clock and sets the thread count back to 0, which sizes the pool to the
        // usable CPUs, so later tests start from the default pool.
        gaclock = gettickcount;
        setfitthreads(0);
    }
};

} // namespace

TEST_F(drvthreads, lmfitisthesameonanynumberofthreads) {
    for (bool multi : {false, true}) {
        setfitthreads(1);
        const outcome one = lmrun(multi);
        ASSERT_GE(one.status, 1);
        // More than 1 + np evaluations shows the fit went beyond the start and one evaluation per
        // parameter, so later iterations are compared too.
        ASSERT_GT(one.nfev, 1 + one.np);
        for (int n : THREADCOUNTS) {
            setfitthreads(n);
            // The one-thread fit is the reference; each thread count must reproduce every field of
            // it exactly.
            EXPECT_TRUE(lmrun(multi) == one) << n << " threads, multi " << multi;
        }
    }
}

TEST_F(drvthreads, searchisthesameonanynumberofthreads) {
    for (bool multi : {false, true}) {
        setfitthreads(1);
        const outcome one = garun(multi);
        ASSERT_EQ(one.status, GA_FIT_END);
        // More than one generation, so the comparison covers the search's progress and not only
        // its first population.
        ASSERT_GT(one.gene, 1);
        for (int n : THREADCOUNTS) {
            setfitthreads(n);
            EXPECT_TRUE(garun(multi) == one) << n << " threads, multi " << multi;
        }
    }
}

namespace {

// Narrows the calling thread's CPUs to the first n of those it may use, and
// gives the whole set back at the end of the scope.
class affinity {
  public:
    // Takes the first n CPUs present in the saved mask; if fewer than n are allowed, all of them
    // are kept.
    explicit affinity(int n) {
        sched_getaffinity(0, sizeof(saved), &saved);
        cpu_set_t narrow;
        CPU_ZERO(&narrow);
        for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < n; cpu++)
            if (CPU_ISSET(cpu, &saved)) {
                CPU_SET(cpu, &narrow);
                kept++;
            }
        sched_setaffinity(0, sizeof(narrow), &narrow);
    }
    // Restores the full saved mask, so the narrowing never outlives the scope.
    ~affinity() { sched_setaffinity(0, sizeof(saved), &saved); }
    affinity(const affinity&) = delete;
    affinity& operator=(const affinity&) = delete;

  private:
    cpu_set_t saved;
};

} // namespace

TEST_F(drvthreads, poolfollowsthecpusthefitmayuse) {
    setfitthreads(1);
    const outcome one = lmrun(false);
    ASSERT_GE(one.status, 1);
    cpu_set_t mask;
    ASSERT_EQ(sched_getaffinity(0, sizeof(mask), &mask), 0);
    const int all = CPU_COUNT(&mask);
    ASSERT_EQ(usablecpus(), all);
    // Half the CPUs, or the one there is: never the machine's core count.
    const int narrow = std::max(1, all / 2);
    {
        affinity only(narrow);
        EXPECT_EQ(usablecpus(), narrow);
        // Rebuilds the pool from the narrowed mask; the fit on the smaller pool must still match
        // the one-thread result.
        setfitthreads(0);
        EXPECT_EQ(fitpool().size(), narrow);
        EXPECT_TRUE(lmrun(false) == one);
    }
    // The mask is back after the scope, so a fresh setfitthreads(0) sizes the pool to all usable
    // CPUs again.
    setfitthreads(0);
    EXPECT_EQ(fitpool().size(), all);
}
