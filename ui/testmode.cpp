/*
 * Keeps the test mode's one state, reached through state(). Tests queue dialog and replace answers
 * here, and the dialogs take them oldest first. Error messages, replace questions and the printer
 * path are collected here too. Nothing in this file checks active; start only sets the flag.
 */
#include "ui/testmode.h"

#include "ui/testmodestate.h"

#include <deque>
#include <stdexcept>

namespace ui::testmode {

namespace {
struct State {
    bool active = false;
    std::deque<std::optional<std::string>> answers;
    std::deque<bool> replaces;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    std::string printer;
};

// A function-local static, so the state is built on first use whatever the order of static
// initialisation.
State& state() {
    static State s;
    return s;
}
} // namespace

void start() {
    state().active = true;
}
bool active() {
    return state().active;
}

void answerdialog(const std::string& filename) {
    state().answers.emplace_back(filename);
}
void canceldialog() {
    state().answers.emplace_back(std::nullopt);
}
void answerreplace(bool yes) {
    state().replaces.push_back(yes);
}
int pendinganswers() {
    return static_cast<int>(state().answers.size() + state().replaces.size());
}
// Errors and the printer path are kept; clearerrors drops the errors separately.
void clearanswers() {
    state().answers.clear();
    state().replaces.clear();
    state().questions.clear();
}
const std::vector<std::string>& questions() {
    return state().questions;
}

std::optional<std::string> takeanswer() {
    auto& answers = state().answers;
    if (answers.empty()) throw std::logic_error("No answer queued for the file dialog");
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
}

// The question is recorded before the empty check, so questions lists it even when the call
// throws.
bool takereplace(const std::string& question) {
    State& s = state();
    s.questions.push_back(question);
    if (s.replaces.empty()) throw std::logic_error("No answer queued for the replace question");
    const bool yes = s.replaces.front();
    s.replaces.pop_front();
    return yes;
}

void recorderror(const std::string& message) {
    state().errors.push_back(message);
}
const std::vector<std::string>& errors() {
    return state().errors;
}
std::string lasterror() {
    return state().errors.empty() ? "" : state().errors.back();
}
void clearerrors() {
    state().errors.clear();
}

void setprinter(const std::string& pdfpath) {
    state().printer = pdfpath;
}
std::string printer() {
    return state().printer;
}

} // namespace ui::testmode
