// Open and save dialogs answered by the test: a queued name (with the default
// extension applied as the real dialog does) or cancel.
#include "ui/filedialog.h"
#include "ui/filterlist.h"
#include "ui/form.h"
#include "ui/testmode.h"
#include "windowtest.h"

#include <gtest/gtest.h>

using Dialogs = WindowTest;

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
    EXPECT_EQ(abandonedby(form, [&] { open.execute(); }), "No answer queued for the file dialog");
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

TEST(FilterList, PairsBecomeQtNameFilters) {
    EXPECT_EQ(ui::qtfilters("*.par|*.par"), QStringList{"*.par (*.par)"});
    EXPECT_EQ(ui::qtfilters("all|*.*"), QStringList{"all (*)"});
    EXPECT_EQ(ui::qtfilters("materi file (.mf)|*.mf"), QStringList{"materi file (.mf) (*.mf)"});
    EXPECT_EQ(ui::qtfilters("data|*.dat;*.txt|all|*.*"),
              (QStringList{"data (*.dat *.txt)", "all (*)"}));
    EXPECT_EQ(ui::qtfilters(""), QStringList{});
    EXPECT_EQ(ui::qtfilters("lonely"), QStringList{});
}
