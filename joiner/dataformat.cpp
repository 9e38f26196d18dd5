#include "joiner/dataformat.h"

#include <climits>

#include "joiner/filepoints.h"
#include "platform/convert.h"
#include "platform/textutil.h"

namespace {

// The 0-based position of a grid text counting from 1. The lowest integer
// has no predecessor; it stays the lowest, out of range like any position
// below 1.
int position(const std::string& cell) {
    const int value = strtoint(cell);
    return value == INT_MIN ? INT_MIN : value - 1;
}

} // namespace

void setformat(const std::array<std::string, FORMAT_ROWS>& cells, dataformat& fmt) {
    fmt.tline = position(cells[0]);
    fmt.dstart = position(cells[1]);
    fmt.xcol = position(cells[2]);
    fmt.ycol = position(cells[3]);
    fmt.i0col = trim(cells[4]).empty() ? 0 : position(cells[4]);
}

int checkformat(const dataformat& fmt, std::string& msg) {
    struct {
        int value, row, low, high;
    } const rows[] = {
        {fmt.tline, 1, 0, MAX_LINES - 1}, {fmt.dstart, 2, 0, MAX_LINES - 1},
        {fmt.xcol, 3, 0, MAXTOK - 1},     {fmt.ycol, 4, 0, MAXTOK - 1},
        {fmt.i0col, 5, 0, MAXTOK - 1},
    };
    for (const auto& r : rows) {
        if (r.value >= r.low && r.value <= r.high) continue;
        msg = formatstr("----> Error: data format row %d must lie in %d to %d", r.row, r.low + 1,
                        r.high + 1);
        return 1;
    }
    return 0;
}
