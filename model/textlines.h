// Line reading and field splitting of the analysis program's and the
// parameter editor's text files. Both programs pass their own tables.
#pragma once

#include <string>

// Longest piece readlines keeps: a longer line gives several pieces.
constexpr int PIECE_MAX = 99;

// True when readlines reads line, given without its line end, as one piece:
// from the PIECE_MAX-th character on it holds only characters of code 32 and
// below, which arrive as blank pieces and are dropped.
bool onepiece(const std::string& line);

// Longest line splitline handles (its work buffer holds one more byte).
constexpr int SPLIT_BUF = 200;

// splitline results below zero: the line was refused and no slot changed.
constexpr int SPLIT_TOOLONG = -1; // SPLIT_BUF or more characters before the newline
constexpr int SPLIT_TOOMANY = -2; // more than MAX_TOK fields with a limit above MAX_TOK

// readlines results below zero; count is then 0.
constexpr int READ_NOFILE = -1;     // cannot be opened (lines untouched)
constexpr int READ_NOTREGULAR = -2; // a folder, FIFO or device (lines untouched)
constexpr int READ_TOOLONG = -3;    // more than MAX_LINES non-blank pieces

// Reads the non-blank pieces of a regular text file into lines[0 ..
// count-1]: pieces of at most 99 characters (a longer line gives several),
// each stored untrimmed with its newline; blank pieces are dropped. lines
// must hold MAX_LINES texts: the header and MAX_LAY entries of a parameter
// file. A file of more non-blank pieces is refused whole, never cut. Result
// 0 when the file was read, or READ_NOFILE, READ_NOTREGULAR, READ_TOOLONG.
int readlines(const std::string& path, int& count, std::string* lines);

// The status text of a readlines failure of the file at path: "--->Error
// open file " when it cannot be opened.
std::string readlinesmsg(int code, const std::string& path);

// "--->Error not a regular file: " and the file name of path, or for a path
// ending in '/' its last folder with the separators after it ("films/"): the
// text of every reader here that is handed a folder, FIFO or device.
std::string notregularmsg(const std::string& path);

// Splits one line into fields[0 ..]: leading ';' are skipped, the text from
// the next ';' on is a comment, fields are separated by blank, comma, newline
// and tab. At most limit fields are stored; fields must hold MAX_TOK texts.
// Slots from the returned count on keep what earlier calls left in them.
// Result: the number of fields stored, or SPLIT_TOOLONG / SPLIT_TOOMANY.
int splitline(const char* line, int limit, std::string* fields);

// The status text for a refused line: "--->Error line too long" or
// "--->Error too many fields", followed by where (e.g. "in data file").
std::string splitmsg(int code, const char* where);
