/*
 * Splits paths at the last '/', finds the running program's folder through /proc/self/exe, and
 * lists the regular files of a folder whose names match a pattern.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

std::string extractfilepath(const std::string& path) {
    size_t p = path.rfind('/');
    return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

std::string extractfilename(const std::string& path) {
    size_t p = path.rfind('/');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string extractfileext(const std::string& path) {
    std::string name = extractfilename(path);
    size_t p = name.rfind('.');
    // The dot is looked for in the name part only, so "a.b/c" has no extension and "x.tar.gz"
    // gives ".gz".
    return p == std::string::npos ? std::string() : name.substr(p);
}

std::string programdir() {
    char buf[PATH_MAX];
    // One byte is held back because readlink does not NUL-terminate; if readlink fails, the
    // current folder is returned instead.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    buf[n] = '\0';
    return extractfilepath(buf);
}

std::vector<std::string> findfiles(const std::string& dir, const std::string& pattern) {
    std::vector<std::string> names;
    std::string d = dir.empty() ? "./" : dir;
    if (d.back() != '/') d += '/';
    DIR* h = opendir(d.c_str());
    if (!h) return names;
    while (dirent* e = readdir(h)) {
        if (fnmatch(pattern.c_str(), e->d_name, 0) != 0) continue;
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is listed and folders that
        // match the pattern are skipped.
        if (stat((d + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(e->d_name);
    }
    closedir(h);
    return names;
}
