/*
 * Implements the data-file readers. readtextlines joins buffer-sized chunks from TextReader until
 * a newline ends a line, and fieldsof splits a line into tokens.
 */
#include "tests/data/datafiles.h"

#include "platform/paths.h"
#include "platform/textfile.h"

std::string datadir() {
    return programdir();
}

std::vector<std::string> readtextlines(const std::string& path) {
    std::vector<std::string> lines;
    TextReader in;
    if (!in.open(path)) return lines;
    std::string line;
    char buf[4096];
    while (in.gets(buf, sizeof buf)) {
        line += buf;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            lines.push_back(line);
            line.clear();
        }
    }
    // A last line without a line end is still kept.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> fieldsof(const std::string& line) {
    std::vector<std::string> fields;
    std::string cur;
    // The appended blank flushes the last field, so "a, b" gives {"a", "b"}.
    for (char c : line + " ") {
        if (c == ' ' || c == ',' || c == '\t' || c == '\r') {
            if (!cur.empty()) fields.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    return fields;
}
