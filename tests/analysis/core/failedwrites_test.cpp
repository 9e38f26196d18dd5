// Tolmo's writing commands when the disk refuses the rest of the file: the
// file the user already had keeps its bytes, no temporary stays beside it,
// and the status line tells the failure.
#include <gtest/gtest.h>

#include <functional>

#include "analysis/exportfiles.h"
#include "analysis/slotstate.h"
#include "model/slots.h"
#include "tests/fit/drvfilm.h"
#include "tests/joiner/tempfolder.h"
#include "tests/platform/sizelimit.h"
#include "tests/platform/writefaults.h"

namespace {

// What the status line shows after an export of slot 0 to p.
std::string exported(int (*save)(int, const std::string&, std::string*), const std::string& p) {
    std::string reason;
    const int result = save(0, p, &reason);
    return exportmsg(result, p, reason);
}

TEST(failedwrites, EveryCommandKeepsTheOldFile) {
    freshglobals();
    makefilm(0, 50, 3, 8.9);
    datasets[0].fname = "/data/film.dat";
    const struct {
        const char* command;
        std::function<std::string(const std::string&)> save;
    } commands[] = {
        {"Save Param", [](const std::string& p) { return saveslot(0, p); }},
        {"Save data", [](const std::string& p) { return exported(savedata, p); }},
        {"Save Fit", [](const std::string& p) { return exported(savefit, p); }},
        {"Save data/fit",
         [](const std::string& p) {
             return exported([](int s, const std::string& q,
                                std::string* why) { return savedatafit(s, false, q, why); },
                             p);
         }},
        {"Save Profiles", [](const std::string& p) { return exported(saveprofile, p); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        const tempfolder dir;
        const std::string path = dir.write("old.dat", "the user's old file\r\n");
        EXPECT_EQ("--->Error write file " + path + because(EFBIG),
                  withsizelimit(100, [&] { return c.save(path); }));
        EXPECT_EQ("the user's old file\r\n", dir.read("old.dat"));
        EXPECT_EQ(std::vector<std::string>{"old.dat"}, namesin(dir.path()));
    }
    freshglobals();
}

} // namespace
