#include "platform/textwriter.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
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

// Gives the temporary the mode, owner and group of the file it replaces, and
// tells whether it ended with all three: the system may refuse the owner or
// a group the user is not in, and clears set-id bits it will not grant. The
// owner goes first, as a change of owner clears set-id bits.
bool takeover(int fd, const struct stat& old) {
    struct stat now;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 && ::fchmod(fd, old.st_mode & 07777) == 0 &&
           ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

// Writes all of bytes at the offset of fd, however few each call takes.
bool writeall(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A call that takes nothing without saying why has no room left.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool readall(int fd, std::string& bytes) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        bytes.append(buf, static_cast<size_t>(n));
    }
}

// Makes bytes the whole of the regular file fd, on disk.
bool overwrite(int fd, const std::string& bytes) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && writeall(fd, bytes) &&
           ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// The rename lives in the folder's own blocks: until they reach the disk, a
// crash can bring the old file back. A folder the user may add to but not
// list cannot be opened to sync it, and some file systems cannot sync a
// folder (EINVAL); neither undoes the rename, so the save stands.
bool syncfolder(const std::string& file) {
    const std::string folder = extractfilepath(file);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno == EACCES;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace

TextWriter::~TextWriter() {
    discard();
}

void TextWriter::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    text_.clear();
}

bool TextWriter::fail() {
    // A call that failed without saying why still gets words for it.
    if (!failed_) error_ = errno != 0 ? errno : EIO;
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
        way_ = Way::device;
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        return fd_ >= 0 || fail();
    }
    // A file the user made read-only is not replaced behind his back.
    if (exists && ::access(target_.c_str(), W_OK) != 0) return fail();
    if (exists && st.st_nlink > 1) return openintoitself();
    way_ = Way::replace;
    fd_ = createtemp(target_, temp_);
    if (fd_ < 0) {
        temp_.clear();
        // The folder takes no new file, but the file itself may be written.
        return exists ? openintoitself() : fail();
    }
    if (exists && !takeover(fd_, st)) {
        discard();
        return openintoitself();
    }
    return true;
}

bool TextWriter::openintoitself() {
    way_ = Way::intoitself;
    // Read as well as written: the old bytes are what a failure puts back.
    fd_ = ::open(target_.c_str(), O_RDWR | O_CLOEXEC);
    return fd_ >= 0 || fail();
}

bool TextWriter::close() {
    if (fd_ < 0) {
        // Nothing opened is nothing written.
        if (!failed_) {
            errno = EBADF;
            fail();
        }
        return false;
    }
    if (way_ == Way::intoitself) return closeintoitself();
    // A device cannot be synced, and there is nothing to rename.
    if (!(way_ == Way::device ? writeall(fd_, text_) : overwrite(fd_, text_))) fail();
    if (::close(fd_) != 0) fail();
    fd_ = -1;
    if (way_ == Way::replace && !failed_ && std::rename(temp_.c_str(), target_.c_str()) != 0)
        fail();
    if (failed_) {
        discard();
        return false;
    }
    temp_.clear();
    text_.clear();
    return way_ == Way::device || syncfolder(target_) || fail();
}

bool TextWriter::closeintoitself() {
    std::string old;
    if (!readall(fd_, old)) {
        fail();
    } else if (!overwrite(fd_, text_)) {
        fail();
        // What the failure left goes; the first failure is the one told.
        overwrite(fd_, old);
    }
    // The sync has told the fate of the bytes; a late error of the close
    // would report a failure the file does not show.
    ::close(fd_);
    fd_ = -1;
    text_.clear();
    return !failed_;
}

void TextWriter::write(const std::string& text) {
    if (fd_ < 0) return;
    for (char c : text) {
        if (c == '\n') text_ += '\r';
        text_ += c;
    }
}

void TextWriter::printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    write(vformatstr(fmt, ap));
    va_end(ap);
}
