// What a test needs to make a write fail part-way, as on a full disk: a
// file-size limit for the length of one call, and a look at what the failed
// write left in its folder.
#pragma once

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

// Runs f with every file limited to bytes and returns what f returns. SIGXFSZ
// is ignored meanwhile, so that a write past the limit fails instead of
// ending the test; the limit is lifted before anything else (a sanitizer's
// log, say) writes.
template <class F> auto withsizelimit(rlim_t bytes, F f) {
    struct restore {
        rlimit old{};
        void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        restore(rlim_t bytes) {
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit small = old;
            small.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &small);
        }
        ~restore() {
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, handler);
        }
    } const limited(bytes);
    return f();
}

// The names in folder, sorted: after a failed write, those that were there before.
inline std::vector<std::string> namesin(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
