// The one way the suite writes a file: lines end with CR LF on disk, and a
// file the user already has is replaced whole or not at all, so that a full
// disk or a failing write never costs the old file.
#pragma once

#include <cstdio>
#include <string>

class TextWriter {
  public:
    TextWriter() = default;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    // Without a successful close() the target stays as it was.
    ~TextWriter();

    // Starts the file that close() puts at path: a temporary file of a new
    // name beside it, or beside the file a symbolic link at path names (the
    // link stays). False when the temporary cannot be created there, or
    // path names a file that may not be written. A path that names a
    // device, FIFO or socket is written to directly: there is no file to
    // keep.
    bool open(const std::string& path);
    // Flushes the temporary to disk, gives it the permission bits of the
    // file it replaces (a new file those of the umask) and renames it over
    // the target. False when anything failed; the target is then untouched
    // and no temporary is left. False too when nothing was opened.
    bool close();

    // Every '\n' becomes CR LF. After a failed write nothing more is
    // written, and close() fails.
    void write(const std::string& text);
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

    // The system's words for why the last open() or close() failed ("No space
    // left on device"); empty after a success.
    std::string reason() const;

  private:
    // Notes errno as the reason of a failure; false, for the caller to return.
    bool fail();
    void discard();
    std::FILE* f_ = nullptr;
    bool failed_ = false;
    int error_ = 0;      // errno of the first failure, 0 while none
    std::string target_; // the file replaced by close()
    std::string temp_;   // empty when writing to a device in place
};
