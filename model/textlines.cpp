// Line reading and field splitting shared by the analysis program and the editor.
#include "model/textlines.h"

#include <cstring>

#include "model/records.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "platform/textutil.h"

namespace {

constexpr int PIECE_BUF = PIECE_MAX + 1;

bool isdelim(char c) {
    return c == ' ' || c == ',' || c == '\n' || c == '\t';
}

} // namespace

int readlines(const std::string& path, int& count, std::string* lines) {
    count = 0;
    TextReader in;
    if (!in.open(path))
        return in.failure() == openresult::notregular ? READ_NOTREGULAR : READ_NOFILE;
    char piece[PIECE_BUF];
    while (in.gets(piece, PIECE_BUF)) {
        if (trim(piece).empty()) continue;
        if (count == MAX_LINES) {
            count = 0;
            return READ_TOOLONG;
        }
        lines[count++] = piece;
    }
    return 0;
}

bool onepiece(const std::string& line) {
    for (size_t k = PIECE_MAX; k < line.size(); ++k)
        if (static_cast<unsigned char>(line[k]) > ' ') return false;
    return true;
}

std::string readlinesmsg(int code, const std::string& path) {
    if (code == READ_NOTREGULAR) return notregularmsg(path);
    if (code == READ_TOOLONG)
        return formatstr("--->Error more than %d lines in ", MAX_LINES) + extractfilename(path);
    return "--->Error open file ";
}

int splitline(const char* line, int limit, std::string* fields) {
    size_t len = std::strlen(line);
    // The newline ends the line; only the text before it must fit.
    if ((len > 0 && line[len - 1] == '\n' ? len - 1 : len) >= static_cast<size_t>(SPLIT_BUF))
        return SPLIT_TOOLONG;

    const char* p = line;
    while (*p == ';')
        ++p;
    const char* end = std::strchr(p, ';');
    if (!end) end = line + len;

    // Find the fields first, so that a refused line leaves every slot as it was.
    const char* start[MAX_TOK];
    size_t size[MAX_TOK];
    int count = 0;
    while (p < end) {
        while (p < end && isdelim(*p))
            ++p;
        if (p == end) break;
        const char* q = p;
        while (q < end && !isdelim(*q))
            ++q;
        if (count == limit) break;
        if (count == MAX_TOK) return SPLIT_TOOMANY;
        start[count] = p;
        size[count] = static_cast<size_t>(q - p);
        ++count;
        p = q;
    }
    for (int k = 0; k < count; ++k)
        fields[k].assign(start[k], size[k]);
    return count;
}

std::string notregularmsg(const std::string& path) {
    std::string name = extractfilename(path);
    // A name that ends in a separator, as a parameter file's "films/" does,
    // is told by its last folder as written.
    if (name.empty()) {
        const std::string folder = path.substr(0, path.find_last_not_of('/') + 1);
        name = path.substr(extractfilepath(folder).size());
    }
    return "--->Error not a regular file: " + name;
}

std::string splitmsg(int code, const char* where) {
    if (code == SPLIT_TOOLONG)
        return formatstr("--->Error line too long (%d bytes max) %s", SPLIT_BUF - 1, where);
    return formatstr("--->Error too many fields (%d max) %s", MAX_TOK, where);
}
