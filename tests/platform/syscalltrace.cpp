/*
 * Runs a function in a forked child that stops itself under ptrace, then steps it from one system
 * call stop to the next, on x86-64 only. At each entry, entered reads the call from the registers,
 * and descriptors maps the descriptors opened while traced to their paths. The plan may cancel a
 * call there and set its result at the exit stop. At each exit the result is kept, opens and
 * closes update the map, and getrandom's bytes may be replaced by a known count. The child's text
 * comes back through a pipe that is read once the child has ended.
 */
#include "tests/platform/syscalltrace.h"

#include <csignal>
#include <cstring>
#include <map>

#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

#if defined(__x86_64__)

// A NUL-ended text at address in the memory of the process pid.
std::string textat(pid_t pid, unsigned long long address) {
    char buf[4096];
    const iovec local{buf, sizeof buf}, remote{reinterpret_cast<void*>(address), sizeof buf};
    // Reads straight from the child's memory; a read that stops early still yields the bytes
    // before it, cut at the first NUL.
    const ssize_t n = process_vm_readv(pid, &local, 1, &remote, 1, 0);
    if (n <= 0) return "";
    return std::string(buf, strnlen(buf, size_t(n)));
}

// What a traced child's descriptors are: for the calls that name none.
class descriptors {
  public:
    explicit descriptors(pid_t pid) : pid_(pid) {}
    std::string of(long fd) const {
        const auto at = paths_.find(fd);
        return at == paths_.end() ? "" : at->second;
    }
    // The file a call names at address, relative to the folder dirfd.
    std::string named(long dirfd, unsigned long long address) const {
        const std::string name = textat(pid_, address);
        // Absolute names, and names relative to the working folder, come back as the child gave
        // them.
        if (name.empty() || name[0] == '/' || int(dirfd) == AT_FDCWD) return name;
        return of(dirfd) + "/" + name;
    }
    void opened(long fd, const std::string& path) { paths_[fd] = path; }
    void closed(long fd) { paths_.erase(fd); }

  private:
    pid_t pid_;
    std::map<long, std::string> paths_;
};

// The call the registers show at its entry, with what it acts on.
tracedcall entered(const user_regs_struct& r, const descriptors& fds) {
    tracedcall c;
    // A descriptor the child did not open while traced, as the one it
    // tells its result on, is not the writer's.
    const auto fdcall = [&](const char* name) {
        c.path = fds.of(long(r.rdi));
        if (!c.path.empty()) c.call = name;
    };
    // At entry orig_rax holds the call's number, and the arguments sit in rdi, rsi, rdx and r10,
    // in that order.
    switch (r.orig_rax) {
    case SYS_open:
        c = {"open", fds.named(AT_FDCWD, r.rdi), "", long(r.rsi), long(r.rdx)};
        break;
    case SYS_openat:
        // openat's flags and mode come one register later than open's, after the folder
        // descriptor.
        c = {"open", fds.named(long(r.rdi), r.rsi), "", long(r.rdx), long(r.r10)};
        break;
    case SYS_write:
    case SYS_pwrite64:
        fdcall("write");
        break;
    case SYS_fsync:
    case SYS_fdatasync:
        fdcall("fsync");
        break;
    case SYS_ftruncate:
        fdcall("ftruncate");
        break;
    case SYS_flock:
        fdcall("flock");
        c.flags = long(r.rsi);
        break;
    case SYS_fchmod:
        fdcall("fchmod");
        c.mode = long(r.rsi);
        break;
    case SYS_rename:
        c = {"rename", fds.named(AT_FDCWD, r.rdi), fds.named(AT_FDCWD, r.rsi)};
        break;
    case SYS_renameat:
    case SYS_renameat2:
        c = {"rename", fds.named(long(r.rdi), r.rsi), fds.named(long(r.rdx), r.r10)};
        break;
    case SYS_unlink:
        c = {"unlink", fds.named(AT_FDCWD, r.rdi), ""};
        break;
    case SYS_unlinkat:
        c = {"unlink", fds.named(long(r.rdi), r.rsi), ""};
        break;
    case SYS_mkdir:
        c = {"mkdir", fds.named(AT_FDCWD, r.rdi), "", 0, long(r.rsi)};
        break;
    case SYS_mkdirat:
        c = {"mkdir", fds.named(long(r.rdi), r.rsi), "", 0, long(r.rdx)};
        break;
    case SYS_getrandom:
        c.call = "getrandom";
        break;
    default:
        break;
    }
    return c;
}

#endif

} // namespace

bool tracecalls(const std::function<std::string()>& f, tracedrun& run, const traceplan& plan) {
    run = {};
#if defined(__x86_64__)
    int told[2];
    // Close-on-exec, so that a program f starts does not hold the pipe.
    if (pipe2(told, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        ::close(told[0]);
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(3);
        // Stops until the parent has set its options, so that no call of f goes unseen.
        raise(SIGSTOP);
        const std::string out = f();
        _exit(::write(told[1], out.data(), out.size()) == ssize_t(out.size()) ? 0 : 1);
    }
    ::close(told[1]);
    int status = 0;
    // Waits for that stop; TRACESYSGOOD marks call stops as SIGTRAP|0x80, apart from real signals,
    // and EXITKILL ends the child if the tracer goes away.
    if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status) ||
        ptrace(PTRACE_SETOPTIONS, child, nullptr,
               reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL)) != 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ::close(told[0]);
        return false;
    }
    descriptors fds(child);
    tracedcall call;
    int failwith = 0, signal = 0;
    unsigned long long drawn = 0;
    bool ended = false;
    // Stops alternate, entry then exit, for each call.
    for (bool entering = true;; entering = !entering) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(long(signal))) != 0)
            break;
        signal = 0;
        if (waitpid(child, &status, 0) != child) break;
        ended = WIFEXITED(status) || WIFSIGNALED(status);
        if (ended) break;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            // A signal, not a call: it goes on to the child.
            signal = WSTOPSIG(status);
            // A signal stop is no half of a call: undoing the flip keeps entries and exits paired.
            entering = !entering;
            continue;
        }
        user_regs_struct regs;
        if (ptrace(PTRACE_GETREGS, child, nullptr, &regs) != 0) break;
        if (entering) {
            call = entered(regs, fds);
            failwith = !call.call.empty() && plan.fail ? plan.fail(call) : 0;
            if (failwith != 0) {
                // The call number -1 makes the kernel run nothing, but the exit stop still comes;
                // rax then takes -failwith, so a fail of ENOSPC gives a result of -ENOSPC.
                regs.orig_rax = static_cast<unsigned long long>(-1);
                ptrace(PTRACE_SETREGS, child, nullptr, &regs);
            }
            continue;
        }
        if (failwith != 0) {
            regs.rax = static_cast<unsigned long long>(-failwith);
            ptrace(PTRACE_SETREGS, child, nullptr, &regs);
        }
        call.result = static_cast<long>(regs.rax);
        // close is not kept, but a successful one drops its descriptor from the map.
        if (regs.orig_rax == SYS_close && call.result == 0) fds.closed(long(regs.rdi));
        if (call.call.empty()) continue;
        if (call.call == "open" && call.result >= 0) fds.opened(call.result, call.path);
        // The kernel has filled the buffer already; the child's copy is overwritten with a count
        // that runs on across calls: a first draw of 16 bytes gives 0 to 15, the next starts at
        // 16, and 256 wraps to 0.
        if (call.call == "getrandom" && plan.samerandom && call.result > 0) {
            std::string bytes(size_t(call.result), '\0');
            for (char& b : bytes)
                b = char(drawn++ & 0xff);
            const iovec local{bytes.data(), bytes.size()},
                remote{reinterpret_cast<void*>(regs.rdi), bytes.size()};
            process_vm_writev(child, &local, 1, &remote, 1, 0);
        }
        run.calls.push_back(call);
    }
    // The loop can also end on a failed ptrace or wait with the child still alive; it is then
    // killed and reaped.
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    char buf[256];
    // The child has ended, so the pipe's write end is closed and the read stops at end of file;
    // told holds whatever the child managed to write.
    for (ssize_t n; (n = ::read(told[0], buf, sizeof buf)) > 0;)
        run.told.append(buf, size_t(n));
    ::close(told[0]);
    return true;
#else
    (void)f;
    (void)plan;
    return false;
#endif
}

size_t findcall(const std::vector<tracedcall>& calls,
                const std::function<bool(const tracedcall&)>& match, size_t from) {
    for (size_t i = from; i < calls.size(); ++i)
        if (match(calls[i])) return i;
    return calls.size();
}
