// Tolmo: the analysis program.
#include "analysis/tform1.h"
#include "fourier/ftdata.h"
#include "model/slots.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    initglobals();
    // The slots' start-up knows nothing of the Fourier page's record.
    resetftdata();
    const int result = ui::run<TForm1>(argc, argv);
    freeglobals();
    return result;
}
