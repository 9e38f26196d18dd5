// The ways a save fails for real, each with the system's words for it and
// what a user does before the same save is tried again: for the window tests
// that fail a save and then repeat it.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/sizelimit.h"
#include "tests/platform/unprivileged.h"

// " (REASON)": the system's words for error, in the user's language, as a
// write failure's status text ends with them.
inline std::string because(int error) {
    return std::string(" (") + std::strerror(error) + ")";
}

struct writefault {
    const char* name;
    int error;
    // Whether the file cannot even be created, rather than not be written whole.
    bool atcreate;
    // Whether the path place gives is taken (by a link), so that a save
    // dialog asks whether to replace it.
    bool occupied;
    // Sets up in folder (ending in '/') a save of name that fails; the path to save to.
    std::string (*place)(const std::string& folder, const std::string& name);
    // Runs the save under the fault.
    void (*run)(const std::function<void()>& save);
    // Takes the fault away from the path place gave.
    void (*mend)(const std::string& path);
};

namespace writefaultsteps {

inline std::string infolder(const std::string& folder, const std::string& name) {
    std::filesystem::create_directories(folder);
    return folder + name;
}
inline void asitis(const std::function<void()>& save) {
    save();
}
inline void nothing(const std::string&) {}
// Lets every user reach and list folder, and the test's folders above it, so
// that only the folder a fault locks refuses a user.
inline void opentoall(const std::string& folder) {
    const std::string top = std::filesystem::temp_directory_path().string() + "/";
    for (std::filesystem::path p = std::filesystem::path(folder).parent_path();
         p.string().rfind(top, 0) == 0; p = p.parent_path())
        chmod(p.c_str(), 0755);
}

} // namespace writefaultsteps

inline const writefault writefaults[] = {
    {"missing folder", ENOENT, true, false,
     [](const std::string& folder, const std::string& name) { return folder + "missing/" + name; },
     writefaultsteps::asitis,
     [](const std::string& path) {
         std::filesystem::create_directories(std::filesystem::path(path).parent_path());
     }},
    {"full disk", ENOSPC, false, true,
     [](const std::string& folder, const std::string& name) {
         const std::string path = writefaultsteps::infolder(folder, name);
         std::filesystem::create_symlink("/dev/full", path);
         return path;
     },
     writefaultsteps::asitis, [](const std::string& path) { std::filesystem::remove(path); }},
    {"no permission", EACCES, true, false,
     [](const std::string& folder, const std::string& name) {
         const std::string path = writefaultsteps::infolder(folder + "locked/", name);
         writefaultsteps::opentoall(folder);
         chmod((folder + "locked").c_str(), 0555);
         return path;
     },
     [](const std::function<void()>& save) { asnobody(save); },
     [](const std::string& path) {
         chmod(std::filesystem::path(path).parent_path().c_str(), 0755);
     }},
    {"file-size limit", EFBIG, false, false, writefaultsteps::infolder,
     [](const std::function<void()>& save) { withsizelimit(30, save); }, writefaultsteps::nothing},
};
