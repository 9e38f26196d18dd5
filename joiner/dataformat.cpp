#include "joiner/dataformat.h"

#include "joiner/filepoints.h"
#include "platform/convert.h"
#include "platform/textutil.h"

void setformat(const std::array<std::string, FORMAT_ROWS>& cells, dataformat& fmt) {
    fmt.tline = strtoint(cells[0]) - 1;
    fmt.dstart = strtoint(cells[1]) - 1;
    fmt.xcol = strtoint(cells[2]) - 1;
    fmt.ycol = strtoint(cells[3]) - 1;
    fmt.i0col = trim(cells[4]).empty() ? 0 : strtoint(cells[4]) - 1;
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
