// Tolmo_Param_Editor: edits a parameter file in grids.
#include "param_editor/editorslots.h"
#include "param_editor/tform1.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    editor::initglobals();
    const int code = ui::run<TForm1>(argc, argv);
    editor::freeglobals();
    return code;
}
