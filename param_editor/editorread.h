// The editor's parameter-file reader. It follows the file format of the
// analysis program's reader but opens no material or data file, keeps the
// magnetic moments of the file, demands exact field counts on the lines of
// several values, refuses lines too short for what is read from them, and
// reads into a scratch pair of records: only a complete read replaces the
// slot, so that a refused file leaves the edited model as it was.
#pragma once

#include <string>

#include "model/records.h"

namespace editor {

// readparam results.
constexpr int PAR_OK = 0;      // the slot holds the file (msg "---> OK" or a capacity text)
constexpr int PAR_NOFILE = -1; // not a readable regular file, only blank lines, or too many
constexpr int PAR_HEADER = 1;  // line count, or a header line refused
constexpr int PAR_ENTRY = 2;   // a layer entry refused: "---> Error"

// Reads the parameter file path into slot s of the editor's tables. On
// PAR_OK the slot holds the file's header and entries (every entry after
// them empty), models[s].parfile = curfname = path, and pardir and datafile
// are those of the file; on any other result nothing changes but msg (MSG_LEN
// characters), which tells why. A number field that does not convert throws
// EConvertError, with nothing changed.
int readparam(int s, const std::string& path, char* msg);

// Reads the n entries (at most MAX_LAY) that follow the 12 header lines of
// lines into m (nlay n), then ties and unrolls them (setlayall). Each name
// line needs a type token starting with S or G (upper-cased as read) and a
// material name, a group head also its rept and sigjoin; each value line
// exactly 4 fields, the fit flag a strict integer. Result 0, 1 when an entry
// is refused, 2 when every entry was read but a capacity of the unrolled
// stack or the ties was exceeded (msg then holds its text).
int setlay(model& m, linktab& lt, int n, const std::string* lines, char* msg);

// The tie step and the unrolling of m, without any optical index. Result 0,
// or 1 with the capacity text in msg.
int setlayall(model& m, linktab& lt, char* msg);

} // namespace editor
