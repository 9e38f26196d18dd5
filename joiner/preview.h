// The first lines of a chosen file, as "Load File" shows them.
#pragma once

#include <string>
#include <vector>

// Lines shown by the preview.
inline constexpr int PREVIEW_LINES = 16;

// The first PREVIEW_LINES pieces of the file (fewer when it is shorter),
// without their line ends. 1 when the file cannot be opened, else 0.
int previewlines(const std::string& path, std::vector<std::string>& shown);
