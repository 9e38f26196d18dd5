#include "ui/filedialog.h"

#include "ui/filterlist.h"
#include "ui/form.h"
#include "ui/testmode.h"
#include "ui/testmodestate.h"

#include "platform/paths.h"

#include <QFileDialog>

namespace ui {

namespace {

// "*.par", ".par" and "par" all name the extension "par".
std::string bareext(const std::string& ext) {
    std::string::size_type start = 0;
    while (start < ext.size() && (ext[start] == '*' || ext[start] == '.'))
        ++start;
    return ext.substr(start);
}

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
void FileDialog::setinitialdir(const std::string& dir) {
    initialdir_ = dir;
}

bool FileDialog::execute() {
    std::optional<std::string> answer;
    if (testmode::active()) {
        answer = testmode::takeanswer();
    } else {
        QFileDialog dialog(owner_.widget());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save_ ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (save_) dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (!filter_.empty()) dialog.setNameFilters(qtfilters(filter_));
        if (!initialdir_.empty()) dialog.setDirectory(QString::fromStdString(initialdir_));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            answer = dialog.selectedFiles().front().toStdString();
    }
    if (!answer) return false;
    filename_ = withdefaultext(*answer, defaultext_);
    return true;
}

} // namespace ui
