// The workers of one fit: each runs the model steps of its tasks on records
// of its own, so that the trials of a search generation or the columns of a
// Jacobian are computed at the same time without touching each other.
#pragma once

#include "fit/fitproblem.h"
#include "fit/lmfit.h"
#include "fit/taskpool.h"

#include <functional>
#include <memory>
#include <vector>

class fitworkers {
  public:
    // One worker per thread of the fits' pool, which has n threads. Worker 0,
    // the calling thread, works on the analysis program's tables; every other
    // one on copies that refresh makes.
    explicit fitworkers(int n);
    fitworkers(const fitworkers&) = delete;
    fitworkers& operator=(const fitworkers&) = delete;

    // Copies the active slots' records as they stand now (the fit's set-up
    // done) into every worker but worker 0; once per fit.
    void refresh();

    int size() const { return static_cast<int>(records.size()); }
    fitrecords& operator[](int w) { return records[w]; }

    // Runs f(t, records of the worker) for t = 0 .. ntasks-1 on the fits' pool.
    void run(int ntasks, const std::function<void(int task, fitrecords& r)>& f);

    // The tables again, for the steps that a fit makes one at a time (the
    // engine's start, trial and final calls): their curves' angles are
    // shared out among the workers. Not for a task that the workers run.
    fitrecords& serial() { return serialrecords; }

    // The engine's hook for concurrent Jacobian columns, the residual
    // function's private pointer of worker w being &(*this)[w].
    const LMworkers& lmworkers() const { return lm; }

  private:
    std::vector<fitrecords> records;
    std::vector<std::unique_ptr<curvework>> works;
    // The copies of worker w at entry w * MAX_FILE + slot, made when first needed.
    std::vector<std::unique_ptr<data>> setcopies;
    std::vector<std::unique_ptr<model>> modelcopies;
    std::vector<std::unique_ptr<linktab>> linkcopies;
    std::vector<void*> privs;
    LMworkers lm;
    std::unique_ptr<curvework> serialwork;
    fitrecords serialrecords;
    curveparts parts;
};

// The workers of the fits' pool, kept from fit to fit so that their records
// are allocated once; refreshed by each fit.
fitworkers& fitteam();
