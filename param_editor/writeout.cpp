// Write Param's checks and its writing.
#include "param_editor/writeout.h"

#include "model/paramwriter.h"
#include "model/status.h"
#include "platform/paths.h"
#include "platform/textutil.h"

namespace editor {

namespace {

// The readers split a line at blank, comma, tab and newline and cut it at
// ';'; a line end inside a text would start a further line.
bool splits(const std::string& text) {
    for (unsigned char c : text)
        if (c <= ' ' || c == ',' || c == ';') return true;
    return false;
}

} // namespace

int checknames(const model& m, char* msg) {
    for (int i = 0; i < m.nlay && i < MAX_LAY; ++i) {
        const layer& e = m.inlay[i];
        const char* what = splits(e.typ) ? "typ" : splits(e.materi) ? "materi" : nullptr;
        if (what) {
            setmsg(msg,
                   formatstr("--->Error: row %d %s holds a blank, comma, tab or ;", i + 1, what));
            return 1;
        }
    }
    return 0;
}

std::string listmf(const std::string& folder) {
    std::string list;
    for (const std::string& name : findfiles(folder, "*.mf"))
        list += name + "\r\n";
    return list;
}

std::string refusedrow(const refusedline& r) {
    if (r.line <= PARAM_HEADER_LINES) return refusaltext(formatstr(": header line %d", r.line), r);
    const int row = (r.line - PARAM_HEADER_LINES - 1) / PARAM_ENTRY_LINES + 1;
    return refusaltext(formatstr(": row %d", row), r);
}

int checklines(const data& d, const model& m, char* msg) {
    return checkparam(d, m, msg, refusedrow);
}

std::string writeparamfile(const data& d, const model& m, const std::string& path) {
    std::string why;
    const int r = writeparam(d, m, path, &why, refusedrow);
    if (r > 0) return why;
    return r == 0 ? "" : withreason("--->Error: cannot write " + path, why);
}

} // namespace editor
