// Reading the shipped data files back for the checks: every file is read as
// the programs see it (CR LF as LF) and split at blanks, commas and tabs.
#pragma once

#include <string>
#include <vector>

// The data folder beside the test binary, where the build copies data/.
std::string datadir();

// The lines of a text file without their line ends; empty when it cannot be read.
std::vector<std::string> readtextlines(const std::string& path);

// The fields of a line, split at runs of blanks, commas and tabs.
std::vector<std::string> fieldsof(const std::string& line);
