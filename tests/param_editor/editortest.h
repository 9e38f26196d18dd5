// What the editor's tests share: the fixture file, its lines, and parameter
// files built from them in a temporary folder.
#pragma once

#include <string>
#include <vector>

#include "param_editor/paramsheet.h"
#include "tests/model/testfiles.h"

// A parameter file in the writer's own format: a neutron header with pol -1,
// a substrate, a single layer named a.mfb.mf, a group head G1 of W.MF with
// rept 0 and sigjoin 1, and a group GW of x.mf.mf (mag 2.2) and Fe.mf whose
// dens is tied to entry 1.
inline std::string editorfixture(const std::string& name) {
    return std::string(TOLMO_FIXTURES) + "param_editor/" + name;
}

// The lines of text, each with its line end.
inline std::vector<std::string> linesof(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size() - 1;
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

inline std::vector<std::string> fixturelinesof(const std::string& name) {
    return linesof(readbytes(editorfixture(name)));
}

// One entry as a user writes it: the name line, then four value lines of
// value 1, the given fit flag and bounds 0 and 2.
inline std::string entrytext(const std::string& nameline, const std::string& flag = "0") {
    std::string text = nameline + "\r\n";
    for (int q = 0; q < 4; ++q)
        text += "1.0 " + flag + " 0 2\r\n";
    return text;
}

// The fixture's 12 header lines followed by body.
inline std::string withheader(const std::string& body) {
    std::vector<std::string> lines = fixturelinesof("edited.par");
    lines.resize(12);
    return join(lines) + body;
}

// The road of Load param followed by Write Param without the window: the
// file in read into the edited slot, shown in a sheet, committed, checked
// and written to out. edit changes the sheet in between. Result "" or the
// text that stopped it.
std::string writeback(const std::string& in, const std::string& out,
                      void (*edit)(editor::paramsheet&) = nullptr);
