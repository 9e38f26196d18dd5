/*
 * Opens a file only when it is regular, then reads it through TextReader, which skips a leading
 * UTF-8 byte-order mark and folds each CR LF into '\n' using a one-character read-ahead kept in
 * pending_.
 */
#include "platform/textfile.h"

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

openresult openregular(const std::string& path, std::FILE*& f) {
    f = nullptr;
    if (path.empty()) return openresult::failed;
    // O_NONBLOCK lets opening a FIFO with no writer return at once, so fstat can refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return openresult::failed;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return openresult::failed;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return openresult::notregular;
    }
    // blocking reads again, as a stream expects
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    f = ::fdopen(fd, "rb");
    if (f) return openresult::ok;
    ::close(fd);
    return openresult::failed;
}

TextReader::~TextReader() {
    close();
}

bool TextReader::open(const std::string& path) {
    close();
    failure_ = openregular(path, f_);
    if (failure_ != openresult::ok) return false;
    // Some editors put a UTF-8 byte-order mark before the first line; it is
    // no part of the text.
    char head[3];
    if (std::fread(head, 1, sizeof head, f_) != sizeof head ||
        std::memcmp(head, "\xEF\xBB\xBF", 3) != 0)
        std::rewind(f_);
    return true;
}

void TextReader::close() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
    // EOF - 1 means nothing is pending, since EOF itself can be pending after a CR at the end of
    // the file.
    pending_ = EOF - 1;
}

int TextReader::getc() {
    if (pending_ != EOF - 1) {
        int c = pending_;
        pending_ = EOF - 1;
        return c;
    }
    int c = std::fgetc(f_);
    if (c == '\r') {
        int d = std::fgetc(f_);
        if (d == '\n') return '\n';
        // A lone CR is returned as it stands, and the byte after it, possibly EOF, is handed out
        // on the next call.
        pending_ = d;
    }
    return c;
}

bool TextReader::gets(char* buf, int size) {
    if (!f_ || size <= 0) return false;
    int n = 0;
    while (n < size - 1) {
        int c = getc();
        if (c == EOF) break;
        buf[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buf[n] = '\0';
    return n > 0;
}
