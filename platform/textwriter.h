// The one way the suite writes a file: lines end with CR LF on disk, and a
// file the user already has is replaced whole or not at all, so that a full
// disk or a failing write never costs the old file. A replaced file keeps
// what others rely on: its mode, owner, group and hard links.
#pragma once

#include <string>

class TextWriter {
  public:
    TextWriter() = default;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    // Without a successful close() the target stays as it was.
    ~TextWriter();

    // Starts the file that close() puts at path, or at the file a symbolic
    // link at path names (the link stays). Mostly a temporary file of a new
    // name beside it; an existing file is written into itself instead where
    // the rename would change what others see of it or cannot be done: its
    // owner or group cannot be given to the temporary, it has other hard
    // links, or its folder takes no new file. False when neither can be
    // started, path names a file that may not be written, or one that is to
    // be written into itself and cannot be read back. A path that names a
    // device, FIFO or socket is written to directly: there is no file to
    // keep.
    bool open(const std::string& path);
    // Puts the text on disk. A temporary gets the permission bits, owner and
    // group of the file it replaces (a new file those of the umask and the
    // user), is synced, renamed over the target, and the folder synced. A
    // file written into itself gets the new bytes over the old, is cut to
    // the new length and synced; if any of it fails, the old bytes go back
    // and the old length with them. False when anything failed; the target
    // is then as it was and no temporary is left. False too when nothing was
    // opened, and when the folder could not be synced after the rename: the
    // file is new then, but a crash may still bring the old one back.
    bool close();

    // Every '\n' becomes CR LF.
    void write(const std::string& text);
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // The system's words for why the last open() or close() failed ("No space
    // left on device"); empty after a success.
    std::string reason() const;

  private:
    enum class Way { replace, intoitself, device };
    // Notes errno as the reason of a failure; false, for the caller to return.
    bool fail();
    bool openintoitself();
    bool closeintoitself();
    void discard();
    int fd_ = -1;
    Way way_ = Way::replace;
    bool failed_ = false;
    int error_ = 0;      // errno of the first failure, 0 while none
    std::string target_; // the file replaced by close()
    std::string temp_;   // the temporary while one is open
    // The suite's files are small: the whole text waits here for close(), so
    // that a file written into itself is not touched before then.
    std::string text_;
};
