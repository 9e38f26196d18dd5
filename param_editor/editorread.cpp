// The editor's parameter-file reader: the 12 header lines and the layer
// entries, read into scratch records and stored only when complete.
#include "param_editor/editorread.h"

#include <memory>

#include "model/stack.h"
#include "model/status.h"
#include "model/textlines.h"
#include "param_editor/editorslots.h"
#include "platform/convert.h"
#include "platform/paths.h"
#include "platform/textutil.h"

namespace editor {

namespace {

constexpr int HEADER_LINES = 12;
constexpr int ENTRY_LINES = 5;
// readlines keeps no more lines than the entry table can take.
static_assert((MAX_LINES - HEADER_LINES) / ENTRY_LINES <= MAX_LAY);

// What one read produces; the slot receives it only when it is complete.
struct scratch {
    data d;
    model m;
    linktab lt;
    std::string datafile;
};

// Splits line into tok; true when it holds at least need fields, or exactly
// need when exact is set.
bool split(const std::string& line, int need, bool exact) {
    const int nf = splitline(line.c_str(), maxtok, tok);
    return exact ? nf == need : nf >= need;
}

// Lines 1 to 12. Result 0, or 1 with the text in msg.
int readheader(const std::string* lines, scratch& r, const std::string& dir, char* msg) {
    data& d = r.d;
    int* const intfield[4] = {&r.m.simfit, &d.linlog, &d.probe, &d.xaxis};
    double* const realfield[3] = {&d.pol, &d.lamda, &d.diverg};
    for (int k = 0; k < 7; ++k) {
        if (!split(lines[k], 1, false)) {
            setmsg(msg, "--->Error: param format");
            return 1;
        }
        if (k < 4)
            *intfield[k] = strtoint(tok[0]);
        else
            *realfield[k - 4] = strtofloat(tok[0]);
    }
    if (!split(lines[7], 2, true)) {
        setmsg(msg, "--->Error: xmin, xmax");
        return 1;
    }
    d.xmin = strtofloat(tok[0]);
    d.xmax = strtofloat(tok[1]);
    if (!split(lines[8], 1, false)) {
        setmsg(msg, "--->Error: param format");
        return 1;
    }
    r.datafile = tok[0];
    d.fname = dir + r.datafile;
    double* const fitted[3][3] = {{&d.x0sift, &d.x0sift_min, &d.x0sift_max},
                                  {&d.logI0, &d.logI0_min, &d.logI0_max},
                                  {&d.BG, &d.BG_min, &d.BG_max}};
    for (int q = 0; q < 3; ++q) {
        if (!split(lines[9 + q], 4, true)) {
            setmsg(msg, "--->Error: param format");
            return 1;
        }
        *fitted[q][0] = strtofloat(tok[0]);
        *fitted[q][1] = strtofloat(tok[2]);
        *fitted[q][2] = strtofloat(tok[3]);
        d.step[q] = datstep[q];
        // The data-set flags are written as integers but read as decimals.
        d.fitflag[q] = trunctoint(strtofloat(tok[1]));
    }
    return 0;
}

// The four value lines of entry e from line index first. False when one
// does not hold exactly 4 fields.
bool readvalues(layer& e, const std::string* lines, int first) {
    double* const field[4][3] = {{&e.dens, &e.dens_min, &e.dens_max},
                                 {&e.thick, &e.thick_min, &e.thick_max},
                                 {&e.sig, &e.sig_min, &e.sig_max},
                                 {&e.mag, &e.mag_min, &e.mag_max}};
    for (int q = 0; q < 4; ++q) {
        if (!split(lines[first + q], 4, true)) return false;
        *field[q][0] = strtofloat(tok[0]);
        e.fitflag[q] = strtoint(tok[1]);
        *field[q][1] = strtofloat(tok[2]);
        *field[q][2] = strtofloat(tok[3]);
        e.step[q] = laystep[q];
    }
    return true;
}

// The name line of entry i of m. False when it is refused.
bool readname(model& m, int i, const std::string& line, const std::string& prev, int& head) {
    if (!split(line, 2, false)) return false;
    layer& e = m.inlay[i];
    e.typ = uppercase(tok[0]);
    e.materi = tok[1];
    const int kind = setgroupkind(m, i, prev, head);
    if (kind < 0) return false;
    if (kind != KIND_HEAD) return true;
    if (!split(line, 4, false)) return false;
    e.rept = strtoint(tok[2]);
    e.sigjoin = strtoint(tok[3]);
    return true;
}

} // namespace

int setlayall(model& m, linktab& lt, char* msg) {
    if (setlink(m, lt, msg) != 0) {
        m.layall = 0;
        return 1;
    }
    return unrolllayers(m, msg);
}

int setlay(model& m, linktab& lt, int n, const std::string* lines, char* msg) {
    m.nlay = n;
    m.nglay = 0;
    m.layall = 0;
    std::string prev;
    int head = 0;
    for (int i = 0; i < n; ++i) {
        const int nameline = HEADER_LINES + ENTRY_LINES * i;
        if (!readname(m, i, lines[nameline], prev, head)) return 1;
        prev = m.inlay[i].typ;
        if (!readvalues(m.inlay[i], lines, nameline + 1)) return 1;
    }
    return setlayall(m, lt, msg) == 0 ? 0 : 2;
}

int readparam(int s, const std::string& path, char* msg) {
    std::string lines[MAX_LINES];
    int count = 0;
    const int read = readlines(path, count, lines);
    if (read != 0 || count == 0) {
        setmsg(msg, readlinesmsg(read, path));
        return PAR_NOFILE;
    }
    if (count < HEADER_LINES || (count - HEADER_LINES) % ENTRY_LINES != 0) {
        setmsg(msg, "--->Error param line number. Space at Line end? ");
        return PAR_HEADER;
    }
    auto r = std::make_unique<scratch>();
    const std::string dir = extractfilepath(path);
    if (readheader(lines, *r, dir, msg) != 0) return PAR_HEADER;
    const int n = (count - HEADER_LINES) / ENTRY_LINES;
    setmsg(msg, "---> OK");
    const int code = setlay(r->m, r->lt, n, lines, msg);
    if (code == 1) {
        setmsg(msg, "---> Error");
        return PAR_ENTRY;
    }
    r->m.parfile = path;
    datasets[s] = r->d;
    models[s] = r->m;
    links[s] = r->lt;
    curfname = path;
    pardir = dir;
    datafile = r->datafile;
    return PAR_OK;
}

} // namespace editor
