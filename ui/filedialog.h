// Open and save dialogs. A dialog keeps its settings and the name last chosen
// between runs, as a component of its window does. Under test (ui/testmode.h)
// no real dialog opens: each run takes the next queued answer, and so does
// each question whether to replace a file.
#pragma once

#include <functional>
#include <string>

class QWidget;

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

    // The name the command writes for a name chosen, the default extension
    // applied, when that is not the name itself. The replace question and
    // filename() name what it gives.
    void setnamerule(std::function<std::string(const std::string&)> rule);

    // Folder shown first; empty: the process's current folder.
    void setinitialdir(const std::string& dir);
    std::string initialdir() const { return initialdir_; }

    // Runs the dialog. True when the user chose a name, which is then in
    // filename() with the default extension and the name rule applied; false
    // on cancel, when filename() keeps the name chosen before.
    bool execute();
    std::string filename() const { return filename_; }

  protected:
    FileDialog(Form& owner, bool save);

  private:
    std::string named(const std::string& chosen) const;
    // False when name is an existing file of a save and the user, asked in
    // front of asker, keeps it.
    bool mayreplace(const std::string& name, QWidget* asker) const;

    Form& owner_;
    bool save_;
    std::string filter_, defaultext_, initialdir_, filename_;
    std::function<std::string(const std::string&)> namerule_;
};

// Chooses an existing file to read.
class OpenDialog : public FileDialog {
  public:
    explicit OpenDialog(Form& owner) : FileDialog(owner, false) {}
};

// Chooses a name to write. The name of an existing file (a symbolic link
// included, a folder not) is taken only once the user has answered "Yes" to
// the desktop's question naming it; "No" brings the dialog back.
class SaveDialog : public FileDialog {
  public:
    explicit SaveDialog(Form& owner) : FileDialog(owner, true) {}
};

// The name a dialog hands back for what the user typed: with ".ext" of the
// default extension appended when the file-name part holds no '.'.
std::string withdefaultext(const std::string& name, const std::string& defaultext);

} // namespace ui
