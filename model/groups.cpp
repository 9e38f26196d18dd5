// The analysis program's group expansion and ties of a data-set slot.
#include "model/groups.h"

#include "model/materi.h"
#include "model/slots.h"
#include "model/status.h"

int setlink(int s, char* msg) {
    return setlink(models[s], links[s], msg);
}

int setlayall(int s, char* msg) {
    return setlayall(models[s], links[s], datasets[s], msg);
}

int setlayall(model& m, linktab& lt, const data& d, char* msg) {
    // A tie failure empties the unrolled stack and returns before any index is computed.
    if (setlink(m, lt, msg) != 0) {
        m.layall = 0;
        return 1;
    }
    // Every entry gets its index even after a failure, but only the first failing code and entry
    // are kept: entries 1 and 3 failing report row 2.
    int failed = INDEX_OK, where = 0;
    for (int i = 0; i < m.nlay; ++i) {
        int code = calcindex(d, m.inlay[i]);
        if (code != INDEX_OK && failed == INDEX_OK) {
            failed = code;
            where = i;
        }
    }
    // Unrolling runs before the index failure is reported, so that failure still leaves an
    // unrolled stack.
    if (unrolllayers(m, msg) != 0) return 1;
    if (failed == INDEX_OK) return 0;
    if (msg) setmsg(msg, indexmsg(failed, where));
    return 1;
}
