#include "fit/fitworkers.h"

fitworkers::fitworkers(taskpool& p) : pool(p) {
    const int n = pool.size();
    int slots[MAX_FILE];
    const int nact = activesets(slots);
    for (int w = 0; w < n; w++) {
        works.push_back(newcurvework());
        fitrecords r = tablerecords(works.back().get());
        if (w > 0) {
            r = fitrecords{};
            r.work = works.back().get();
            for (int a = 0; a < nact; a++) {
                const int s = slots[a];
                setcopies.push_back(std::make_unique<data>(datasets[s]));
                modelcopies.push_back(std::make_unique<model>(models[s]));
                linkcopies.push_back(std::make_unique<linktab>(links[s]));
                r.sets[s] = setcopies.back().get();
                r.models[s] = modelcopies.back().get();
                r.links[s] = linkcopies.back().get();
            }
        }
        records.push_back(r);
    }
    for (fitrecords& r : records)
        privs.push_back(&r);
    lm.nworkers = n;
    lm.priv = privs.data();
    lm.run = [this](int ntasks, const std::function<void(int, int)>& task) {
        pool.run(ntasks, task);
    };
}

void fitworkers::run(int ntasks, const std::function<void(int, fitrecords&)>& f) {
    pool.run(ntasks, [&](int t, int w) { f(t, records[w]); });
}
