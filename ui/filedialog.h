// Open and save dialogs. A dialog keeps its settings and the name last chosen
// between runs, as a component of its window does. Under test (ui/testmode.h)
// no real dialog opens: each run takes the next queued answer.
#pragma once

#include <string>

namespace ui {

class Form;

class FileDialog {
  public:
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;
    virtual ~FileDialog() = default;

    // Pairs of description and pattern separated by '|', several patterns
    // of one pair by ';': "*.par|*.par", "all|*.*", "materi file (.mf)|*.mf".
    // Empty: every file.
    void setfilter(const std::string& filter);
    std::string filter() const { return filter_; }

    // Extension given to a chosen name that has none in its file-name part;
    // "mf", ".mf" and "*.mf" all mean ".mf". Empty: none.
    void setdefaultext(const std::string& ext);
    std::string defaultext() const { return defaultext_; }

    // Folder shown first; empty: the process's current folder.
    void setinitialdir(const std::string& dir);
    std::string initialdir() const { return initialdir_; }

    // Runs the dialog. True when the user chose a name, which is then in
    // filename() with the default extension applied; false on cancel, when
    // filename() keeps the name chosen before.
    bool execute();
    std::string filename() const { return filename_; }

  protected:
    FileDialog(Form& owner, bool save);

  private:
    Form& owner_;
    bool save_;
    std::string filter_, defaultext_, initialdir_, filename_;
};

// Chooses an existing file to read.
class OpenDialog : public FileDialog {
  public:
    explicit OpenDialog(Form& owner) : FileDialog(owner, false) {}
};

// Chooses a name to write; an existing file is replaced without a question.
class SaveDialog : public FileDialog {
  public:
    explicit SaveDialog(Form& owner) : FileDialog(owner, true) {}
};

// The name a dialog hands back for what the user typed: with ".ext" of the
// default extension appended when the file-name part holds no '.'.
std::string withdefaultext(const std::string& name, const std::string& defaultext);

} // namespace ui
