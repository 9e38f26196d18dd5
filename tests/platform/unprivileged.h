// What a test needs for a write that the system refuses for want of
// permission, also when the tests run as root, whom no permission bit stops.
#pragma once

#include <cstdlib>

#include <unistd.h>

// Runs f as the user nobody when the tests run as root, else as they run,
// and returns what f returns. Only the effective user changes, so that root
// comes back after f.
template <class F> auto asnobody(F f) {
    struct restore {
        const bool root = geteuid() == 0;
        restore() {
            if (root && seteuid(65534) != 0) std::abort();
        }
        ~restore() {
            if (root && seteuid(0) != 0) std::abort();
        }
    } const unprivileged;
    return f();
}
