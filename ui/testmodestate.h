// The layer's own side of the test mode: what the error box, the dialogs and
// the printer ask of it. Windows and tests use ui/testmode.h.
#pragma once

#include <optional>
#include <string>

namespace ui::testmode {

void recorderror(const std::string& message);
// The next queued dialog answer: a name, or std::nullopt for cancel. Throws
// std::logic_error when nothing is queued.
std::optional<std::string> takeanswer();
// Records question and returns the next queued answer to it, true for
// "Yes". Throws std::logic_error when nothing is queued.
bool takereplace(const std::string& question);

} // namespace ui::testmode
