// The one way the suite writes a file: lines end with CR LF on disk, and a
// file the user already has is replaced whole or not at all, so that a full
// disk, a failing write or a crash never costs the old file. A replaced file
// keeps what others rely on: its mode, owner, group, hard links, access list
// and the extended attributes the user can see and set (user.*, security.*
// where the system lets him). Two cannot be kept by anyone: a file
// capability (security.capability), which the kernel drops on any write,
// and, for a user who is not root, trusted.*, which he cannot see. A file
// written into itself has its old bytes kept in a synced copy on disk until
// the new ones are synced. On a machine shared with others, no one reads the
// new text who could not read the old file, no other user's link or name
// steers the save, and no other user's lock holds it for long.
#pragma once

#include <string>

#include <sys/stat.h>

class TextWriter {
  public:
    TextWriter() = default;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    // Without a successful close() the target stays as it was.
    ~TextWriter();

    // Starts the file that close() puts at path, or at the file a symbolic
    // link at path names (the link stays). Links are followed as the kernel
    // follows them for the effective user, whatever this machine's setting:
    // a link that another user planted in a sticky folder open to all, as
    // /tmp, is refused ("Permission denied"), as is a path of more links than
    // the kernel follows ("Too many levels of symbolic links"). Mostly a
    // temporary file of a new name beside it (".NAME.new-" and a random
    // part), readable by the user alone until close(); an existing file is
    // written into itself instead where a new file could not stand in for
    // it: its folder refuses a new file, its owner, group or mode cannot be
    // given to the temporary, it has other hard links, one of its attributes
    // cannot be carried over, or it is a mount point. False when neither can
    // be started, when path names a file the effective user may not write,
    // one that is to be written into itself and cannot be read back, or one
    // with set-id bits a write clears (set-user-id, set-group-id with group
    // execute) that the user could not set back after writing into it. Any
    // other failure to create the temporary fails too. A path that names a
    // device, FIFO or socket is written to directly, opened without waiting
    // for a reader: there is no file to keep.
    bool open(const std::string& path);
    // Puts the text on disk. A temporary gets the text, then exactly the
    // extended attributes of the file it replaces (what it had from the
    // folder beyond them goes) and last its mode (a new file has those of the
    // umask and the folder), is synced, renamed over the target, and the
    // folder synced. A file written into itself is locked against the
    // suite's other writers (flock, waited for a few seconds at most; a file
    // system without locks goes without), its old bytes copied to a new file
    // (".NAME.old-" and a random part) beside it, or in the suite's cache
    // folder where its own takes none, and synced; then the new bytes go
    // over the old, the file is cut to the new length, given its mode back
    // and synced, and the copy goes. If any of it fails, the old bytes,
    // length and mode go back and the copy goes; where they cannot go back,
    // the copy stays and reason() says where. Where no copy can be made, the
    // file is not touched. False when anything failed; the target is then as
    // it was and no temporary is left. False too when nothing was opened,
    // and when the folder could not be synced after the rename: the file
    // holds the new text then, but a crash may still bring the old one back,
    // and reason() says so.
    bool close();

    // Every '\n' becomes CR LF.
    void write(const std::string& text);
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // The system's words for why the last open() or close() failed ("No space
    // left on device"), followed by "; the old file is kept as PATH" where
    // the old bytes could not be put back, or by NEW_TEXT_UNSYNCED where the
    // new name may not last a crash; empty after a success.
    std::string reason() const;

  private:
    enum class Way { replace, intoitself, device };
    // Notes errno as the reason of a failure; false, for the caller to return.
    bool fail();
    bool openintoitself();
    bool closereplace();
    bool closeintoitself();
    // Closes and removes the temporary; the text stays for another way.
    void droptemp();
    void discard();
    int fd_ = -1;
    Way way_ = Way::replace;
    bool failed_ = false;
    int error_ = 0;         // errno of the first failure, 0 while none
    std::string kept_;      // the copy of the old bytes a failure could not put back
    bool unsynced_ = false; // renamed, but the folder was not synced
    std::string target_;    // the file replaced by close()
    bool existed_ = false;
    struct stat old_ {}; // the target as open() found it
    std::string temp_;   // the temporary while one is open
    // The suite's files are small: the whole text waits here for close(), so
    // that a file written into itself is not touched before then.
    std::string text_;
};
