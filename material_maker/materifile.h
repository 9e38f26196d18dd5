// The material file (".mf") that the analysis program reads for each layer:
// nine lines, each a number "%-10.4f" followed by " ; " and its label.
#pragma once

#include <string>

// The file name a save command uses for the name chosen in its dialog:
// ".mf" is appended unless the name contains ".mf" (case-sensitive) anywhere.
std::string materifilename(const std::string& chosen);

// Source texts of the file, in the order of lines 1 to 6, 8 and 9:
// Z, A, f1, f2, bc, sabs, bulk density, wavelength. Line 7, the net spin
// amplitude, is always 0.
inline constexpr int MATERI_SOURCES = 8;

// Converts every source text first (EConvertError on the first one that is
// not a number, before any file exists), then creates path and writes the
// nine lines. Returns "" when written, else the status text; a file that
// could not be written completely leaves the one it would replace as it was.
std::string writematerifile(const std::string& path, const std::string (&sources)[MATERI_SOURCES]);
