// A fresh folder per test under the system's temporary directory, removed
// with the fixture.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class tempfolder {
  public:
    tempfolder() {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("grelfo_test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~tempfolder() { std::filesystem::remove_all(dir_); }
    tempfolder(const tempfolder&) = delete;
    tempfolder& operator=(const tempfolder&) = delete;

    // Folder path with its trailing separator.
    std::string path() const { return dir_.string() + "/"; }

    // Writes text byte for byte and returns the file's full path.
    std::string write(const std::string& name, const std::string& text) const {
        const std::filesystem::path p = dir_ / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path dir_;
};
