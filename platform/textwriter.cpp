#include "platform/textwriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/xattr.h>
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

// A file whose name is stem and a serial nobody else uses. Created
// exclusively, so that no file that happens to have the name is touched;
// with mode, the umask applied by the system.
int createunique(const std::string& stem, mode_t mode, std::string& name) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = formatstr("%s%ld-%u", stem.c_str(), static_cast<long>(getpid()), serial++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The start of the name of a new file beside target, on its file system so
// that a rename is atomic, kept short of the longest name a folder takes.
std::string besidestem(const std::string& target) {
    return extractfilepath(target) + "." + extractfilename(target).substr(0, 200) + ".";
}

// The start of the name of a copy of target in the suite's own cache folder:
// the whole path of target with '%' for '/', its end where it is too long.
// Empty when there is no such folder.
std::string cachestem(const std::string& target) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    if (xdg && *xdg == '/') {
        folder = xdg;
    } else if (home && *home == '/') {
        folder = std::string(home) + "/.cache";
    } else {
        errno = ENOENT;
        return "";
    }
    folder += "/tolmo";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The copies are the user's own text: nobody else reads them.
    if (ec || ::chmod(folder.c_str(), 0700) != 0) {
        if (ec) errno = ec.value();
        return "";
    }
    std::error_code absec;
    std::string name = std::filesystem::absolute(target, absec).string();
    for (char& c : name)
        if (c == '/') c = '%';
    if (name.size() > 200) name = name.substr(name.size() - 200);
    return folder + "/" + name + ".";
}

// Whether the user could give st's set-id bits back after a write into the
// file cleared them: one who is not root and not the owner sets no mode at
// all, and set-group-id only for a group he is in.
bool maysetidback(const struct stat& st) {
    if ((st.st_mode & (S_ISUID | S_ISGID)) == 0 || geteuid() == 0) return true;
    if (geteuid() != st.st_uid) return false;
    if ((st.st_mode & S_ISGID) == 0 || getegid() == st.st_gid) return true;
    std::vector<gid_t> groups(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
    const int n = getgroups(static_cast<int>(groups.size()), groups.data());
    for (int i = 0; i < n; ++i)
        if (groups[static_cast<size_t>(i)] == st.st_gid) return true;
    return false;
}

// Gives the temporary fd the owner and group of the file it replaces, where
// it did not get them, and tells whether it has them: the system may refuse
// the owner or a group the user is not in.
bool takeowner(int fd, const struct stat& old) {
    struct stat now;
    if (::fstat(fd, &now) != 0) return false;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return true;
    return ::fchown(fd, old.st_uid, old.st_gid) == 0 && ::fstat(fd, &now) == 0 &&
           now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

// Gives fd the permission and set-id bits mode, where it has others, and
// tells whether it has them: the system clears set-id bits it will not grant.
bool setmode(int fd, mode_t mode) {
    struct stat now;
    if (::fstat(fd, &now) != 0) return false;
    if ((now.st_mode & 07777) == mode) return true;
    if (::fchmod(fd, mode) != 0 || ::fstat(fd, &now) != 0) return false;
    if ((now.st_mode & 07777) == mode) return true;
    errno = EPERM;
    return false;
}

// What get(buffer, size) puts in a buffer of the size it asks for, as the
// calls for extended attributes do; asked again where it grew in between.
template <class Get> bool readattribute(Get get, std::string& value) {
    for (int attempt = 0; attempt < 10; ++attempt) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<size_t>(size));
        const ssize_t n = get(value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<size_t>(n));
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

// Gives fd every extended attribute of the file at from (its access list,
// user.*, and security.* where the system allows), where fd does not hold it
// already with the same value, and tells whether fd holds them all.
bool carryattributes(const std::string& from, int fd) {
    std::string names;
    if (!readattribute([&](char* b, size_t n) { return ::listxattr(from.c_str(), b, n); }, names))
        return errno == ENOTSUP;
    for (size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        const char* name = names.c_str() + at;
        std::string value, held;
        if (!readattribute([&](char* b, size_t n) { return ::getxattr(from.c_str(), name, b, n); },
                           value))
            return false;
        if (readattribute([&](char* b, size_t n) { return ::fgetxattr(fd, name, b, n); }, held) &&
            held == value)
            continue;
        if (::fsetxattr(fd, name, value.data(), value.size(), 0) != 0) return false;
    }
    return true;
}

// Writes all of bytes at the offset of fd, or from offset at where it is not
// negative, however few each call takes.
bool writeall(int fd, const std::string& bytes, off_t at = -1) {
    for (size_t done = 0; done < bytes.size();) {
        const char* from = bytes.data() + done;
        const size_t left = bytes.size() - done;
        const ssize_t n = at < 0 ? ::write(fd, from, left)
                                 : ::pwrite(fd, from, left, at + static_cast<off_t>(done));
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

// A FIFO whose reader went away raises SIGPIPE, which ends the program: it is
// held back during the write, and the one the write raised taken, so that
// the failure is told as "Broken pipe" like any other.
bool writeunsignalled(int fd, const std::string& bytes) {
    sigset_t pipe, old, pending;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigpending(&pending);
    const bool earlier = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    const bool written = writeall(fd, bytes);
    const int error = errno;
    if (!written && error == EPIPE && !earlier) {
        const timespec now{};
        while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return written;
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

// Makes bytes the whole of the regular file fd, with mode, on disk. The mode
// comes after the last write, which clears the set-id bits.
bool overwrite(int fd, const std::string& bytes, mode_t mode) {
    return writeall(fd, bytes, 0) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
           setmode(fd, mode) && ::fsync(fd) == 0;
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

// Puts bytes, the old ones of target, in a new synced file, beside target or
// else in the suite's cache folder, and names it in copy; false, with the
// reason of the last place tried, where neither takes it.
bool keepcopy(const std::string& target, const std::string& bytes, std::string& copy) {
    for (int place = 0; place < 2; ++place) {
        const std::string stem = place == 0 ? besidestem(target) : cachestem(target);
        if (stem.empty()) continue;
        const int fd = createunique(stem, 0600, copy);
        if (fd < 0) continue;
        const bool kept = writeall(fd, bytes) && ::fsync(fd) == 0 && syncfolder(copy);
        const int error = errno;
        ::close(fd);
        if (kept) return true;
        ::unlink(copy.c_str());
        errno = error;
    }
    return false;
}

} // namespace

TextWriter::~TextWriter() {
    discard();
}

void TextWriter::droptemp() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

void TextWriter::discard() {
    droptemp();
    text_.clear();
}

bool TextWriter::fail() {
    // A call that failed without saying why still gets words for it.
    if (!failed_) error_ = errno != 0 ? errno : EIO;
    failed_ = true;
    return false;
}

std::string TextWriter::reason() const {
    if (error_ == 0) return "";
    return std::strerror(error_) + (kept_.empty() ? "" : OLD_FILE_KEPT + kept_);
}

bool TextWriter::open(const std::string& path) {
    discard();
    failed_ = false;
    error_ = 0;
    kept_.clear();
    if (path.empty()) {
        errno = ENOENT;
        return fail();
    }
    target_ = linkedfile(path);
    existed_ = ::stat(target_.c_str(), &old_) == 0;
    if (!existed_ && errno != ENOENT) return fail();
    if (existed_ && !S_ISREG(old_.st_mode)) {
        way_ = Way::device;
        // A FIFO nobody reads would hold the window in the open for good.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return fail();
        const int flags = ::fcntl(fd_, F_GETFL);
        return (flags >= 0 && ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) == 0) || fail();
    }
    // A file the user made read-only is not replaced behind his back.
    if (existed_ && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return fail();
    if (existed_ && old_.st_nlink > 1) return openintoitself();
    way_ = Way::replace;
    // Not readable by more than the file it replaces while the text is new.
    fd_ = createunique(besidestem(target_), existed_ ? old_.st_mode & 0777 : 0666, temp_);
    if (fd_ < 0) {
        temp_.clear();
        // The folder takes no new file, but the file itself may be written.
        return existed_ && (errno == EACCES || errno == EPERM) ? openintoitself() : fail();
    }
    if (existed_ && !takeowner(fd_, old_)) {
        droptemp();
        return openintoitself();
    }
    return true;
}

bool TextWriter::openintoitself() {
    way_ = Way::intoitself;
    if (!maysetidback(old_)) {
        errno = EPERM;
        return fail();
    }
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
    if (way_ == Way::replace) return closereplace();
    // A device cannot be synced, and there is nothing to rename.
    if (!writeunsignalled(fd_, text_)) fail();
    if (::close(fd_) != 0) fail();
    fd_ = -1;
    text_.clear();
    return !failed_;
}

bool TextWriter::closereplace() {
    if (!writeall(fd_, text_)) fail();
    // A write clears set-id bits and may drop a file capability: what the
    // temporary takes of the old file comes after it. What it cannot take
    // would be lost with the old file, which is then written into instead.
    if (!failed_ && existed_ &&
        !(carryattributes(target_, fd_) && setmode(fd_, old_.st_mode & 07777))) {
        droptemp();
        return openintoitself() && closeintoitself();
    }
    if (!failed_ && ::fsync(fd_) != 0) fail();
    if (::close(fd_) != 0) fail();
    fd_ = -1;
    if (!failed_ && std::rename(temp_.c_str(), target_.c_str()) != 0) {
        // The target is a mount point, as a single file bound into a
        // container: no other file can take its place.
        if (existed_ && (errno == EBUSY || errno == EXDEV)) {
            droptemp();
            return openintoitself() && closeintoitself();
        }
        fail();
    }
    if (failed_) {
        discard();
        return false;
    }
    temp_.clear();
    text_.clear();
    return syncfolder(target_) || fail();
}

bool TextWriter::closeintoitself() {
    std::string old, copy;
    struct stat st;
    // The suite's other writers of the file wait from the read of the old
    // bytes to the last sync, so that two saves end as one text or the other.
    int locked;
    while ((locked = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked != 0 || ::fstat(fd_, &st) != 0 || !readall(fd_, old) ||
        !keepcopy(target_, old, copy)) {
        fail();
    } else if (!overwrite(fd_, text_, st.st_mode & 07777)) {
        fail();
        // What the failure left goes, and with it the copy; the first failure
        // is the one told. Where the old bytes cannot go back, the copy holds
        // them.
        if (overwrite(fd_, old, st.st_mode & 07777))
            ::unlink(copy.c_str());
        else
            kept_ = copy;
    } else {
        ::unlink(copy.c_str());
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
