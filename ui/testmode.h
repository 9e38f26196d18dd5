// What a window test uses instead of a user: error boxes are recorded, every
// file dialog and every question whether to replace a file takes the next
// queued answer, and printing goes to a PDF file or finds no printer.
// ui_testmain switches it on before any test runs.
#pragma once

#include <string>
#include <vector>

namespace ui::testmode {

void start();
bool active();

// Queues the answer of the next dialog run: a name as the user would type
// it (the dialog then applies its default extension), or cancel. A dialog
// run with nothing queued throws std::logic_error "No answer queued for the
// file dialog", which ends the command with that error box.
void answerdialog(const std::string& filename);
void canceldialog();
// Queues the answer to the next question of a save dialog whether to
// replace an existing file: true "Yes", false "No". A question with nothing
// queued throws std::logic_error "No answer queued for the replace
// question", which ends the command with that error box.
void answerreplace(bool yes);
// The queued answers not yet taken, of dialogs and questions together.
int pendinganswers();
// Drops every queued answer and the questions asked.
void clearanswers();

// The texts of the replace questions asked since the last clearanswers,
// oldest first.
const std::vector<std::string>& questions();

// The messages of the error boxes shown since the last clearerrors, oldest first.
const std::vector<std::string>& errors();
// The last message, "" when none was shown.
std::string lasterror();
void clearerrors();

// The default printer: "" (at start) means none is installed; a path means a
// PDF printer writing that file.
void setprinter(const std::string& pdfpath);
std::string printer();

} // namespace ui::testmode
