// Write Param's checks and its writing through a temporary file.
#include "param_editor/writeout.h"

#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "model/paramwriter.h"
#include "model/status.h"
#include "platform/paths.h"
#include "platform/textutil.h"

namespace editor {

namespace {

// The readers split a line at blank, comma, tab and newline and cut it at
// ';'; a line end inside a text would start a further line.
bool splits(const std::string& text) {
    for (unsigned char c : text)
        if (c <= ' ' || c == ',' || c == ';') return true;
    return false;
}

} // namespace

int checknames(const model& m, char* msg) {
    for (int i = 0; i < m.nlay && i < MAX_LAY; ++i) {
        const layer& e = m.inlay[i];
        const char* what = splits(e.typ) ? "typ" : splits(e.materi) ? "materi" : nullptr;
        if (what) {
            setmsg(msg,
                   formatstr("--->Error: row %d %s holds a blank, comma, tab or ;", i + 1, what));
            return 1;
        }
    }
    return 0;
}

std::string listmf(const std::string& folder) {
    std::string list;
    for (const std::string& name : findfiles(folder, "*.mf"))
        list += name + "\r\n";
    return list;
}

// The file a path names: a link is followed, so that the rename replaces the
// file it points at and the link stays.
std::string linktarget(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : target.string();
}

std::string writeparamfile(const data& d, const model& m, const std::string& named) {
    // A model that cannot be written leaves not even the temporary file.
    char msg[MSG_LEN];
    if (checkparam(d, m, msg) != 0) return msg;
    const std::string failed = "--->Error: cannot write " + named;
    const std::string path = linktarget(named);
    // A name of our own beside the target, so that the rename stays on its file system.
    std::string tmp = extractfilepath(path) + "." + extractfilename(path) + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return failed;
    // The temporary file is private; the written one gets the mode of the
    // file it replaces, or that of a new file.
    struct stat st;
    const mode_t mask = umask(0);
    umask(mask);
    const mode_t mode = stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0666 & ~mask;
    const bool moded = fchmod(fd, mode) == 0;
    close(fd);
    if (!moded) {
        std::remove(tmp.c_str());
        return failed;
    }
    if (writeparam(d, m, tmp) != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return failed;
    }
    return "";
}

} // namespace editor
