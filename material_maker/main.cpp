// Grelfo: the material file maker.
#include "material_maker/tform1.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    return ui::run<TForm1>(argc, argv);
}
