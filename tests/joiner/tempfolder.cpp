/*
 * Creates a uniquely named temporary folder for each instance, writes and reads files in it by
 * relative name, and removes the folder with its contents on destruction.
 */
#include "tests/joiner/tempfolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

tempfolder::tempfolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brenu-XXXXXX").string();
    // mkdtemp replaces XXXXXX in place, so pattern then holds the created folder's name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern + "/";
}

tempfolder::~tempfolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string tempfolder::write(const std::string& name, const std::string& text) const {
    const std::string full = path_ + name;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << text;
    return full;
}

std::string tempfolder::read(const std::string& name) const {
    std::ifstream in(path_ + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool tempfolder::exists(const std::string& name) const {
    return std::filesystem::exists(path_ + name);
}
