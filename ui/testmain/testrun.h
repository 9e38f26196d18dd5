// The body of a window test executable's main: the offscreen platform, the
// suite's application object, recorded error boxes and answered dialogs,
// then every test. A main that stands for a particular desktop sets its
// environment before calling it.
#pragma once

int runwindowtests(int argc, char** argv);
