// A folder of its own for each test, removed with everything in it.
#pragma once

#include <string>

class tempfolder {
  public:
    tempfolder();
    ~tempfolder();
    tempfolder(const tempfolder&) = delete;
    tempfolder& operator=(const tempfolder&) = delete;

    // The folder with its trailing '/'.
    const std::string& path() const { return path_; }
    // Writes text byte for byte to path() + name and returns that full name.
    std::string write(const std::string& name, const std::string& text) const;
    // The bytes of path() + name; empty when it cannot be read.
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

  private:
    std::string path_;
};
