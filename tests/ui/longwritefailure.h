// A save that a full disk refuses, in a folder of a long name, the system's
// words for it as long as a language makes them: the status line that tells
// it can be read to its end, in every window that writes a file.
#pragma once

#include "tests/platform/writefaults.h"
#include "tests/ui/statusline.h"
#include "ui/edit.h"
#include "ui/testmode.h"

#include <functional>
#include <string>

// How a window comes by the name it saves to: from its save dialog, which
// asks before it replaces the link that fills the disk, or by itself.
enum class savename { fromdialog, ownname };

// Runs save into name in folder (ending in '/') on a full disk, and expects
// status to tell failure(path) with the system's reason, readable whole.
inline void expectlongwritefailurereadablewhole(
    ui::Edit& status, const std::string& folder, const std::string& name, savename naming,
    const std::function<void()>& save,
    const std::function<std::string(const std::string& path)>& failure) {
    const writefault& full = writefaults[1];
    const std::string path = full.place(folder, name);
    if (naming == savename::fromdialog) {
        ui::testmode::answerdialog(path);
        ui::testmode::answerreplace(true);
    }
    full.run(save);
    ASSERT_EQ(status.text(), failure(path) + because(full.error));
    EXPECT_TRUE(outgrows(status, status.text()));
    expectreadablewhole(status);
}
