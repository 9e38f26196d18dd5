// What a test needs for a write that the system refuses for want of
// permission, also when the tests run as root, whom no permission bit stops.
#pragma once

#include <cstdlib>
#include <vector>

#include <grp.h>
#include <unistd.h>

inline const uid_t NOBODY = 65534;

// Runs f as the user nobody, in his own group and the groups given, when the
// tests run as root, else as they run, and returns what f returns. The
// effective ids and the groups change, the real and saved ones stay root:
// root comes back after f, and a check made for the real user instead of
// the effective one lets through what nobody may not do.
template <class F> auto asnobody(F f, const std::vector<gid_t>& groups = {}) {
    struct restore {
        const bool root = geteuid() == 0;
        std::vector<gid_t> kept;
        explicit restore(const std::vector<gid_t>& groups) {
            if (!root) return;
            kept.resize(static_cast<size_t>(getgroups(0, nullptr)));
            if (getgroups(static_cast<int>(kept.size()), kept.data()) < 0 ||
                setgroups(groups.size(), groups.data()) != 0 || setegid(NOBODY) != 0 ||
                seteuid(NOBODY) != 0)
                std::abort();
        }
        ~restore() {
            if (root &&
                (seteuid(0) != 0 || setegid(0) != 0 || setgroups(kept.size(), kept.data()) != 0))
                std::abort();
        }
    } const unprivileged(groups);
    return f();
}
