// Writes a parameter file from a data-set header and a layer model.
#include "model/paramwriter.h"

#include "model/status.h"
#include "model/textlines.h"
#include "platform/paths.h"
#include "platform/textutil.h"
#include "platform/textwriter.h"

const char* const parcomment[20] = {
    "           ; (0/1=sim/fit)",
    "           ; (0/1=Lin/Log)",
    "           ; (0/1=Xray/Neutron) ",
    "           ; (0/1/2=th, 2th, q)",
    "           ; (0/1/-1=nonmag/pol+/pol-)",
    "          ; lamd(A)",
    "         ; beam divergence (x-unit FWHM)",
    "              ; x min max range",
    "         ; data file name",
    "   ; x0_shift, fit, min, max",
    "   ; Log(I0), fit, min, max",
    "   ; BG(cps), fit, min, max",
    "                               ; layer, name --->(Substrate)",
    "                               ; layer, name",
    "                       ; group, name, rept, sigjoin",
    "                               ; group, name",
    "   ; rho(g/cm3), fit, min, max",
    "   ; t(A), fit, min, max",
    "   ; sig(A), fit, min, max",
    "   ; mag, fit, min, max",
};

namespace {

// Gathers the lines in file order and notes the first that cannot be written.
class linesink {
  public:
    // The sink writes into the caller's string, cleared here, so after a refusal it holds only the
    // lines before the refused one.
    explicit linesink(std::string& text) : text_(text) { text_.clear(); }

    // One line: its values, then what follows them (blanks and the comment).
    void put(const std::string& values, const std::string& rest) {
        // Past the piece even a blank or control byte would be dropped by the
        // readers: a value is written whole or not at all.
        if (values.size() > PIECE_MAX) {
            // refuse counts this line itself, so the numbers of later lines stay those of the
            // file.
            refuse(LINE_TOOLONG);
            return;
        }
        ++count_;
        // After the first refusal, lines are still counted but no longer appended.
        if (refused_.line != 0) return;
        const std::string line = values + rest;
        // values are at most PIECE_MAX here, so cutting at PIECE_MAX shortens only the comment,
        // which the readers ignore.
        text_ += onepiece(line) ? line : line.substr(0, PIECE_MAX);
        text_ += '\n';
    }
    // The next line, which cannot be written for why.
    void refuse(int why) {
        ++count_;
        // count_ already includes this line, so the kept number is its 1-based position, such as 9
        // for the data-file line.
        if (refused_.line == 0) refused_ = {count_, why};
    }
    refusedline refused() const { return refused_; }

  private:
    std::string& text_;
    int count_ = 0;
    refusedline refused_;
};

void putheader(linesink& out, const data& d, const model& m) {
    const int ints[4] = {m.simfit, d.linlog, d.probe, d.xaxis};
    for (int k = 0; k < 4; ++k)
        out.put(formatstr("%10d", ints[k]), formatstr(" %s ", parcomment[k]));
    // %10.0f writes pol as a whole number, as the 0/1/-1 of its comment expects.
    out.put(formatstr("%10.0f", d.pol), formatstr(" %s ", parcomment[4]));
    out.put(formatstr("%9.6f", d.lamda), formatstr(" %s ", parcomment[5]));
    out.put(formatstr("%9.6f", d.diverg), formatstr(" %s ", parcomment[6]));
    out.put(formatstr("%9.6f      %9.6f", d.xmin, d.xmax), formatstr(" %s ", parcomment[7]));
    const std::string datafile = extractfilename(d.fname);
    if (datafile.empty())
        out.refuse(LINE_NODATAFILE);
    else
        out.put(datafile, formatstr(" %s ", parcomment[8]));
    const double value[3][3] = {{d.x0sift, d.x0sift_min, d.x0sift_max},
                                {d.logI0, d.logI0_min, d.logI0_max},
                                {d.BG, d.BG_min, d.BG_max}};
    // The fit flags go out as integers with %4d; readheader reads them as decimals and truncates
    // them.
    for (int q = 0; q < 3; ++q)
        out.put(formatstr("%10.6e %4d  %10.6e  %10.6e", value[q][0], d.fitflag[q], value[q][1],
                          value[q][2]),
                formatstr("  %s ", parcomment[9 + q]));
}

// Entry i (0 the substrate): its name line by kind, then its four value lines.
void putentry(linesink& out, const layer& e, int i) {
    const char* typ = e.typ.c_str();
    const char* materi = e.materi.c_str();
    // A head adds rept and sigjoin as fields 3 and 4, which setlay demands of a head; other
    // entries give type and material, with comment 15 for a member, 12 for the substrate (i 0),
    // else 13.
    if (e.kind == KIND_HEAD)
        out.put(formatstr("%s  %s %4d %3d", typ, materi, e.rept, e.sigjoin),
                formatstr(" %s", parcomment[14]));
    else
        out.put(formatstr("%s  %s", typ, materi),
                formatstr("  %s ", parcomment[e.kind == KIND_MEMBER ? 15
                                              : i == 0              ? 12
                                                                    : 13]));
    const double value[4][3] = {{e.dens, e.dens_min, e.dens_max},
                                {e.thick, e.thick_min, e.thick_max},
                                {e.sig, e.sig_min, e.sig_max},
                                {e.mag, e.mag_min, e.mag_max}};
    for (int q = 0; q < 4; ++q)
        out.put(formatstr("%10.6e %4d  %10.6e  %10.6e", value[q][0], e.fitflag[q], value[q][1],
                          value[q][2]),
                formatstr(" %s ", parcomment[16 + q]));
}

} // namespace

refusedline paramtext(const data& d, const model& m, std::string& text) {
    linesink out(text);
    putheader(out, d, m);
    // At most MAX_LAY entries are written, the most setlay accepts, even when nlay is larger.
    for (int i = 0; i < m.nlay && i < MAX_LAY; ++i)
        putentry(out, m.inlay[i], i);
    return out.refused();
}

std::string refusaltext(const std::string& where, const refusedline& r) {
    if (r.why == LINE_NODATAFILE) return "--->Error" + where + " names no data file";
    return formatstr("--->Error%s too long to write (%d bytes max)", where.c_str(), PIECE_MAX);
}

std::string refusalmsg(const refusedline& r) {
    return refusaltext(formatstr(" param line %d", r.line), r);
}

int checkparam(const data& d, const model& m, char* msg,
               std::string (*word)(const refusedline& r)) {
    std::string text;
    const refusedline r = paramtext(d, m, text);
    // The text is built only to find a refusal and is then dropped; msg changes only on failure.
    if (r.line == 0) return 0;
    setmsg(msg, word(r));
    return 1;
}

int writeparam(const data& d, const model& m, const std::string& path, std::string* why,
               std::string (*word)(const refusedline& r)) {
    std::string text;
    const refusedline r = paramtext(d, m, text);
    // The refusal returns before anything is opened, so a file at path stays as it was; a line
    // number of at least 1 stays apart from 0 and -1.
    if (r.line != 0) {
        if (why) *why = word(r);
        return r.line;
    }
    TextWriter out;
    if (out.open(path)) {
        out.write(text);
        // Success is judged by close alone; a failed open or close both reach the -1 path with the
        // writer's reason.
        if (out.close()) return 0;
    }
    if (why) *why = out.reason();
    return -1;
}
