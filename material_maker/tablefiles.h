// Where the maker finds its tables, and how it opens them.
#pragma once

#include <string>

#include "platform/textfile.h"

// Folder that holds Atom_Table/, Nist_Table/, Henke_Table/ and Sasaki_Table/,
// with its trailing separator: the program's own folder. Tests point it at
// their fixtures.
extern std::string tabledir;

// Opens folder + name; when no file has exactly that name, the one whose name
// differs only in the case of ASCII letters, as users type "fe" for Fe.nff.
bool opentable(TextReader& in, const std::string& folder, const std::string& name);
