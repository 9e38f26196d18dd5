/*
 * Event handlers of the joiner's form. "Load File" takes the chosen name as a series' first file
 * and previews that file in Memo1. "Convert" reads the format grid, joins the series with the
 * current dead time and plots the result. The handlers share the series in files, whose rejected
 * flag makes a later Convert refuse, and tau, which the radio buttons set.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "joiner/deadtime.h"
#include "joiner/form.h"
#include "joiner/joinseries.h"
#include "joiner/preview.h"
#include "platform/convert.h"

void TForm1::Button1Click() {
    Memo1.clear();
    if (!OpenDialog1.execute()) {
        Edit1.settext("--->Error: Open file0");
        return;
    }
    Edit1.settext(OpenDialog1.filename());
    if (chooseseries(files, OpenDialog1.filename()) != 0) {
        Edit2.settext(SELECT_SERIES);
        return;
    }
    std::vector<std::string> shown;
    if (previewlines(files.firstfile, shown) != 0) return;
    for (const std::string& line : shown)
        Memo1.add(line);
    Memo1.showstart();
}

void TForm1::Button2Click() {
    // Edit5 is read again here, so a typed dead time counts even when its radio button was not
    // clicked again.
    if (RadioButton3.checked()) RadioButton3Click();
    std::array<std::string, FORMAT_ROWS> cells;
    for (int row = 1; row <= FORMAT_ROWS; ++row)
        cells[row - 1] = StringGrid1.cell(1, row);
    setformat(cells, format);

    curve joined;
    std::string msg;
    const int rc = joinseries(files, format, tau, joined, msg);
    // When the first file cannot be opened, the status line keeps its old text.
    if (rc == JOIN_NOFIRST) return;
    Edit2.settext(msg);
    if (rc != JOIN_OK) return;
    Edit4.settext(std::to_string(joined.npt));
    Edit3.settext(files.outfile);
    ui::LineSeries& line = Chart1.series(0);
    line.clear();
    for (int i = 0; i < joined.npt; ++i)
        line.add(joined.x[i], std::pow(10.0, joined.logr[i]));
    Chart1.refresh();
}

void TForm1::RadioButton1Click() {
    tau = TAU_YAP;
}

void TForm1::RadioButton2Click() {
    tau = TAU_NAI;
}

void TForm1::RadioButton3Click() {
    tau = othertau(strtofloat(Edit5.text()));
}
