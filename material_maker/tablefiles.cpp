#include "material_maker/tablefiles.h"

#include "platform/paths.h"
#include "platform/textutil.h"

std::string tabledir = programdir();

bool opentable(TextReader& in, const std::string& folder, const std::string& name) {
    // The exact name is tried first; only then is the folder scanned, and the first
    // case-insensitive match is opened.
    if (in.open(folder + name)) return true;
    const std::string wanted = uppercase(name);
    for (const std::string& candidate : findfiles(folder, "*")) {
        if (uppercase(candidate) == wanted) return in.open(folder + candidate);
    }
    return false;
}
