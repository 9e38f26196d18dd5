// The analysis program's parameter-file reader: header, layer entries,
// material files, unrolling, then the curve.
#include "model/paramfile.h"

#include "model/datafile.h"
#include "model/groups.h"
#include "model/materi.h"
#include "model/paramwriter.h"
#include "model/slots.h"
#include "model/stack.h"
#include "model/status.h"
#include "model/textlines.h"
#include "platform/convert.h"
#include "platform/paths.h"
#include "platform/textutil.h"

namespace {

constexpr int HEADER_LINES = 12;
constexpr int ENTRY_LINES = 5;

// Fields each header line must hold, lines 1 to 12.
constexpr int headerfields[HEADER_LINES] = {1, 1, 1, 1, 1, 1, 1, 2, 1, 4, 4, 4};

// A split of line number lineno (1-based among the non-blank lines) that
// gave nf fields. A line with fewer than need fields would take the missing
// ones from an earlier line, so it is refused. Result 0, or 1 with the text
// in msg.
int checkfields(int nf, int lineno, int need, char* msg) {
    if (nf < 0) {
        setmsg(msg, splitmsg(nf, formatstr("in param line %d", lineno).c_str()));
        return 1;
    }
    if (nf < need) {
        setmsg(msg, formatstr("--->Error param line %d needs %d field%s", lineno, need,
                              need == 1 ? "" : "s"));
        return 1;
    }
    return 0;
}

int splitneed(const std::string& line, int lineno, int need, char* msg) {
    return checkfields(splitline(line.c_str(), maxtok, tok), lineno, need, msg);
}

void readheader(int s, const std::string* lines) {
    data& d = datasets[s];
    model& m = models[s];
    int* const intfield[4] = {&m.simfit, &d.linlog, &d.probe, &d.xaxis};
    for (int k = 0; k < 4; ++k) {
        splitline(lines[k].c_str(), maxtok, tok);
        *intfield[k] = strtoint(tok[0]);
    }
    double* const realfield[3] = {&d.pol, &d.lamda, &d.diverg};
    for (int k = 0; k < 3; ++k) {
        splitline(lines[4 + k].c_str(), maxtok, tok);
        *realfield[k] = strtofloat(tok[0]);
    }
    splitline(lines[7].c_str(), maxtok, tok);
    d.xmin = strtofloat(tok[0]);
    d.xmax = strtofloat(tok[1]);
    pardir = extractfilepath(m.parfile);
    splitline(lines[8].c_str(), maxtok, tok);
    datafile = tok[0];
    d.fname = pardir + datafile;
    double* const fitted[3][3] = {{&d.x0sift, &d.x0sift_min, &d.x0sift_max},
                                  {&d.logI0, &d.logI0_min, &d.logI0_max},
                                  {&d.BG, &d.BG_min, &d.BG_max}};
    for (int q = 0; q < 3; ++q) {
        splitline(lines[9 + q].c_str(), maxtok, tok);
        *fitted[q][0] = strtofloat(tok[0]);
        // The data-set flags are written as integers but read as decimals.
        d.fitflag[q] = trunctoint(strtofloat(tok[1]));
        *fitted[q][1] = strtofloat(tok[2]);
        *fitted[q][2] = strtofloat(tok[3]);
        d.step[q] = datstep[q];
    }
}

// The four value lines of entry e, starting at line index first.
int readvalues(layer& e, const std::string* lines, int first, char* msg) {
    double* const field[4][3] = {{&e.dens, &e.dens_min, &e.dens_max},
                                 {&e.thick, &e.thick_min, &e.thick_max},
                                 {&e.sig, &e.sig_min, &e.sig_max},
                                 {&e.mag, &e.mag_min, &e.mag_max}};
    for (int q = 0; q < 4; ++q) {
        if (splitneed(lines[first + q], first + q + 1, 4, msg) != 0) return 1;
        *field[q][0] = strtofloat(tok[0]);
        e.fitflag[q] = strtoint(tok[1]);
        *field[q][1] = strtofloat(tok[2]);
        *field[q][2] = strtofloat(tok[3]);
        e.step[q] = laystep[q];
    }
    return 0;
}

} // namespace

int readparam(int s, char* msg) {
    setmsg(msg, "--->OK");
    model& m = models[s];
    curfname = m.parfile;
    std::string lines[MAX_LINES];
    int count = 0;
    const int read = readlines(curfname, count, lines);
    if (read != 0 || count == 0) {
        setmsg(msg, readlinesmsg(read, curfname));
        return -1;
    }
    if (count < HEADER_LINES || (count - HEADER_LINES) % ENTRY_LINES != 0) {
        setmsg(msg, "--->Error param line number. Line end space? ");
        return 1;
    }
    // Every header line is checked before any is stored, so a refused
    // header leaves the slot as it was.
    for (int k = 0; k < HEADER_LINES; ++k)
        if (splitneed(lines[k], k + 1, headerfields[k], msg) != 0) return 1;
    readheader(s, lines);
    m.nlay = 0;
    m.nglay = 0;
    m.layall = 0;
    // The slot's points are those of the file read before: none may stay
    // under this file's name. A layer part that stops, refused or on a number
    // that does not convert, leaves the slot without points, and so does a
    // data file that readdata refuses; a complete read gives it the file's.
    datasets[s].npt = 0;
    if (setlay(s, (count - HEADER_LINES) / ENTRY_LINES, lines, msg) != 0) return 0;
    readdata(s, msg);
    return 0;
}

int setlay(int s, int n, const std::string* lines, char* msg) {
    setmsg(msg, "setlay OK!");
    model& m = models[s];
    if (n > MAX_LAY) {
        setmsg(msg, formatstr("--->Error %d layers, MAX_LAY is %d", n, MAX_LAY));
        return 1;
    }
    m.nlay = n;
    m.nglay = 0;
    m.layall = 0;
    // Whatever entry the file stops at, it and the entries after it hold
    // only what this file gave them, never the texts, values or material
    // constants of the model read before.
    for (int i = 0; i < n; ++i)
        m.inlay[i] = layer{};
    for (layer& e : m.exlay)
        e = layer{};
    std::string prev;
    int head = 0;
    for (int i = 0; i < n; ++i) {
        const int nameline = HEADER_LINES + ENTRY_LINES * i;
        layer& e = m.inlay[i];
        int nf = splitline(lines[nameline].c_str(), maxtok, tok);
        if (checkfields(nf, nameline + 1, 1, msg) != 0) return 1;
        e.typ = uppercase(tok[0]);
        if (nf > 1) e.materi = tok[1];
        const int kind = setgroupkind(m, i, prev, head);
        if (kind < 0) {
            setmsg(msg, "--->Error layer type S or G");
            return 1;
        }
        if (checkfields(nf, nameline + 1, kind == KIND_HEAD ? 4 : 2, msg) != 0) return 1;
        if (kind == KIND_HEAD) {
            e.rept = strtoint(tok[2]);
            e.sigjoin = strtoint(tok[3]);
        }
        prev = e.typ;
        if (readvalues(e, lines, nameline + 1, msg) != 0) return 1;
        int code = readmateri(s, i);
        if (code != MATERI_OK) {
            setmsg(msg, materimsg(code, e.materi));
            return 1;
        }
    }
    return setlayall(s, msg) == 0 ? 0 : 1;
}

int writeparam(int s, const std::string& path, std::string* why) {
    return writeparam(datasets[s], models[s], path, why);
}
