#include "platform/textfile.h"

#include <cstdarg>

#include "platform/textutil.h"

TextReader::~TextReader() { close(); }

bool TextReader::open(const std::string& path) {
    close();
    if (path.empty()) return false;
    f_ = std::fopen(path.c_str(), "rb");
    return f_ != nullptr;
}

void TextReader::close() {
    if (f_) std::fclose(f_);
    f_ = nullptr;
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

TextWriter::~TextWriter() { close(); }

bool TextWriter::open(const std::string& path) {
    close();
    failed_ = false;
    if (path.empty()) return false;
    f_ = std::fopen(path.c_str(), "wb");
    return f_ != nullptr;
}

bool TextWriter::close() {
    if (!f_) return !failed_;
    if (std::fclose(f_) != 0) failed_ = true;
    f_ = nullptr;
    return !failed_;
}

void TextWriter::write(const std::string& text) {
    if (!f_) return;
    for (char c : text) {
        if (c == '\n' && std::fputc('\r', f_) == EOF) failed_ = true;
        if (std::fputc(c, f_) == EOF) failed_ = true;
    }
}

void TextWriter::printf(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    write(vformatstr(fmt, ap));
    va_end(ap);
}
