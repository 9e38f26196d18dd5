// Where a detector file keeps its counting time and its data: the positions
// the user edits in the window's data-format grid.
#pragma once

#include <array>
#include <string>

// 0-based positions; the grid shows them counting from 1.
struct dataformat {
    int tline = 0;  // line of the counting time
    int dstart = 2; // first data line
    int xcol = 0;   // field of x
    int ycol = 2;   // field of the counts
    int i0col = 0;  // field of the monitor count; 0 = no monitor
};

// Grid rows 1 to 5 in the order of dataformat's members.
inline constexpr int FORMAT_ROWS = 5;

// Stores the grid texts, each value right after its conversion, so that a
// text which is no integer (EConvertError) leaves the later members as they
// were. An empty monitor cell means no monitor, as does "1": field 1 cannot
// serve as the monitor.
void setformat(const std::array<std::string, FORMAT_ROWS>& cells, dataformat& fmt);

// 0 when every position lies in the line table and the field table;
// else 1 with a status text naming the grid row.
int checkformat(const dataformat& fmt, std::string& msg);
