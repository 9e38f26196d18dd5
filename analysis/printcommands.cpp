// Printing of the reflectivity chart and of the profile.
#include "analysis/tform1.h"

namespace {

// Landscape on the default printer. No printer ends the command with the
// printing error; a printer that refuses the job, such as a file printer
// whose file cannot be created, is told in the status line.
void printchart(TForm1& f, ui::Chart& chart) {
    try {
        chart.printlandscape();
    } catch (const ui::EPrintRefused& e) {
        f.Edit4.settext(std::string("--->Error print: ") + e.what());
    }
}

} // namespace

void TForm1::Button13Click() {
    printchart(*this, Chart1);
}

void TForm1::Button16Click() {
    printchart(*this, Chart2);
}
