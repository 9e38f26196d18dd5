#include "platform/textwriter.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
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
#include <sys/random.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/paths.h"
#include "platform/textutil.h"

namespace {

// The kernel's limit of symbolic links followed for one path.
constexpr int MAX_LINK_HOPS = 40;

// Whether a program of the effective user may follow link, which stands in
// a folder with the attributes folder: in a sticky folder that everyone may
// write, only a link of the user's own or of the folder's owner, so that no
// other user of /tmp steers a save by planting one.
bool mayfollow(const struct stat& link, const struct stat& folder) {
    const mode_t open = S_ISVTX | S_IWOTH;
    return (folder.st_mode & open) != open || link.st_uid == geteuid() ||
           link.st_uid == folder.st_uid;
}

// Puts the parts of path on parts, its first part last.
void pushparts(std::vector<std::string>& parts, const std::string& path) {
    std::vector<std::string> in;
    for (size_t at = 0;;) {
        const size_t end = path.find('/', at);
        in.push_back(path.substr(at, end == std::string::npos ? end : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    parts.insert(parts.end(), in.rbegin(), in.rend());
}

// The folder above folder, a path free of links that ends in '/' ("" for
// the working folder).
std::string parentof(const std::string& folder) {
    if (folder == "/") return folder;
    if (folder.empty() || folder == "../" ||
        (folder.size() >= 4 && folder.compare(folder.size() - 4, 4, "/../") == 0))
        return folder + "../";
    const size_t slash = folder.rfind('/', folder.size() - 2);
    return slash == std::string::npos ? "" : folder.substr(0, slash + 1);
}

// The file path names, with every symbolic link on its way followed part by
// part as the kernel follows it for the effective user, whatever this
// machine's protection of links is set to; for a dangling link, the file it
// would create. False, with errno, where the kernel would refuse: a link
// another user planted in a sticky folder open to all (EACCES), more links
// than it follows (ELOOP), a part that is missing or no folder.
bool followlinks(const std::string& path, std::string& file) {
    std::vector<std::string> parts;
    pushparts(parts, path);
    std::string done = !path.empty() && path[0] == '/' ? "/" : "";
    for (int hops = 0; !parts.empty();) {
        const std::string part = parts.back();
        parts.pop_back();
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            done = parentof(done);
            continue;
        }
        const std::string at = done + part;
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT || !parts.empty()) return false;
            file = at;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            done = parts.empty() ? at : at + "/";
            continue;
        }
        struct stat folder;
        if (::stat(done.empty() ? "." : done.c_str(), &folder) != 0) return false;
        if (!mayfollow(st, folder)) {
            errno = EACCES;
            return false;
        }
        if (++hops > MAX_LINK_HOPS) {
            errno = ELOOP;
            return false;
        }
        std::error_code ec;
        const std::string to = std::filesystem::read_symlink(at, ec).string();
        if (ec) {
            errno = ec.value();
            return false;
        }
        if (!to.empty() && to[0] == '/') done = "/";
        pushparts(parts, to);
    }
    file = done.empty() ? "." : done;
    return true;
}

// A new file of a name made of stem, kind and a random part, in folder (a
// descriptor, or AT_FDCWD for a stem that holds its folder), so that no one
// can plant the name in advance. Created exclusively and without following
// a link, so that no file that happens to have the name is touched; with
// mode, the umask applied by the system.
int createunique(int folder, const std::string& stem, const char* kind, mode_t mode,
                 std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[8];
        if (getrandom(random, sizeof random, 0) != ssize_t(sizeof random)) return -1;
        name = stem + kind + "-";
        for (const unsigned char byte : random)
            name += formatstr("%02x", byte);
        const int fd = ::openat(folder, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The kinds of file the writer leaves for a moment beside the one it writes:
// a new text being written, and the old text kept while the file is written
// into itself.
constexpr const char* NEW_TEXT = "new";
constexpr const char* OLD_TEXT = "old";

// The start of the name of a new file beside target, on its file system so
// that a rename is atomic, kept short of the longest name a folder takes.
std::string besidestem(const std::string& target) {
    return extractfilepath(target) + "." + extractfilename(target).substr(0, 200) + ".";
}

// The suite's own cache folder, opened, where it is a real folder of the
// effective user's own, readable by him alone; its path in path. It is made
// only in a folder of his own, so that a save by root in another's home
// leaves nothing there its owner could not use. -1, with errno, where there
// is none such.
int cachefolder(std::string& path) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    if (xdg && *xdg == '/') {
        base = xdg;
    } else if (home && *home == '/') {
        base = std::string(home) + "/.cache";
    } else {
        errno = ENOENT;
        return -1;
    }
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    if (ec) {
        errno = ec.value();
        return -1;
    }
    path = base + "/tolmo";
    struct stat st;
    if (::stat(base.c_str(), &st) == 0 && st.st_uid == geteuid()) ::mkdir(path.c_str(), 0700);
    // Opened without following a link, so that another user's link does not
    // lead the copies, or the mode, into a folder of his choosing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    const bool own = ::fstat(fd, &st) == 0 && st.st_uid == geteuid();
    // The copies are the user's own text: nobody else reads them.
    if (!own || ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)) {
        const int error = own ? errno : EACCES;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The start of the name of a copy of target in the cache folder: the whole
// path of target with '%' for '/', its end where it is too long.
std::string cachestem(const std::string& target) {
    std::error_code ec;
    std::string name = std::filesystem::absolute(target, ec).string();
    for (char& c : name)
        if (c == '/') c = '%';
    if (name.size() > 200) name = name.substr(name.size() - 200);
    return name + ".";
}

// The set-id bits of mode that a write by a user without the right to keep
// them clears: set-user-id, and set-group-id where the group may execute
// (without it, the file keeps the bit, as a shared folder's files do).
mode_t clearedbywrite(mode_t mode) {
    return (mode & S_ISUID) | ((mode & S_ISGID) && (mode & S_IXGRP) ? S_ISGID : 0);
}

// Whether the user could give st's set-id bits back after a write into the
// file cleared them: one who is not root and not the owner sets no mode at
// all, and set-group-id only for a group he is in.
bool maysetidback(const struct stat& st) {
    const mode_t cleared = clearedbywrite(st.st_mode);
    if (cleared == 0 || geteuid() == 0) return true;
    if (geteuid() != st.st_uid) return false;
    if ((cleared & S_ISGID) == 0 || getegid() == st.st_gid) return true;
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

// The names of the extended attributes list(buffer, size) tells, each
// ended by a NUL; none where the file system holds none.
template <class List> bool attributenames(List list, std::string& names) {
    if (readattribute(list, names)) return true;
    names.clear();
    return errno == ENOTSUP;
}

// Calls f with each of the NUL-ended names until it returns false; whether
// it never did.
template <class F> bool eachname(const std::string& names, F f) {
    for (size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1)
        if (!f(names.c_str() + at)) return false;
    return true;
}

bool hasname(const std::string& names, const char* name) {
    return !eachname(names, [&](const char* n) { return std::strcmp(n, name) != 0; });
}

// Gives fd exactly the extended attributes of the file at from that this
// user can see (its access list, user.*, and security.* where the system
// allows): what fd holds beyond them, as the access list a folder's default
// list gave it, goes, so that no one reads the new text who could not read
// the old. Tells whether fd holds them all and nothing else.
bool carryattributes(const std::string& from, int fd) {
    std::string names, held;
    if (!attributenames([&](char* b, size_t n) { return ::listxattr(from.c_str(), b, n); },
                        names) ||
        !attributenames([&](char* b, size_t n) { return ::flistxattr(fd, b, n); }, held))
        return false;
    return eachname(held,
                    [&](const char* name) {
                        return hasname(names, name) || ::fremovexattr(fd, name) == 0 ||
                               errno == ENODATA;
                    }) &&
           eachname(names, [&](const char* name) {
               std::string value, now;
               if (!readattribute(
                       [&](char* b, size_t n) { return ::getxattr(from.c_str(), name, b, n); },
                       value))
                   return false;
               if (hasname(held, name) &&
                   readattribute([&](char* b, size_t n) { return ::fgetxattr(fd, name, b, n); },
                                 now) &&
                   now == value)
                   return true;
               return ::fsetxattr(fd, name, value.data(), value.size(), 0) == 0;
           });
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

// A copy of the old bytes of a file written into itself: name in folder (a
// descriptor of the cache folder, or AT_FDCWD where name holds its folder),
// and path, which tells the user where it is.
struct oldcopy {
    int folder = AT_FDCWD;
    std::string name, path;
    oldcopy() = default;
    oldcopy(const oldcopy&) = delete;
    oldcopy& operator=(const oldcopy&) = delete;
    ~oldcopy() { close(); }
    // Removes the copy, its old bytes back in the file or no longer needed.
    void drop() {
        ::unlinkat(folder, name.c_str(), 0);
        name.clear();
    }
    void close() {
        if (folder >= 0) ::close(folder);
        folder = AT_FDCWD;
    }
};

// Puts bytes, the old ones of target, in a new synced file, beside target or
// else in the suite's cache folder, and tells where in copy; false, with the
// reason of the first place that refused it, where neither takes it.
bool keepcopy(const std::string& target, const std::string& bytes, oldcopy& copy) {
    int refused = 0;
    for (int place = 0; place < 2; ++place) {
        std::string folder;
        copy.folder = place == 0 ? AT_FDCWD : cachefolder(folder);
        const int fd =
            copy.folder == -1
                ? -1
                : createunique(copy.folder, place == 0 ? besidestem(target) : cachestem(target),
                               OLD_TEXT, 0600, copy.name);
        bool kept = fd >= 0;
        if (kept) {
            copy.path = place == 0 ? copy.name : folder + "/" + copy.name;
            kept =
                writeall(fd, bytes) && ::fsync(fd) == 0 &&
                (place == 0 ? syncfolder(copy.path) : ::fsync(copy.folder) == 0 || errno == EINVAL);
        }
        const int error = errno;
        if (fd >= 0) ::close(fd);
        if (kept) return true;
        if (fd >= 0) copy.drop();
        copy.close();
        if (refused == 0) refused = error;
    }
    errno = refused;
    return false;
}

// Takes fd's lock against the suite's other writers of the file, waiting
// for it a few seconds at most: a reader who holds a lock on the file for
// good must not hold the window with it. A file system without locks, as a
// network mount without a lock manager, is written without one.
bool lockagainstwriters(int fd) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= until) {
            errno = EWOULDBLOCK;
            return false;
        }
        const timespec pause{0, 2000000};
        ::nanosleep(&pause, nullptr);
    }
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
    return std::strerror(error_) + (kept_.empty() ? "" : OLD_FILE_KEPT + kept_) +
           (unsynced_ ? NEW_TEXT_UNSYNCED : "");
}

bool TextWriter::open(const std::string& path) {
    discard();
    failed_ = false;
    error_ = 0;
    kept_.clear();
    unsynced_ = false;
    if (path.empty()) {
        errno = ENOENT;
        return fail();
    }
    if (!followlinks(path, target_)) return fail();
    // The target holds no link now: one put in its place from here on is
    // not followed.
    existed_ = ::lstat(target_.c_str(), &old_) == 0;
    if (!existed_ && errno != ENOENT) return fail();
    if (existed_ && !S_ISREG(old_.st_mode)) {
        way_ = Way::device;
        // A FIFO nobody reads would hold the window in the open for good.
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd_ < 0) return fail();
        const int flags = ::fcntl(fd_, F_GETFL);
        return (flags >= 0 && ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) == 0) || fail();
    }
    // A file the user made read-only is not replaced behind his back.
    if (existed_ && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) return fail();
    if (existed_ && old_.st_nlink > 1) return openintoitself();
    way_ = Way::replace;
    // Readable by its creator alone until it has the owner, group,
    // attributes and mode of the file it replaces: anyone who opens it
    // before keeps reading it after. A new file is made as the umask and
    // the folder's default access list have it.
    fd_ = createunique(AT_FDCWD, besidestem(target_), NEW_TEXT, existed_ ? 0600 : 0666, temp_);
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
    fd_ = ::open(target_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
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
    if (syncfolder(target_)) return true;
    unsynced_ = true;
    return fail();
}

bool TextWriter::closeintoitself() {
    std::string old;
    oldcopy copy;
    struct stat st;
    // The suite's other writers of the file wait from the read of the old
    // bytes to the last sync, so that two saves end as one text or the other.
    if (!lockagainstwriters(fd_) || ::fstat(fd_, &st) != 0 || !readall(fd_, old) ||
        !keepcopy(target_, old, copy)) {
        fail();
    } else if (!overwrite(fd_, text_, st.st_mode & 07777)) {
        fail();
        // What the failure left goes, and with it the copy; the first failure
        // is the one told. Where the old bytes cannot go back, the copy holds
        // them.
        if (overwrite(fd_, old, st.st_mode & 07777))
            copy.drop();
        else
            kept_ = copy.path;
    } else {
        copy.drop();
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
