/*
 * Shared helpers for the writer tests. save drives a TextWriter through open, write and close and
 * returns its reason, or an empty string on success. inchild and bynobody run a function in a
 * forked child and carry its string back over a pipe, so changes of identity, environment or
 * system-call filters stay out of the test process. The rest read modes, stat results and
 * attributes, load fixture text, build access-list values, convert line endings and install a
 * filter that fails chosen calls.
 */
#include "tests/platform/writertest.h"

#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/textwriter.h"
#include "tests/platform/unprivileged.h"

// A failed open skips write and close; either kind of failure returns reason().
std::string save(const std::string& path, const std::string& text) {
    TextWriter w;
    if (w.open(path)) {
        w.write(text);
        if (w.close()) return "";
    }
    return w.reason();
}

bool writes(const std::string& path, const std::string& text) {
    return save(path, text).empty();
}

mode_t modeof(const std::string& path) {
    struct stat st;
    // A failed stat gives 0, so a missing file reads as mode 0.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

struct stat statof(const std::string& path) {
    // Zeroed so that a failed stat returns all-zero fields rather than stack garbage.
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

std::string readtoend(int fd) {
    std::string out;
    char buf[256];
    // Stops at end of file or at the first error, keeping what was already read.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    return out;
}

std::string inchild(const std::function<std::string()>& f) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        ::close(pipefd[0]);
        const std::string out = f();
        // _exit runs none of the copied process's destructors or exit handlers; a short write to
        // the pipe makes the exit status 1.
        _exit(::write(pipefd[1], out.data(), out.size()) == ssize_t(out.size()) ? 0 : 1);
    }
    ::close(pipefd[1]);
    // Reading to the end before waitpid keeps a long answer from blocking the child on a full
    // pipe.
    const std::string out = readtoend(pipefd[0]);
    ::close(pipefd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A nonzero exit or a signal, such as a test's alarm, gives "the child failed" in place of the
    // output.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "the child failed";
}

std::string bynobody(const std::function<std::string()>& f, const std::vector<gid_t>& groups) {
    return inchild([&] { return asnobody(f, groups); });
}

std::string cachein(const tempfolder& dir) {
    const std::string cache = dir.path() + "cache";
    // The mkdir result is ignored, so an existing folder is reused; as root the folder is handed
    // to NOBODY.
    mkdir(cache.c_str(), 0755);
    if (geteuid() == 0 && chown(cache.c_str(), NOBODY, NOBODY) != 0) std::abort();
    return cache;
}

void opentoall(const tempfolder& dir) {
    chmod(dir.path().c_str(), 0755);
}

std::string accesslist(const std::vector<aclentry>& entries) {
    const uint32_t version = 2;
    // The value is a 4-byte version followed by 8 bytes per entry: tag, permissions and id, in
    // host byte order; five entries make 44 bytes.
    std::string acl(4 + 8 * entries.size(), '\0');
    std::memcpy(&acl[0], &version, 4);
    for (size_t i = 0; i < entries.size(); ++i) {
        char* e = &acl[4 + 8 * i];
        std::memcpy(e, &entries[i].tag, 2);
        std::memcpy(e + 2, &entries[i].perm, 2);
        std::memcpy(e + 4, &entries[i].id, 4);
    }
    return acl;
}

std::string attributeof(const std::string& path, const char* name) {
    char value[256];
    // A value longer than 256 bytes fails like a missing attribute and reads as empty.
    const ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "" : std::string(value, size_t(n));
}

std::string fourlayers() {
    std::ifstream in(TOLMO_FIXTURES "model/multilayer.par", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string onelayer() {
    std::string text;
    std::istringstream in(fourlayers());
    std::string line;
    // Keeps at most 17 lines, dropping each line's leading spaces and its last character.
    for (int n = 0; n < 17 && std::getline(in, line); ++n) {
        const size_t from = line.find_first_not_of(' ');
        text += line.substr(from, line.size() - 1 - from) + "\n";
    }
    return text;
}

std::string lf(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

std::string crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        // For example, "a\n" becomes "a\r\n".
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

bool stopcalls(const std::vector<stopcall>& calls) {
    std::vector<sock_filter> code{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const auto& c : calls) {
        const __u32 action =
            c.error != 0 ? SECCOMP_RET_ERRNO | __u32(c.error) : __u32(SECCOMP_RET_TRAP);
        const __u32 nr = __u32(c.nr);
        if (c.count < 0) {
            // With a negative count only the call number is matched; a mismatch jumps over the
            // return.
            code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr, 0, 1));
            code.push_back(BPF_STMT(BPF_RET | BPF_K, action));
            continue;
        }
        // the low half of the argument, on a little-endian machine
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr, 0, 4));
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])));
        code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __u32(c.count), 0, 1));
        code.push_back(BPF_STMT(BPF_RET | BPF_K, action));
        code.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    }
    code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
    // No-new-privileges lets an unprivileged process install the filter, which then lasts for the
    // whole process, so tests install it inside inchild.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}
