// A parameter file whose data file is refused, loaded into a window that
// held the template before and into a fresh one: the slot holds no point of
// another file, so Plot, Fit, Multi Fit and the exports tell and write what
// they do in a fresh window.
#include <filesystem>

#include <sys/stat.h>

#include "loadhistories.h"
#include "tests/platform/unprivileged.h"
#include "tests/platform/writefaults.h"
#include "ui/testmode.h"

namespace {

struct refuseddata {
    const char* what;
    const char* name; // the data file that line 9 names
    // Puts it beside the parameter file.
    void (*place)(const tempfolder& folder, const std::string& name);
    // The load runs as a user whom the file's mode shuts out.
    bool locked;
};

const refuseddata refused[] = {
    {"a data file that is not there", "absent.dat", [](const tempfolder&, const std::string&) {},
     false},
    {"a folder", "sub.dat",
     [](const tempfolder& folder, const std::string& name) {
         std::filesystem::create_directory(folder.path() + name);
     },
     false},
    {"an empty data file", "empty.dat",
     [](const tempfolder& folder, const std::string& name) { folder.write(name, ""); }, false},
    {"an unreadable data file", "locked.dat",
     [](const tempfolder& folder, const std::string& name) {
         folder.write(name, folder.read("template.dat"));
         writefaultsteps::opentoall(folder.path());
         for (const auto& f : std::filesystem::directory_iterator(folder.path()))
             chmod(f.path().c_str(), 0644);
         chmod((folder.path() + name).c_str(), 0);
     },
     true},
};

} // namespace

using refuseddatafile = loadhistories;

TEST_F(refuseddatafile, LeavesNoPointOfAnotherFileBehindAnOk) {
    for (const refuseddata& r : refused) {
        SCOPED_TRACE(r.what);
        const tempfolder folder;
        const std::string path =
            templatecopy(folder, "template.par", 9, std::string(r.name) + "  ; data file name ");
        r.place(folder, r.name);
        const runner unprivileged = [](const std::function<void()>& load) { asnobody(load); };
        expectloadalike(
            path, r.locked ? unprivileged : runner(asitis), [&](const history&, const tells& t) {
                EXPECT_EQ(folder.path() + r.name, form->Edit3.text());
                EXPECT_EQ(0, form->Chart1.series(0).count()) << "no measured point drawn";
                EXPECT_EQ("-->Error No data point", t[FITLM]);
                for (int k : {SAVEDATA, SAVEFIT, SAVEDATAFIT})
                    EXPECT_EQ("--->Error nothing to save in this data set  | asked nothing", t[k]);
            });
    }
}
