// Text files as the formats assume them: lines end with CR LF on disk, a
// reader sees a single '\n' for each CR LF, and a writer turns every '\n'
// into CR LF.
#pragma once

#include <cstdio>
#include <string>

class TextReader {
public:
    TextReader() = default;
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;
    ~TextReader();

    bool open(const std::string& path);
    void close();
    bool isopen() const { return f_ != nullptr; }

    // fgets on the translated text: stores at most size-1 characters, up to
    // and including the next '\n', NUL-terminated. False at end of file with
    // nothing read.
    bool gets(char* buf, int size);

private:
    int getc();
    std::FILE* f_ = nullptr;
    int pending_ = EOF - 1; // a character read ahead after a lone CR
};

class TextWriter {
public:
    TextWriter() = default;
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    ~TextWriter();

    // Creates or truncates the file; false when it cannot be created.
    bool open(const std::string& path);
    // Flushes and closes; false when anything failed to reach the disk.
    bool close();

    void write(const std::string& text);
    void printf(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

private:
    std::FILE* f_ = nullptr;
    bool failed_ = false;
};
