#include "material_maker/fieldlines.h"

#include <algorithm>

#include "platform/textfile.h"

int loadlines(const std::string& path, const lineformat& fmt, int& count,
              std::vector<std::string>& lines) {
    count = 0;
    TextReader in;
    if (!in.open(path))
        return in.failure() == openresult::notregular ? LOADLINES_NOTREGULAR : LOADLINES_NOFILE;
    const int capacity = std::min<int>(fmt.maxpieces, static_cast<int>(lines.size()));
    char buf[PIECE_CHARS + 1];
    // A NUL byte in the file ends the piece early, and a piece that starts
    // with one is no line; it is still a read, so a file of NUL bytes ends.
    for (int reads = 0; reads < capacity && in.gets(buf, sizeof buf); ++reads) {
        if (buf[0] != '\0') lines[count++] = buf;
    }
    in.close();
    return LOADLINES_OK;
}

int splitfields(const std::string& line, int maxfields, const lineformat& fmt,
                std::vector<std::string>& fields) {
    const int capacity = std::min<int>(maxfields, static_cast<int>(fields.size()));
    int n = 0;
    std::string::size_type pos = line.find_first_not_of(fmt.delimiters);
    while (n < capacity && pos != std::string::npos) {
        const std::string::size_type end = line.find_first_of(fmt.delimiters, pos);
        fields[n++] = line.substr(pos, end == std::string::npos ? end : end - pos);
        pos = end == std::string::npos ? end : line.find_first_not_of(fmt.delimiters, end);
    }
    return n;
}
