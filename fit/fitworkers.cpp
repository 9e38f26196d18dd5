#include "fit/fitworkers.h"

#include <algorithm>

namespace {

// A model as a fit step needs it: its input entries. The unrolled stack is
// rebuilt by every step, and no step reads an entry past nlay; copying the
// six hundred records of both tables would be most of a refresh.
void copyentries(const model& src, model& dst) {
    dst.parfile = src.parfile;
    dst.simfit = src.simfit;
    dst.nlay = src.nlay;
    dst.nglay = src.nglay;
    dst.layall = src.layall;
    std::copy(src.inlay, src.inlay + std::clamp(src.nlay, 0, MAX_LAY), dst.inlay);
}

} // namespace

fitworkers::fitworkers(int n) {
    records.resize(n);
    const std::size_t ncopies = static_cast<std::size_t>(n) * MAX_FILE;
    setcopies.resize(ncopies);
    modelcopies.resize(ncopies);
    linkcopies.resize(ncopies);
    for (int w = 0; w < n; w++) {
        works.push_back(newcurvework());
        records[w].work = works[w].get();
        privs.push_back(&records[w]);
    }
    records[0] = tablerecords(works[0].get());
    lm.nworkers = n;
    lm.priv = privs.data();
    lm.run = [](int ntasks, const std::function<void(int, int)>& task) {
        fitpool().run(ntasks, task);
    };
    parts = [this](int nparts, const std::function<void(int, stackwork&)>& job) {
        fitpool().run(nparts, [&](int p, int w) { job(p, works[w]->block); });
    };
    serialwork = newcurvework();
    if (n > 1) serialwork->parts = &parts;
    serialrecords = tablerecords(serialwork.get());
}

void fitworkers::refresh() {
    int slots[MAX_FILE];
    const int nact = activesets(slots);
    // Each worker copies its own records, a few hundred kilobytes, from tables
    // that nothing writes meanwhile.
    fitpool().run(size() - 1, [&](int t, int) {
        const int w = t + 1;
        fitrecords& r = records[w];
        for (int a = 0; a < nact; a++) {
            const int s = slots[a];
            const std::size_t c = static_cast<std::size_t>(w) * MAX_FILE + s;
            if (!setcopies[c]) {
                setcopies[c] = std::make_unique<data>();
                modelcopies[c] = std::make_unique<model>();
                linkcopies[c] = std::make_unique<linktab>();
            }
            *setcopies[c] = datasets[s];
            copyentries(models[s], *modelcopies[c]);
            *linkcopies[c] = links[s];
            r.sets[s] = setcopies[c].get();
            r.models[s] = modelcopies[c].get();
            r.links[s] = linkcopies[c].get();
        }
    });
}

void fitworkers::run(int ntasks, const std::function<void(int, fitrecords&)>& f) {
    fitpool().run(ntasks, [&](int t, int w) { f(t, records[w]); });
}

fitworkers& fitteam() {
    static std::unique_ptr<fitworkers> team;
    const int n = fitpool().size();
    if (!team || team->size() != n) team = std::make_unique<fitworkers>(n);
    return *team;
}
