/*
 * Writes a slot's curves or density profile as text files of one line per point. Each writer forms
 * every line in memory and returns EXPORT_NOTFINITE at the first value that is not finite, before
 * any file is touched. Only then does writelines open, write and close the file. Results are
 * EXPORT_* codes that exportmsg turns into status text. saveprofile and hasprofile both recompute
 * the profile through refreshprofile, which also sets nprof.
 */
#include "analysis/exportfiles.h"

#include "analysis/simulate.h"
#include "model/fresnel.h"
#include "model/profile.h"
#include "model/slots.h"
#include "platform/finite.h"
#include "platform/textutil.h"
#include "platform/textwriter.h"

#include <vector>

namespace {

// The lines are formed whole before the file is created, so that a refused
// export leaves no file behind and an existing one as it was.
int writelines(const std::string& path, const std::vector<std::string>& lines,
               std::string* reason) {
    // Zero points give EXPORT_EMPTY before anything is opened, so no empty file is created.
    if (lines.empty()) return EXPORT_EMPTY;
    TextWriter w;
    if (w.open(path)) {
        for (const std::string& line : lines)
            w.write(line);
        // A close that fails counts as a failed write as well, and falls through to the reason as
        // a failed open does.
        if (w.close()) return EXPORT_OK;
    }
    if (reason) *reason = w.reason();
    return EXPORT_NOFILE;
}

// x and one intensity per point: the measured or the model curve.
int savecurve(int s, const double* y, const std::string& path, std::string* reason) {
    const data& d = datasets[s];
    std::vector<std::string> lines;
    for (int j = 0; j < d.npt; j++) {
        // One point that is not finite refuses the whole export; the lines formed so far are
        // dropped.
        if (!allfinite({d.x[j], y[j]})) return EXPORT_NOTFINITE;
        lines.push_back(formatstr("%f  %e\n", d.x[j], y[j]));
    }
    return writelines(path, lines, reason);
}

} // namespace

int savedata(int s, const std::string& path, std::string* reason) {
    return savecurve(s, datasets[s].I, path, reason);
}

int savefit(int s, const std::string& path, std::string* reason) {
    return savecurve(s, datasets[s].Ical, path, reason);
}

int savedatafit(int s, bool rf, const std::string& path, std::string* reason) {
    const data& d = datasets[s];
    // The reference is recomputed from the model as it stands; its status text and result are
    // dropped.
    if (rf && d.npt > 0) {
        char msg[MSG_LEN];
        calcRF(s, msg);
    }
    std::vector<std::string> lines;
    for (int j = 0; j < d.npt; j++) {
        // Without rf the divisor is 1 and the intensities pass unchanged; with rf, I = 2e-3 over
        // IRF = 4e-3 writes 0.5.
        double ref = rf ? d.IRF[j] : 1.0;
        double I = d.I[j] / ref, Ical = d.Ical[j] / ref;
        if (!allfinite({d.x[j], I, Ical})) return EXPORT_NOTFINITE;
        lines.push_back(formatstr("%f  %e  %e\n", d.x[j], I, Ical));
    }
    return writelines(path, lines, reason);
}

int saveprofile(int s, const std::string& path, std::string* reason) {
    // A fresh profile each time; a count of zero reaches writelines as EXPORT_EMPTY.
    int n = refreshprofile(s);
    std::vector<std::string> lines;
    for (int j = 0; j < n; j++) {
        if (!allfinite({profz[j], profrho[j]})) return EXPORT_NOTFINITE;
        lines.push_back(formatstr("%f   %f\n", profz[j], profrho[j]));
    }
    return writelines(path, lines, reason);
}

bool hascurve(int s) {
    return datasets[s].npt > 0;
}

bool hasprofile(int s) {
    // Not a pure test: it recomputes the profile and updates nprof.
    return refreshprofile(s) > 0;
}

std::string exportmsg(int result, const std::string& path, const std::string& reason) {
    switch (result) {
    case EXPORT_EMPTY:
        return "--->Error nothing to save in this data set ";
    case EXPORT_NOFILE:
        return withreason("--->Error write file " + path, reason);
    case EXPORT_NOTFINITE:
        return NOTFINITE_MSG;
    default:
        // EXPORT_OK and any unknown code give the empty text.
        return "";
    }
}
