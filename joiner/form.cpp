/*
 * Builds the joiner window. It places every control, sets up the chart with a logarithmic rate
 * axis, fills the data-format grid with its labels and start values, starts with the YAP dead
 * time, and connects the buttons and radio buttons to their handlers.
 */
#include "joiner/form.h"

#include "joiner/deadtime.h"

namespace {

// Row labels and start values of the data-format grid, rows 0 to 5.
const char* const formatrows[][2] = {
    {"Position", "column"}, {"time ", "1"},   {"data start", "3"},
    {"x  row ", "1"},       {"y  row ", "3"}, {"I0 row (*)", ""},
};

} // namespace

TForm1::TForm1() {
    setcaption("Brenu       2018");
    setboldfont(true);
    setbounds(-1, -1, 900, 600);

    Label1.setbounds(16, 10, 200, 22);
    Label4.setbounds(16, 32, 240, 22);
    Label2.setbounds(16, 64, 100, 20);
    RadioButton1.setbounds(16, 86, 70, 22);
    RadioButton2.setbounds(90, 86, 70, 22);
    RadioButton3.setbounds(164, 86, 80, 22);
    // These captions sit under the YAP and NaI buttons and show TAU_YAP and TAU_NAI in
    // microseconds, rounded: 4.538965e-7 s reads 0.45 and 2.253545e-6 s reads 2.25.
    Label7.setbounds(34, 110, 50, 20);
    Label8.setbounds(108, 110, 50, 20);
    // This edit sits beside the Other button and the (μsec) label. The 1.0 written into it below
    // would go through othertau as 1e-6 s.
    Edit5.setbounds(164, 108, 60, 24);
    Label5.setbounds(230, 110, 60, 20);
    Button1.setbounds(16, 146, 100, 30);
    Edit1.setbounds(124, 148, 340, 26);
    Edit2.setbounds(16, 184, 448, 26);
    Label6.setbounds(16, 222, 260, 20);
    StringGrid1.setbounds(16, 244, 184, 160);
    StringGrid1.setcolwidth(0, 100);
    StringGrid1.setcolwidth(1, 80);
    StringGrid1.setrowheight(26);
    Label3.setbounds(244, 250, 60, 20);
    Edit4.setbounds(304, 248, 80, 26);
    Button2.setbounds(244, 290, 100, 30);
    Edit3.setbounds(244, 330, 220, 26);
    Chart1.setbounds(480, 10, 404, 404);
    Memo1.setbounds(16, 428, 868, 130);

    Edit2.setcolor(ui::grey);
    Edit2.setstatusline(true);
    Memo1.setreadonly(true);
    Chart1.addseries(ui::red);
    Chart1.bottomaxis().settitle("x data");
    Chart1.leftaxis().settitle("Int (cps)");
    Chart1.leftaxis().setlogarithmic(true);

    // The detector checked at start sets the dead time.
    tau = TAU_YAP;
    Memo1.clear();
    // Row 0 is the header. Rows 1 to 5 follow dataformat's members and count from 1. So "1", "3",
    // "1", "3" are the defaults 0, 2, 0, 2, and the empty I0 cell means no monitor.
    for (int row = 0; row < 6; ++row) {
        StringGrid1.setcell(0, row, formatrows[row][0]);
        StringGrid1.setcell(1, row, formatrows[row][1]);
    }
    Edit1.settext("");
    Edit3.settext("");
    Edit4.settext("");
    Edit2.settext("-----> load xxx-0 or xxx_00000 file ");
    Edit5.settext("1.0");

    // Handlers are attached only after every control has its start text.
    Button1.onclick([this] { Button1Click(); });
    Button2.onclick([this] { Button2Click(); });
    RadioButton1.onclick([this] { RadioButton1Click(); });
    RadioButton2.onclick([this] { RadioButton2Click(); });
    RadioButton3.onclick([this] { RadioButton3Click(); });
}
