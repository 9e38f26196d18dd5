// Reading text files as the formats assume them: lines end with CR LF on
// disk, and a reader sees a single '\n' for each CR LF (the writer is in
// textwriter.h). A UTF-8 byte-order mark at the very start of a file is not
// seen; one anywhere else is read as it stands.
#pragma once

#include <cstdio>
#include <string>

// What opening a file for reading found.
enum class openresult {
    ok,
    failed,     // missing, unreadable, or no name
    notregular, // a folder, FIFO, device or socket: never read from
};

// Opens path for reading in binary mode when it names a regular file
// (symbolic links followed); f is null unless the result is ok. The type is
// taken from the opened descriptor, which is opened without waiting, so a
// FIFO without a writer or an endless device is refused at once instead of
// blocking or feeding a reader for ever. Every reader of the suite opens its
// files through this.
openresult openregular(const std::string& path, std::FILE*& f);

class TextReader {
  public:
    TextReader() = default;
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    ~TextReader();

    // False when path names no regular file that can be read; failure()
    // then tells which.
    bool open(const std::string& path);
    openresult failure() const { return failure_; }
    void close();
    bool isopen() const { return f_ != nullptr; }

    // fgets on the translated text: stores at most size-1 characters, up to
    // and including the next '\n', NUL-terminated. False at end of file with
    // nothing read.
    bool gets(char* buf, int size);

  private:
    int getc();
    std::FILE* f_ = nullptr;
    openresult failure_ = openresult::ok;
    int pending_ = EOF - 1; // a character read ahead after a lone CR
};
