// What the writer's tests share: a save told in words, files and their
// attributes looked at, and child processes that run a save as another user
// or with some of its system calls stopped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

#include "tests/joiner/tempfolder.h"

// What saving text at path comes to: empty when saved, else the reason.
std::string save(const std::string& path, const std::string& text);
bool writes(const std::string& path, const std::string& text);

mode_t modeof(const std::string& path);
struct stat statof(const std::string& path);

// What is read from fd until its end, as a child tells its result on a pipe.
std::string readtoend(int fd);
// Runs f in a child process and returns the string f returns there.
std::string inchild(const std::function<std::string()>& f);
// The same as the user nobody (asnobody), whom the system holds to
// permissions as it does not hold root, in his own group and the groups given.
std::string bynobody(const std::function<std::string()>& f, const std::vector<gid_t>& groups = {});

// A cache folder in dir for the copies of files whose own folder takes no
// new file: one that nobody, who saves in these tests, may use as his own.
std::string cachein(const tempfolder& dir);
// Lets every user reach dir.
void opentoall(const tempfolder& dir);

// An entry of an access list: its tag (ACL_USER_OBJ 0x01, ACL_USER 0x02,
// ACL_GROUP_OBJ 0x04, ACL_GROUP 0x08, ACL_MASK 0x10, ACL_OTHER 0x20), the
// permission bits and the user or group it names.
struct aclentry {
    uint16_t tag, perm;
    uint32_t id = 0xffffffff;
};
// An access list as the system holds it (system.posix_acl_access or
// system.posix_acl_default), its entries given in the system's order.
std::string accesslist(const std::vector<aclentry>& entries);
// The value of the extended attribute name of path; empty where it has none.
std::string attributeof(const std::string& path, const char* name);

// A four-layer parameter file as the user has it, and a shorter one, its
// substrate alone, that differs from it from the first byte on.
std::string fourlayers();
std::string onelayer();
// text as the writer is given it: lines end with '\n' alone.
std::string lf(const std::string& text);
std::string crlf(const std::string& text);

// A system call the kernel stops for a test: number nr, with count as its
// third argument where count is not negative; it fails with error, or where
// error is 0 raises SIGSYS instead of running.
struct stopcall {
    long nr;
    int error;
    long count = -1;
};
// Stops the calls of this process (a child's) as given; false where the
// system takes no such filter.
bool stopcalls(const std::vector<stopcall>& calls);
