#include "ui/filedialog.h"

#include "ui/filterlist.h"
#include "ui/form.h"
#include "ui/testmode.h"
#include "ui/testmodestate.h"

#include "platform/paths.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace ui {

namespace {

// "*.par", ".par" and "par" all name the extension "par".
std::string bareext(const std::string& ext) {
    std::string::size_type start = 0;
    while (start < ext.size() && (ext[start] == '*' || ext[start] == '.'))
        ++start;
    return ext.substr(start);
}

// An entry that a write to path replaces: a file, or a symbolic link even
// when it leads nowhere. A folder, or a link to one, is no file to replace;
// a write to it fails.
bool existsasfile(const std::string& path) {
    const QFileInfo entry(QString::fromStdString(path));
    return (entry.exists() || entry.isSymLink()) && !entry.isDir();
}

// The real dialog, which stays open, as a desktop's does, while the user
// keeps the file chosen. A folder chosen is opened, never asked about.
class Chooser : public QFileDialog {
  public:
    using Check = std::function<bool(const std::string&, QWidget*)>;
    Chooser(QWidget* parent, Check mayaccept)
        : QFileDialog(parent), mayaccept_(std::move(mayaccept)) {}

  protected:
    void accept() override {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty() && !QFileInfo(chosen.front()).isDir() &&
            !mayaccept_(chosen.front().toStdString(), this))
            return;
        QFileDialog::accept();
    }

  private:
    Check mayaccept_;
};

} // namespace

std::string withdefaultext(const std::string& name, const std::string& defaultext) {
    const std::string ext = bareext(defaultext);
    if (name.empty() || ext.empty() || !extractfileext(name).empty()) return name;
    return name + "." + ext;
}

FileDialog::FileDialog(Form& owner, bool save) : owner_(owner), save_(save) {}

void FileDialog::setfilter(const std::string& filter) {
    filter_ = filter;
}
void FileDialog::setdefaultext(const std::string& ext) {
    defaultext_ = ext;
}
void FileDialog::setnamerule(std::function<std::string(const std::string&)> rule) {
    namerule_ = std::move(rule);
}
void FileDialog::setinitialdir(const std::string& dir) {
    initialdir_ = dir;
}

std::string FileDialog::named(const std::string& chosen) const {
    const std::string name = withdefaultext(chosen, defaultext_);
    return namerule_ ? namerule_(name) : name;
}

bool FileDialog::mayreplace(const std::string& name, QWidget* asker) const {
    if (!save_ || !existsasfile(name)) return true;
    const QString question = QString("%1 already exists.\nDo you want to replace it?")
                                 .arg(QFileInfo(QString::fromStdString(name)).fileName());
    if (testmode::active()) return testmode::takereplace(question.toStdString());
    return QMessageBox::warning(asker, asker->windowTitle(), question,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

bool FileDialog::execute() {
    if (testmode::active()) {
        // Each "No" brings the dialog back for the next queued answer.
        for (;;) {
            const std::optional<std::string> answer = testmode::takeanswer();
            if (!answer) return false;
            const std::string name = named(*answer);
            if (!mayreplace(name, nullptr)) continue;
            filename_ = name;
            return true;
        }
    }
    Chooser dialog(owner_.widget(), [this](const std::string& chosen, QWidget* asker) {
        return mayreplace(named(chosen), asker);
    });
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Qt's own question would come before the default extension and name
    // another file than the one written.
    if (save_) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!filter_.empty()) dialog.setNameFilters(qtfilters(filter_));
    if (!initialdir_.empty()) dialog.setDirectory(QString::fromStdString(initialdir_));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    filename_ = named(dialog.selectedFiles().front().toStdString());
    return true;
}

} // namespace ui
