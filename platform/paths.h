// Path helpers. The separator is '/'.
#pragma once

#include <string>
#include <vector>

// Folder part up to and including the last separator; "" when there is none.
std::string extractfilepath(const std::string& path);
// Part after the last separator.
std::string extractfilename(const std::string& path);
// From the last '.' of the file-name part on ("" when it has none), e.g. ".par".
std::string extractfileext(const std::string& path);
// The folder of the running program, with its trailing separator.
std::string programdir();
// Names (without folder) of the regular files in dir whose names match the
// shell pattern (such as "*.mf"), in the order the directory lists them.
std::vector<std::string> findfiles(const std::string& dir, const std::string& pattern);
