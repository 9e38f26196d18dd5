// A status line's hold on the failed or refused write it shows. The failure
// texts are the windows' own: the next write that succeeds takes its text
// back, while whatever the line has come to show since (a load's or a fit's
// status) stays.
#pragma once

#include "ui/edit.h"

#include <string>

namespace ui {

class WriteFailure {
  public:
    explicit WriteFailure(Edit& status) : status_(status) {}

    // The status line shows text, the failure or refusal of a write.
    void show(const std::string& text);
    // A write succeeded: the status line is emptied while it still shows a
    // failure shown here.
    void takeback();

  private:
    Edit& status_;
    // As the line gives it back, which may differ from what show was given.
    std::string shown_;
};

} // namespace ui
