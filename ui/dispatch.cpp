#include "ui/dispatch.h"

#include "ui/errorbox.h"

#include <exception>

namespace ui {

namespace {
// Commands running at the moment; above 0 a handler is part of an outer command.
int depth = 0;

struct Running {
    Running() { ++depth; }
    ~Running() { --depth; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};
} // namespace

void dispatch(const std::function<void()>& command) {
    if (!command) return;
    if (depth > 0) {
        command();
        return;
    }
    try {
        Running running;
        command();
    } catch (const std::exception& e) {
        showerror(e.what());
    } catch (...) {
        showerror("Unexpected error: the command was abandoned");
    }
}

} // namespace ui
