// Open and save dialogs answered by the test: a queued name (with the default
// extension applied as the real dialog does) or cancel, and the answers to a
// save's question whether to replace a file.
#include "tests/joiner/tempfolder.h"
#include "ui/filedialog.h"
#include "ui/filterlist.h"
#include "ui/form.h"
#include "ui/testmode.h"
#include "windowtest.h"

#include <filesystem>
#include <gtest/gtest.h>

using Dialogs = WindowTest;

// Both dialogs take answers from one queue in the order queued. The open dialog gets the first
// name as given. The save dialog's "*.par" default extension turns "/data/out" into
// "/data/out.par".
TEST_F(Dialogs, QueuedAnswersAreTakenInOrder) {
    ui::OpenDialog open(form);
    ui::SaveDialog save(form);
    save.setfilter("*.par|*.par");
    save.setdefaultext("*.par");
    ui::testmode::answerdialog("/data/run1.par");
    ui::testmode::answerdialog("/data/out");
    EXPECT_EQ(ui::testmode::pendinganswers(), 2);
    ASSERT_TRUE(open.execute());
    EXPECT_EQ(open.filename(), "/data/run1.par");
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(save.filename(), "/data/out.par");
    EXPECT_EQ(ui::testmode::pendinganswers(), 0);
}

// The first execute takes the queued name and succeeds. The second takes the cancel, returns false
// and leaves filename() at the name accepted before.
TEST_F(Dialogs, CancelKeepsTheNameChosenBefore) {
    ui::OpenDialog open(form);
    ui::testmode::answerdialog("/data/scan-0.txt");
    ui::testmode::canceldialog();
    EXPECT_TRUE(open.execute());
    EXPECT_FALSE(open.execute());
    EXPECT_EQ(open.filename(), "/data/scan-0.txt");
}

TEST_F(Dialogs, UnansweredDialogEndsTheCommandWithABox) {
    ui::OpenDialog open(form);
    // With nothing queued, execute cannot go on; abandonedby is expected to report the text of the
    // box that ends the command.
    EXPECT_EQ(abandonedby(form, [&] { open.execute(); }), "No answer queued for the file dialog");
}

// The expected question names the file by its name alone, as the cases below pass "run1.par" and
// not the full path.
std::string replacequestion(const std::string& filename) {
    return filename + " already exists.\nDo you want to replace it?";
}

// Only what a write would replace is asked about: a file or a link, even one
// that leads nowhere; a folder is handed back for the write to fail on. An
// open dialog asks nothing.
TEST_F(Dialogs, ASaveAsksAboutWhatItWouldReplace) {
    tempfolder dir;
    // The folder holds each kind of entry a name can hit: a plain file, a folder, a link to the
    // file, a link to a missing target and a link to the folder.
    dir.write("run1.par", "measured");
    std::filesystem::create_directory(dir.path() + "folder.par");
    std::filesystem::create_symlink(dir.path() + "run1.par", dir.path() + "link.par");
    std::filesystem::create_symlink(dir.path() + "gone.par", dir.path() + "dangling.par");
    std::filesystem::create_directory_symlink(dir.path() + "folder.par",
                                              dir.path() + "folderlink.par");
    // Each case pairs what is typed with the file name the question must name, or an empty text
    // where no question is expected.
    const struct {
        const char *typed, *question;
    } cases[] = {
        {"new", ""},
        {"run1", "run1.par"},
        {"link.par", "link.par"},
        {"dangling.par", "dangling.par"},
        {"folder.par", ""},
        {"folderlink.par", ""},
    };
    ui::SaveDialog save(form);
    save.setdefaultext("par");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clearing before each case keeps an answer left over from one case from feeding the next.
        ui::testmode::clearanswers();
        ui::testmode::answerdialog(dir.path() + c.typed);
        // A replace answer is queued only where a question is expected; an unexpected question
        // would find none and abandon the command.
        if (*c.question) ui::testmode::answerreplace(true);
        ASSERT_TRUE(save.execute());
        // The name comes back with the default extension only where it had none: "run1" returns as
        // run1.par, and "folder.par" returns unchanged though it is a folder.
        EXPECT_EQ(save.filename(), ui::withdefaultext(dir.path() + c.typed, "par"));
        EXPECT_EQ(ui::testmode::questions(),
                  *c.question ? std::vector<std::string>{replacequestion(c.question)}
                              : std::vector<std::string>{});
    }
    // Execute only chooses the name, so answering yes for run1 and link.par leaves the file's
    // contents untouched.
    EXPECT_EQ(dir.read("run1.par"), "measured");

    ui::testmode::clearanswers();
    ui::OpenDialog open(form);
    ui::testmode::answerdialog(dir.path() + "run1.par");
    ASSERT_TRUE(open.execute());
    EXPECT_TRUE(ui::testmode::questions().empty()) << "an open dialog asks nothing";
}

// "No" brings the dialog back: a cancel then ends the run as a cancel does,
// a new name is taken as it is.
TEST_F(Dialogs, NoBringsTheDialogBack) {
    tempfolder dir;
    dir.write("a.dat", "");
    dir.write("b.dat", "");
    ui::SaveDialog save(form);
    save.setdefaultext("*.dat");
    // The first accepted name becomes first.dat through the default extension; it is the name a
    // later cancel must leave in place.
    ui::testmode::answerdialog(dir.path() + "first");
    ASSERT_TRUE(save.execute());

    ui::testmode::answerdialog(dir.path() + "a");
    // a.dat exists, so the dialog asks. The "no" shows the dialog again, which takes the queued
    // cancel and ends execute with false.
    ui::testmode::answerreplace(false);
    ui::testmode::canceldialog();
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(save.filename(), dir.path() + "first.dat");

    ui::testmode::clearanswers();
    // Two names are refused in turn. c.dat does not exist, so it is taken without a question, and
    // the questions are recorded in the order asked.
    ui::testmode::answerdialog(dir.path() + "a");
    ui::testmode::answerreplace(false);
    ui::testmode::answerdialog(dir.path() + "b");
    ui::testmode::answerreplace(false);
    ui::testmode::answerdialog(dir.path() + "c");
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(save.filename(), dir.path() + "c.dat");
    EXPECT_EQ(ui::testmode::questions(),
              (std::vector<std::string>{replacequestion("a.dat"), replacequestion("b.dat")}));
    EXPECT_EQ(ui::testmode::pendinganswers(), 0);
}

// The question names the file the command writes, after its own naming rule.
TEST_F(Dialogs, TheQuestionNamesTheFileTheNameRuleGives) {
    tempfolder dir;
    dir.write("si.txt.mf", "");
    ui::SaveDialog save(form);
    save.setdefaultext("mf");
    // The rule turns "si.txt" into "si.txt.mf". Without it the typed name, which already has an
    // extension, would get nothing added, so the question and the result follow the rule.
    save.setnamerule([](const std::string& name) { return name + ".mf"; });
    ui::testmode::answerdialog(dir.path() + "si.txt");
    ui::testmode::answerreplace(true);
    ASSERT_TRUE(save.execute());
    EXPECT_EQ(save.filename(), dir.path() + "si.txt.mf");
    EXPECT_EQ(ui::testmode::questions(), std::vector<std::string>{replacequestion("si.txt.mf")});
}

TEST_F(Dialogs, AnUnansweredQuestionEndsTheCommandWithABox) {
    tempfolder dir;
    // out.par exists and no replace answer is queued, so the question cannot be answered; the file
    // keeps its contents.
    const std::string path = dir.write("out.par", "kept");
    ui::SaveDialog save(form);
    ui::testmode::answerdialog(path);
    EXPECT_EQ(abandonedby(form, [&] { save.execute(); }),
              "No answer queued for the replace question");
    EXPECT_EQ(dir.read("out.par"), "kept");
}

TEST_F(Dialogs, SettingsAreKept) {
    ui::SaveDialog save(form);
    save.setfilter("materi file (.mf)|*.mf");
    save.setdefaultext("mf");
    save.setinitialdir("/data/");
    EXPECT_EQ(save.filter(), "materi file (.mf)|*.mf");
    EXPECT_EQ(save.defaultext(), "mf");
    EXPECT_EQ(save.initialdir(), "/data/");
    EXPECT_EQ(save.filename(), "");
}

TEST(DefaultExtension, OnlyANameWithoutExtensionGetsIt) {
    struct Case {
        const char *name, *ext, *result;
    };
    // ".mf" and "*.mf" give the same result. An extension already present, in any case, is left
    // alone. The dot in the folder "v1.2" does not count. An empty extension or "*.*" adds
    // nothing, and an empty name stays empty.
    const Case cases[] = {
        {"si", "mf", "si.mf"},
        {"si", ".mf", "si.mf"},
        {"si", "*.mf", "si.mf"},
        {"si.mf", "mf", "si.mf"},
        {"si.MF", "mf", "si.MF"},
        {"si.mf.bak", "mf", "si.mf.bak"},
        {"/data/v1.2/si", "mf", "/data/v1.2/si.mf"},
        {"/data/out", "*.FT", "/data/out.FT"},
        {"/data/out", "", "/data/out"},
        {"/data/out", "*.*", "/data/out"},
        {"", "par", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::withdefaultext(c.name, c.ext), c.result) << c.name << " + " << c.ext;
}

// The text alternates description and pattern. Each pair becomes "description (patterns)", ";"
// between patterns becomes a space and "*.*" becomes "*". A description without a pattern gives no
// filter.
TEST(FilterList, PairsBecomeQtNameFilters) {
    EXPECT_EQ(ui::qtfilters("*.par|*.par"), QStringList{"*.par (*.par)"});
    EXPECT_EQ(ui::qtfilters("all|*.*"), QStringList{"all (*)"});
    EXPECT_EQ(ui::qtfilters("materi file (.mf)|*.mf"), QStringList{"materi file (.mf) (*.mf)"});
    EXPECT_EQ(ui::qtfilters("data|*.dat;*.txt|all|*.*"),
              (QStringList{"data (*.dat *.txt)", "all (*)"}));
    EXPECT_EQ(ui::qtfilters(""), QStringList{});
    EXPECT_EQ(ui::qtfilters("lonely"), QStringList{});
}
