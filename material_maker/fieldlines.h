// Line reading and field splitting of the material maker and the detector
// data joiner. Both programs read text in short pieces and cut them into
// fields; they differ only in the limits and the delimiters, which the
// caller passes as a lineformat.
#pragma once

#include <string>
#include <vector>

struct lineformat {
    int maxpieces;          // pieces loadlines reads from one file
    const char* delimiters; // characters that separate fields
    int maxtok;             // entries of the program's field table
};

// Material maker: comma separates fields, up to 3000 pieces, 200 fields.
inline constexpr lineformat grelfoformat{3000, " ,\n\t", 200};
// Detector data joiner: comma is part of a field, up to 2001 pieces, 20 fields.
inline constexpr lineformat brenuformat{2001, " \n\t", 20};

// A piece is at most this many characters: a line, or a part of a longer line.
inline constexpr int PIECE_CHARS = 99;

// loadlines results.
inline constexpr int LOADLINES_OK = 0;
inline constexpr int LOADLINES_NOFILE = 1;     // the file cannot be opened
inline constexpr int LOADLINES_NOTREGULAR = 2; // a folder, FIFO or device: never read

// Reads the regular text file at path in pieces of at most PIECE_CHARS
// characters, each ending after its newline (kept) or at the character
// limit, and stores them in lines[0 .. count-1]. Reads at most fmt.maxpieces
// pieces and never more than lines.size(): the caller's table is the
// capacity, later pieces are ignored; a piece that starts with a NUL byte is
// not stored but counts as read. Entries after the last stored piece keep
// their contents. Returns LOADLINES_NOFILE or LOADLINES_NOTREGULAR with
// count 0 when the file is not read, else LOADLINES_OK.
int loadlines(const std::string& path, const lineformat& fmt, int& count,
              std::vector<std::string>& lines);

// Splits line at every run of fmt.delimiters and stores the k-th field in
// fields[k]. Stops after the last field or when maxfields (or fields.size())
// fields are stored; returns their number n. fields[n] and later entries
// keep what earlier splits left in them. No comments, no quoting.
int splitfields(const std::string& line, int maxfields, const lineformat& fmt,
                std::vector<std::string>& fields);
