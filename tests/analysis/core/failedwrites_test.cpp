// Tolmo's writing commands when the disk refuses the rest of the file: the
// file the user already had keeps its bytes, no temporary stays beside it,
// and the status line tells the failure.
#include <gtest/gtest.h>

#include <functional>

#include "analysis/exportfiles.h"
#include "analysis/slotstate.h"
#include "tests/fit/drvfilm.h"
#include "tests/joiner/tempfolder.h"
#include "tests/platform/sizelimit.h"

namespace {

TEST(failedwrites, EveryCommandKeepsTheOldFile) {
    freshglobals();
    makefilm(0, 50, 3, 8.9);
    const struct {
        const char* command;
        std::function<std::string(const std::string&)> save;
    } commands[] = {
        {"Save Param", [](const std::string& p) { return saveslot(0, p); }},
        {"Save data", [](const std::string& p) { return exportmsg(savedata(0, p), p); }},
        {"Save Fit", [](const std::string& p) { return exportmsg(savefit(0, p), p); }},
        {"Save data/fit",
         [](const std::string& p) { return exportmsg(savedatafit(0, false, p), p); }},
        {"Save Profiles", [](const std::string& p) { return exportmsg(saveprofile(0, p), p); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        const tempfolder dir;
        const std::string path = dir.write("old.dat", "the user's old file\r\n");
        EXPECT_EQ("--->Error write file " + path, withsizelimit(100, [&] { return c.save(path); }));
        EXPECT_EQ("the user's old file\r\n", dir.read("old.dat"));
        EXPECT_EQ(std::vector<std::string>{"old.dat"}, namesin(dir.path()));
    }
    freshglobals();
}

} // namespace
