// Tied parameters and the unrolling of repeated layer groups.
#include "model/stack.h"

#include <algorithm>
#include <cmath>

#include "model/status.h"
#include "platform/textutil.h"

namespace {

double& quantity(layer& e, int q) {
    switch (q) {
    case 0:
        return e.dens;
    case 1:
        return e.thick;
    case 2:
        return e.sig;
    default:
        return e.mag;
    }
}

// Members of the group headed by entry i that exist in the model; a head
// record edited out of step with the entries below it cannot reach past them.
int groupsize(const model& m, int i) {
    return std::max(0, std::min(m.inlay[i].gcnt, m.nlay - i));
}

long long unrolledcount(const model& m) {
    long long count = 0;
    for (int i = 0; i < m.nlay; ++i) {
        const layer& e = m.inlay[i];
        if (e.kind == KIND_SINGLE)
            count += 1;
        else if (e.kind == KIND_HEAD)
            count += static_cast<long long>(std::max(0, e.rept)) * groupsize(m, i);
    }
    return count;
}

} // namespace

int setgroupkind(model& m, int i, const std::string& prevtyp, int& head) {
    layer& e = m.inlay[i];
    const char first = e.typ.empty() ? '\0' : e.typ[0];
    if (first != 'S' && first != 'G') return -1;
    if (first == 'G' && e.typ != prevtyp) {
        e.kind = KIND_HEAD;
        e.gcnt = 1;
        m.nglay += 1;
        head = i;
        return KIND_HEAD;
    }
    e.rept = 0;
    e.sigjoin = 0;
    if (first == 'S') {
        e.kind = KIND_SINGLE;
        return KIND_SINGLE;
    }
    e.kind = KIND_MEMBER;
    e.gcnt = m.inlay[head].gcnt + 1;
    m.inlay[head].gcnt = e.gcnt;
    return KIND_MEMBER;
}

int setlink(model& m, linktab& lt, char* msg) {
    int count = 0;
    for (int i = 0; i < m.nlay; ++i) {
        for (int q = 0; q < 4; ++q) {
            int f = m.inlay[i].fitflag[q];
            if (f >= 0) continue;
            int j = -(f + 1);
            if (j >= i) continue;
            quantity(m.inlay[i], q) = quantity(m.inlay[j], q);
            if (count < MAX_PAR) {
                lt.ltyp[count] = q;
                lt.lfrom[count] = j;
                lt.lto[count] = i;
            }
            ++count;
        }
    }
    lt.nlink = std::min(count, MAX_PAR);
    if (count <= MAX_PAR) return 0;
    if (msg) setmsg(msg, formatstr("--->Error %d ties, MAX_PAR is %d", count, MAX_PAR));
    return 1;
}

int unrolllayers(model& m, char* msg) {
    long long total = unrolledcount(m);
    if (total > MAX_LAYALL) {
        m.layall = 0;
        if (msg)
            setmsg(msg, formatstr("--->Error %lld layers unrolled, MAX_LAYALL is %d", total,
                                  MAX_LAYALL));
        return 1;
    }
    int b = 0;
    for (int i = 0; i < m.nlay; ++i) {
        const layer& head = m.inlay[i];
        if (head.kind == KIND_SINGLE) {
            m.exlay[b++] = head;
        } else if (head.kind == KIND_HEAD) {
            int G = groupsize(m, i);
            int R = head.rept;
            if (G <= 0 || R <= 0) continue;
            int span = G * R - 1;
            // A group unrolling into one layer has no ramp: it keeps its roughness.
            double d = span > 0 ? (m.inlay[i + G - 1].sig - head.sig) / span : 0;
            for (int r = 0; r < R; ++r) {
                for (int k = 0; k < G; ++k) {
                    layer& u = m.exlay[b++];
                    u = m.inlay[i + k];
                    if (head.sigjoin == 0) continue;
                    u.sig += (r * G + k) * d;
                    // When the step overflows, the last layer's roughness, its
                    // own plus the whole rise, lies beyond the double range too.
                    if (!std::isfinite(u.sig)) {
                        m.layall = 0;
                        const char* text =
                            "--->Error sig ramp out of range in the group at layer %d";
                        if (msg) setmsg(msg, formatstr(text, i));
                        return 1;
                    }
                }
            }
        }
    }
    m.layall = b;
    return 0;
}
