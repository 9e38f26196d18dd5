// The question a save command's dialog asks before it replaces a user's file,
// answered through the window as a user answers it. "No" must leave the
// window as a cancel of the dialog does. The status line shows a failed
// write first, so that a write slipping through would show by taking that
// text back.
#pragma once

#include "tests/model/testfiles.h"
#include "ui/form.h"
#include "ui/testmode.h"

#include <QLineEdit>
#include <QWidget>

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct savecommand {
    const char* caption;
    std::function<void()> click;
    // What the user types into the dialog, and the name the command writes
    // for it (the default extension added).
    const char *typed, *written;
};

// Every edit of the window, the status line among them.
inline std::vector<std::string> edittexts(const ui::Form& form) {
    std::vector<std::string> texts;
    for (const QLineEdit* edit : form.widget()->findChildren<QLineEdit*>())
        texts.push_back(edit->text().toStdString());
    return texts;
}

// Runs command three times over folder's file of its written name, which holds
// old: answered "No" and then cancelled, "No" and then given the name of a
// new file, and "Yes".
inline void expectaskedbeforereplacing(const ui::Form& form, const savecommand& command,
                                       const std::string& folder, const std::string& old) {
    SCOPED_TRACE(command.caption);
    namespace testmode = ui::testmode;
    const std::string path = folder + command.written;
    const std::string question =
        std::string(command.written) + " already exists.\nDo you want to replace it?";
    std::ofstream(path, std::ios::binary) << old;
    testmode::answerdialog(folder + "missing/" + command.typed);
    command.click();
    testmode::canceldialog();
    command.click();
    const std::vector<std::string> cancelled = edittexts(form);
    const auto clicked = [&](const std::function<void()>& answer) {
        testmode::clearanswers();
        testmode::clearerrors();
        testmode::answerdialog(folder + command.typed);
        answer();
        command.click();
        EXPECT_EQ(0, testmode::pendinganswers());
        EXPECT_EQ(std::vector<std::string>{question}, testmode::questions());
        EXPECT_EQ("", testmode::lasterror());
    };

    clicked([] {
        testmode::answerreplace(false);
        testmode::canceldialog();
    });
    EXPECT_TRUE(readbytes(path) == old) << "kept byte for byte";
    EXPECT_EQ(cancelled, edittexts(form));

    const std::string other = folder + "new-" + command.written;
    clicked([&] {
        testmode::answerreplace(false);
        testmode::answerdialog(folder + "new-" + command.typed);
    });
    EXPECT_TRUE(readbytes(path) == old) << "kept byte for byte";
    const std::string written = readbytes(other);
    EXPECT_NE("", written) << "the new name written";
    EXPECT_NE(old, written) << "a replaced file must show";

    clicked([] { testmode::answerreplace(true); });
    EXPECT_TRUE(readbytes(path) == written) << "replaced as the new name was written";
}
