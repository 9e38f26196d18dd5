#include "platform/textwriter.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"
#include "platform/textutil.h"

namespace {

// The file path names once every symbolic link on the way is followed; for
// a dangling link, the file it would create. A loop of links is left to the
// open, which refuses it.
std::string linkedfile(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        const std::filesystem::path to = std::filesystem::read_symlink(path, ec);
        if (ec) return path;
        path = to.is_absolute() ? to.string() : extractfilepath(path) + to.string();
    }
    return path;
}

// A file of a name nobody else uses, beside target and on its file system,
// so that the rename is atomic. Created exclusively, so that no file that
// happens to have the name is touched; with the mode a new file gets, the
// umask applied by the system.
int createtemp(const std::string& target, std::string& temp) {
    static std::atomic<unsigned> serial{0};
    // kept short of the longest name a folder takes
    const std::string stem =
        extractfilepath(target) + "." + extractfilename(target).substr(0, 200) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = formatstr("%s%ld-%u", stem.c_str(), static_cast<long>(getpid()), serial++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

TextWriter::~TextWriter() {
    discard();
}

void TextWriter::discard() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool TextWriter::fail() {
    if (!failed_) error_ = errno;
    failed_ = true;
    return false;
}

std::string TextWriter::reason() const {
    return error_ != 0 ? std::strerror(error_) : "";
}

bool TextWriter::open(const std::string& path) {
    discard();
    failed_ = false;
    error_ = 0;
    if (path.empty()) {
        errno = ENOENT;
        return fail();
    }
    target_ = linkedfile(path);
    struct stat st;
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return fail();
    if (exists && !S_ISREG(st.st_mode)) {
        f_ = std::fopen(target_.c_str(), "wb");
        return f_ != nullptr || fail();
    }
    // A file the user made read-only is not replaced behind his back.
    if (exists && ::access(target_.c_str(), W_OK) != 0) return fail();
    const int fd = createtemp(target_, temp_);
    if (fd < 0) {
        fail();
        temp_.clear();
        return false;
    }
    if ((exists && ::fchmod(fd, st.st_mode & 07777) != 0) || !(f_ = ::fdopen(fd, "wb"))) {
        fail();
        ::close(fd);
        discard();
        return false;
    }
    return true;
}

bool TextWriter::close() {
    if (!f_) {
        // Nothing opened is nothing written.
        if (!failed_) {
            errno = EBADF;
            fail();
        }
        return false;
    }
    if (std::fflush(f_) != 0) fail();
    // A device cannot be synchronised, and there is nothing to rename.
    if (!temp_.empty() && ::fsync(fileno(f_)) != 0) fail();
    if (std::fclose(f_) != 0) fail();
    f_ = nullptr;
    if (!temp_.empty() && !failed_ && std::rename(temp_.c_str(), target_.c_str()) != 0) fail();
    if (failed_) discard();
    temp_.clear();
    return !failed_;
}

void TextWriter::write(const std::string& text) {
    if (!f_ || failed_) return;
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    if (std::fwrite(out.data(), 1, out.size(), f_) != out.size()) fail();
}

void TextWriter::printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    write(vformatstr(fmt, ap));
    va_end(ap);
}
