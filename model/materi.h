// Material files and the optical index of a layer entry.
#pragma once

#include <string>

#include "model/records.h"

// readmateri results.
constexpr int MATERI_OK = 0;
constexpr int MATERI_NOFILE = 1;     // the file cannot be opened
constexpr int MATERI_SHORT = 2;      // fewer than seven lines, or a blank one among them
constexpr int MATERI_LONG = 3;       // a line longer than splitline handles
constexpr int MATERI_FIELDS = 4;     // a line with more fields than the field table holds
constexpr int MATERI_NOTREGULAR = 5; // a folder, FIFO or device

// calcindex results.
constexpr int INDEX_OK = 0;
constexpr int INDEX_NOAW = 1;    // molar mass 0: the formulas divide by it
constexpr int INDEX_NOLAMDA = 2; // neutrons at wavelength 0
constexpr int INDEX_RANGE = 3;   // the index lies beyond the double range

// Reads the material file of input entry i of slot s, looked up in pardir
// under the entry's materi: lines 2 to 6 give aw, f1, f2, bc, sabs and
// line 7 the entry's mag; then computes the entry's index. Nothing of the
// entry changes unless all seven lines were read. Sets parpath to pardir
// and curfname to the material file's path.
int readmateri(int s, int i);

// Status text of a readmateri failure for the entry's material name.
std::string materimsg(int code, const std::string& materi);

// Computes n and nmag of e for the wavelength and probe of d: X-rays from f1
// and f2, neutrons from bc, sabs and mag; n = 0 for other probes. When the
// index is undefined (INDEX_NOAW, INDEX_NOLAMDA) or beyond the double range
// (INDEX_RANGE, from huge densities, scattering factors or wavelengths), n
// and nmag are set to 0.
int calcindex(const data& d, layer& e);
// The same for input entry i of slot s.
int calcindex(int s, int i);

// Status text of a calcindex failure of input entry i (from 0), which names
// the entry by its row in the layer grid, i + 1.
std::string indexmsg(int code, int i);
