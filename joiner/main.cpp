/*
 * Starts the joiner by passing the command line to ui::run with TForm1 as the form type.
 */
#include "joiner/form.h"
#include "ui/application.h"

int main(int argc, char** argv) {
    return ui::run<TForm1>(argc, argv);
}
