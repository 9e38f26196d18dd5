// Text helpers of the run-time layer: upper-casing, trimming, printf-style formatting.
#pragma once

#include <cstdarg>
#include <string>

// Upper-cases the ASCII letters a-z; every other byte (UTF-8 sequences included)
// is kept as it is, so a name never changes length or encoding.
std::string uppercase(const std::string& text);

// Removes leading and trailing characters with codes 32 and below.
std::string trim(const std::string& text);

// What a write's reason ends with where the old bytes of the file could not
// be put back, followed by the path of their copy.
constexpr const char* OLD_FILE_KEPT = "; the old file is kept as ";
// What a write's reason ends with where the file holds the new text but the
// folder, which names it, could not be put on disk.
constexpr const char* NEW_TEXT_UNSYNCED =
    "; the file holds the new text, but a crash may still bring back the old one";
// A failure text followed by the system's words for it: "TEXT (REASON)". A
// reason that goes on to tell what became of the file has that after the
// parenthesis: "TEXT (REASON); the old file is kept as PATH".
std::string withreason(const std::string& text, const std::string& reason);

// printf into a std::string, numbers always with "." as decimal point.
std::string formatstr(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformatstr(const char* fmt, va_list ap);

// The general float format of grid cells and edits: up to 15 significant
// digits, trailing zeros and a bare point dropped; fixed notation for
// 1e-4 <= |x| < 1e15, otherwise 1.5E-7, 2E20 (no '+', no leading zeros in the
// exponent). Zero is "0".
std::string generalfloat(double x);
// Its widest text in fixed notation: a sign, "0.000" and fifteen digits.
constexpr const char* WIDEST_FIXED_GENERALFLOAT = "-0.000123456789012345";
