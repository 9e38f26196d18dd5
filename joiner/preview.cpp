/*
 * Fills the list that Load File shows: the file's first PREVIEW_LINES loaded lines, each without
 * its trailing newline.
 */
#include "joiner/preview.h"

#include "joiner/filepoints.h"

int previewlines(const std::string& path, std::vector<std::string>& shown) {
    shown.clear();
    linetable tab;
    if (loadfile(path, tab) != 0) return 1;
    for (int i = 0; i < tab.count && i < PREVIEW_LINES; ++i) {
        std::string line = tab.lines[i];
        if (!line.empty() && line.back() == '\n') line.pop_back();
        shown.push_back(line);
    }
    return 0;
}
