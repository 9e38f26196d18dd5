// Fixture paths and a temporary folder for the files a test writes.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string fixture(const std::string& name) {
    return std::string(TOLMO_FIXTURES) + "model/" + name;
}

inline std::string readbytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a fixture file, each with its CR LF.
inline std::vector<std::string> fixturelines(const std::string& name) {
    std::vector<std::string> lines;
    std::string text = readbytes(fixture(name));
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

inline std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l;
    return text;
}

// A fresh folder under the system's temporary folder, removed with its files.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "modeltest-XXXXXX").string();
        path_ = mkdtemp(tmpl.data()) ? tmpl + "/" : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }

    // Writes bytes as they are (no line-end translation); returns the path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ + name, std::ios::binary) << bytes;
        return path_ + name;
    }
    // Copies a fixture into the folder under its own name.
    std::string copy(const std::string& name) const {
        return write(name, readbytes(fixture(name)));
    }

  private:
    std::string path_;
};
