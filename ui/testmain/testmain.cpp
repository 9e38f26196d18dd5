/*
 * Runs the window tests without setting any environment of its own.
 */
#include "ui/testmain/testrun.h"

int main(int argc, char** argv) {
    return runwindowtests(argc, argv);
}
