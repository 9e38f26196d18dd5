// The system calls a child process makes, as the kernel sees them: for the
// tests that check in which order a save puts its files on disk, and that
// fail or steer one of its calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct tracedcall {
    // "open", "write", "fsync", "ftruncate", "rename", "unlink", "mkdir",
    // "fchmod", "flock", "getrandom"; other calls are not kept.
    std::string call;
    // The file the call acts on: the one it names, or the one its descriptor
    // was opened as.
    std::string path;
    std::string to;  // the new name of a rename
    long flags = 0;  // of an open
    long mode = 0;   // an open creates with, or of a mkdir or fchmod
    long result = 0; // what the call returned: -errno where it failed
};

struct traceplan {
    // The errno a call is to fail with instead of running; 0 to let it run.
    std::function<int(const tracedcall&)> fail;
    // Random bytes the same in every run: the k-th byte the child draws is k
    // modulo 256, so that the names it makes of them can be known before.
    bool samerandom = false;
};

struct tracedrun {
    std::vector<tracedcall> calls; // in their order
    std::string told;              // what f returned
};

// Runs f in a child traced call by call, as the plan says; false where the
// system lets no process be traced.
bool tracecalls(const std::function<std::string()>& f, tracedrun& run, const traceplan& plan = {});

// The place of the first call in calls from `from` on that match says is
// the one, or calls.size() where none is.
size_t findcall(const std::vector<tracedcall>& calls,
                const std::function<bool(const tracedcall&)>& match, size_t from = 0);
