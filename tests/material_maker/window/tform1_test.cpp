// The maker's window driven as a user drives it: typing into cells, clicking
// buttons and radio buttons, answering the save dialog.
#include "material_maker/tform1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../core/fixturetables.h"
#include "../core/simaterifile.h"
#include "../core/tempfolder.h"
#include "platform/paths.h"
#include "platform/textutil.h"
#include "tests/platform/sizelimit.h"
#include "tests/platform/writefaults.h"
#include "tests/ui/cuttexts.h"
#include "tests/ui/layout.h"
#include "tests/ui/longwritefailure.h"
#include "tests/ui/replacequestion.h"
#include "tests/ui/statusline.h"
#include "ui/testmode.h"

namespace {

// The form reads the atom table when it is constructed, so tabledir must be set first, and a test
// that changes tabledir builds a new form. The error boxes and queued dialog answers recorded by
// earlier tests are cleared before each test.
class grelfowindow : public ::testing::Test {
  protected:
    std::unique_ptr<TForm1> form;
    tempfolder tmp;

    void SetUp() override {
        tabledir = FIXTURE_TABLES;
        ui::testmode::clearerrors();
        ui::testmode::clearanswers();
        form = std::make_unique<TForm1>();
    }
    void type(int col, int row, const std::string& text) {
        // Takes column before row, unlike grid1[r][c] in the sheet.
        form->StringGrid1.setcell(col, row, text);
    }
    // N in row 1 with mol ratio 1, Si in row 2 with the given one.
    void typenitride(const std::string& siratio) {
        type(0, 1, "N");
        type(8, 1, "1");
        type(0, 2, "Si");
        // Column 8 is the mol ratio.
        type(8, 2, siratio);
    }
    std::vector<std::string> row(const ui::Grid& grid, int r) const {
        std::vector<std::string> cells;
        for (int c = 0; c < grid.colcount(); ++c)
            cells.push_back(grid.cell(c, r));
        return cells;
    }
    // Saves with the given button, the user typing name into the dialog.
    std::string save(ui::Button& button, const std::string& name) {
        // The answer must be queued before the click, because the click opens the dialog. The
        // returned path is the typed one, without any extension the save adds.
        ui::testmode::answerdialog(tmp.path() + name);
        button.click();
        return tmp.path() + name;
    }
};

TEST_F(grelfowindow, StartsWithCaptionHeadersAndDefaults) {
    EXPECT_EQ("Grelfo          2018", form->caption());
    EXPECT_EQ((std::vector<std::string>{"Element", "Z", "A [g/mol]", "f1 (Z-f')", "f2 (f'')",
                                        "bc [fm]", "σabs[barn]", "mass(g/cm3)", " mol ratio",
                                        "δ[ ]", "β[ ]", "sld_re[A-2]", "sld_im[A-2]"}),
              row(form->StringGrid1, 0));
    EXPECT_EQ((std::vector<std::string>{"Compound", "ave Z", "A [g/mol]", "f1 (Z-f')", "f2 (f'')",
                                        "bc [fm]", "σabs[barn]", "ave mass", "δ[ ]", "β[ ]",
                                        "sld_re[A-2]", "sld_im[A-2]"}),
              row(form->StringGrid2, 0));
    // Nine rows hold the header and eight element rows; StringGrid2 holds the header and the
    // compound.
    EXPECT_EQ(9, form->StringGrid1.rowcount());
    EXPECT_EQ(0, form->StringGrid1.fixedcols());
    EXPECT_TRUE(form->StringGrid1.editable());
    EXPECT_EQ(2, form->StringGrid2.rowcount());
    EXPECT_FALSE(form->StringGrid2.editable());
    EXPECT_EQ("1.54", form->Edit1.text());
    // Edit3 and Edit4 show λmax and λmin of the checked set, here NIST.
    EXPECT_EQ("1239.", form->Edit3.text());
    EXPECT_EQ("0.01", form->Edit4.text());
    EXPECT_TRUE(form->RB0.checked());
    EXPECT_EQ("--->OK Read Atom", form->Edit2.text());
    const std::vector<std::string> captions = {
        form->Label1.caption(),  form->Label4.caption(),  form->Label2.caption(),
        form->Label3.caption(),  form->RB0.caption(),     form->RB1.caption(),
        form->RB2.caption(),     form->Button1.caption(), form->Button5.caption(),
        form->Button4.caption(), form->Button2.caption(), form->Button3.caption()};
    EXPECT_EQ((std::vector<std::string>{"λ (Å)", "λmin (Å)", "to", "λmax (Å)", "NIST", "Henke",
                                        "Sasaki", "Calc", "Change mass", "All Clear", "Save Materi",
                                        "Save CMateri"}),
              captions);
    for (ui::SaveDialog* d : {&form->SaveDialog1, &form->SaveDialog2}) {
        EXPECT_EQ("mf", d->defaultext());
        EXPECT_EQ("materi file (.mf)|*.mf", d->filter());
    }
}

TEST_F(grelfowindow, NoControlCoversAnotherOrLeavesItsPlace) {
    expectclearlayout([] { return std::make_unique<TForm1>(); });
}

TEST_F(grelfowindow, MissingAtomTableIsReportedAndNoSymbolIsFound) {
    // An empty temporary folder holds no atom table; the rebuilt form reports that, and Calc then
    // finds no Z and leaves the Z cell empty.
    tabledir = tmp.path();
    form = std::make_unique<TForm1>();
    EXPECT_EQ("--->Error read atom table", form->Edit2.text());
    type(0, 1, "Si");
    form->Button1.click();
    EXPECT_EQ("--->Error: No Z", form->Edit2.text());
    EXPECT_EQ("", form->StringGrid1.cell(1, 1));
}

// An atom table that opens but names no element is reported at start, as a
// missing one is, instead of every later Calc saying "No Z".
TEST_F(grelfowindow, AtomTableWithoutElementsIsReportedAtStart) {
    const std::string fixture = tempfolder::read(FIXTURE_TABLES + "Atom_Table/atom_table2.tbl");
    // Byte order mark FF FE, then each byte of the fixture followed by a NUL, which is the same
    // text in UTF-16LE.
    std::string utf16 = "\xff\xfe";
    for (char c : fixture)
        utf16 += std::string{c, '\0'};
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""}, {"header alone", "Z symbol A density bc sabs\n"}, {"UTF-16", utf16}};
    // Each case writes a file that opens but yields no element, so start-up must report it just as
    // a missing table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tempfolder dir;
        dir.write("Atom_Table/atom_table2.tbl", c.text);
        tabledir = dir.path();
        form = std::make_unique<TForm1>();
        EXPECT_EQ("--->Error read atom table", form->Edit2.text());
    }
    // A folder standing where the table file should be is reported the same way.
    std::filesystem::create_directories(tmp.path() + "Atom_Table/atom_table2.tbl");
    tabledir = tmp.path();
    form = std::make_unique<TForm1>();
    EXPECT_EQ("--->Error read atom table", form->Edit2.text());
}

TEST_F(grelfowindow, RadioButtonsShowTheirRanges) {
    const struct {
        ui::RadioButton& button;
        const char* lmax;
        const char* lmin;
    } cases[] = {
        {form->RB1, "1239.", "0.42"}, {form->RB2, "2.89", "0.10"}, {form->RB0, "1239.", "0.01"}};
    for (const auto& c : cases) {
        c.button.click();
        EXPECT_TRUE(c.button.checked());
        EXPECT_EQ(c.lmax, form->Edit3.text());
        EXPECT_EQ(c.lmin, form->Edit4.text());
    }
}

TEST_F(grelfowindow, CalcFillsRowsAndCompound) {
    typenitride("3");
    form->Button1.click();
    // Row 2 shows the same cells as the sheet test, with the typed ratio 3 kept in column 8.
    EXPECT_EQ((std::vector<std::string>{"Si", "14", "28.086", "14.20316", "0.39526", "4.1491",
                                        "0.171", "2.329", "3", "7.544e-06", "2.099e-07",
                                        "2.072e-06", "2.772e-11"}),
              row(form->StringGrid1, 2));
    EXPECT_EQ((std::vector<std::string>{"", "12.25000", "24.56625", "12.40261", "0.30385",
                                        "5.45182", "0.60325", "1.94875", "6.302e-06", "1.544e-07",
                                        "2.604e-06", "9.356e-11"}),
              row(form->StringGrid2, 1));
    EXPECT_EQ("", form->Edit2.text());
}

TEST_F(grelfowindow, EveryResultAndHeaderIsReadableWhole) {
    typenitride("3");
    form->Button1.click();
    // The widest texts the two commands write: a negative "%.3e" and a "%.5f" mean.
    type(12, 3, formatstr("%.3e", -1.234e-11));
    form->StringGrid2.setcell(2, 1, formatstr("%.5f", 238.02891));
    // cuttexts lists texts that do not fit their cells; an empty list means all can be read whole.
    EXPECT_EQ(cuttexts(form->StringGrid1, "StringGrid1"), std::vector<std::string>{});
    EXPECT_EQ(cuttexts(form->StringGrid2, "StringGrid2"), std::vector<std::string>{});
}

TEST_F(grelfowindow, TheCheckedSetIsUsedByBothCommands) {
    type(0, 1, "Si");
    // Calc uses the checked set, here Henke, so f1 is 14.25114. Change mass then uses NIST, once
    // RB0 is checked, and keeps the typed density 2.0, from which delta in column 9 is computed.
    form->RB1.click();
    form->Button1.click();
    EXPECT_EQ("14.25114", form->StringGrid1.cell(3, 1));
    type(7, 1, "2.0");
    form->RB0.click();
    form->Button5.click();
    EXPECT_EQ("14.20316", form->StringGrid1.cell(3, 1));
    EXPECT_EQ("2.0", form->StringGrid1.cell(7, 1));
    EXPECT_EQ("6.478e-06", form->StringGrid1.cell(9, 1));
}

TEST_F(grelfowindow, BadNumberShowsTheErrorBoxAndKeepsTheRowsDone) {
    typenitride("x3");
    // The parse error reaches the user as an error box with its message. Row 1 and row 2's lookup
    // are done, and the compound stays empty.
    form->Button1.click();
    EXPECT_EQ("'x3' is not a valid floating point value", ui::testmode::lasterror());
    EXPECT_EQ("7", form->StringGrid1.cell(1, 1));
    EXPECT_EQ("14.20316", form->StringGrid1.cell(3, 2));
    EXPECT_EQ("", form->StringGrid2.cell(1, 1));
}

TEST_F(grelfowindow, StatusKeepsTheMessageOfTheLastFailingRow) {
    // Row 3 succeeds, but the status keeps row 2's message.
    type(0, 2, "Xx");
    type(0, 3, "Si");
    form->Button1.click();
    EXPECT_EQ("--->Error: No Z", form->Edit2.text());
    // An empty wavelength still lets Z be filled, as in the sheet test.
    form->Edit1.settext("");
    form->Button1.click();
    EXPECT_EQ("--->Error: lamd", form->Edit2.text());
    EXPECT_EQ("14", form->StringGrid1.cell(1, 3));
    // "%.17g" writes the quotient with enough digits to read back as the same double, so the
    // lookup sees exactly that value.
    form->Edit1.settext(formatstr("%.17g", 12398.42 / 7112));
    type(0, 3, "Fe");
    form->RB1.click();
    form->Button1.click();
    EXPECT_EQ("--->Warning: λ on an edge, long-λ line taken", form->Edit2.text());
    EXPECT_EQ("0.50000", form->StringGrid1.cell(4, 3));
}

TEST_F(grelfowindow, ZeroWavelengthStopsWithTheErrorBox) {
    type(0, 1, "Si");
    // Wavelength 0 makes the optics division throw, which becomes the error box; the status also
    // says the wavelength is outside the data, and delta stays empty.
    form->Edit1.settext("0");
    form->Button1.click();
    EXPECT_EQ("Floating point division by zero", ui::testmode::lasterror());
    EXPECT_EQ("--->Error: Outside the data", form->Edit2.text());
    EXPECT_EQ("", form->StringGrid1.cell(9, 1));
}

TEST_F(grelfowindow, AllClearEmptiesTheElementRowsOnly) {
    type(0, 1, "Si");
    type(8, 1, "1");
    form->Button1.click();
    // All Clear empties the element rows, yet the compound and the wavelength remain.
    form->Button4.click();
    for (int r = 1; r <= 8; ++r)
        for (int c = 0; c < 13; ++c)
            EXPECT_EQ("", form->StringGrid1.cell(c, r));
    EXPECT_EQ("Element", form->StringGrid1.cell(0, 0));
    EXPECT_EQ("14.00000", form->StringGrid2.cell(1, 1));
    EXPECT_EQ("1.54", form->Edit1.text());
}

TEST_F(grelfowindow, SaveMateriWritesRowOneAndTheCurrentWavelength) {
    type(0, 1, "Si");
    form->Button1.click();
    // The wavelength is changed after Calc; the save writes it from Edit1 as "1.6000    ", ten
    // characters.
    form->Edit1.settext("1.6");
    const std::string path = save(form->Button2, "si");
    EXPECT_EQ(simaterifile("1.6000    "), tempfolder::read(path + ".mf"));
    EXPECT_EQ("", form->Edit2.text());
    EXPECT_EQ("", ui::testmode::lasterror());
}

TEST_F(grelfowindow, SaveNamesFollowTheMfRule) {
    type(0, 1, "Si");
    form->Button1.click();
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"a.mf", "a.mf"}, {"b.mf.bak", "b.mf.bak"}, {"c.MF", "c.MF.mf"}, {"d", "d.mf"}};
    for (const auto& c : cases) {
        save(form->Button2, c.typed);
        EXPECT_TRUE(std::filesystem::exists(tmp.path() + c.written)) << c.typed;
    }
    EXPECT_FALSE(std::filesystem::exists(tmp.path() + "c.MF"));
}

TEST_F(grelfowindow, SaveCMateriWritesTheCompound) {
    typenitride("1");
    form->Button1.click();
    // Button3 writes the compound with ratio 1:1, so Z is (7 + 14)/2 = 10.5 and the mass is (0.808
    // + 2.329)/2 = 1.5685.
    const std::string text = tempfolder::read(save(form->Button3, "sin.mf"));
    EXPECT_EQ("10.5000    ; Z  [ ] \r\n", text.substr(0, text.find('\n') + 1));
    EXPECT_NE(std::string::npos, text.find("1.5685     ; bulk density[g/cm3] \r\n"));
}

TEST_F(grelfowindow, SaveBeforeCalcLeavesNoFile) {
    type(0, 1, "Si");
    // Before Calc the Z cell is empty, so parsing '' throws and the error box appears with no file
    // written; the empty compound writes nothing either.
    const std::string path = save(form->Button2, "si.mf");
    EXPECT_EQ("'' is not a valid floating point value", ui::testmode::lasterror());
    EXPECT_FALSE(std::filesystem::exists(path));
    save(form->Button3, "c.mf");
    EXPECT_FALSE(std::filesystem::exists(tmp.path() + "c.mf"));
}

TEST_F(grelfowindow, CancelWritesNothing) {
    type(0, 1, "Si");
    form->Button1.click();
    // A cancelled dialog writes nothing and uses up the queued answer.
    ui::testmode::canceldialog();
    form->Button2.click();
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    EXPECT_EQ("", ui::testmode::lasterror());
    EXPECT_EQ(0, ui::testmode::pendinganswers());
}

TEST_F(grelfowindow, UncreatableFileGoesToTheStatusLine) {
    type(0, 1, "Si");
    form->Button1.click();
    const std::string path = save(form->Button2, "nofolder/si.mf");
    // A file that cannot be created is reported on the status line, not in an error box, and the
    // rows stay filled.
    EXPECT_EQ("--->Error: can not create file " + path + because(ENOENT), form->Edit2.text());
    EXPECT_EQ("14", form->StringGrid1.cell(1, 1));
    EXPECT_EQ("", ui::testmode::lasterror());
}

// A failed save tells why in the system's words; the next save that writes,
// of either row, writes its file whole and takes the failure back. A status
// of Calc stays after a save.
TEST_F(grelfowindow, AFailedSaveIsTakenBackByTheNextThatWrites) {
    typenitride("1");
    form->Button1.click();
    ui::Button* const buttons[] = {&form->Button2, &form->Button3};
    // The files each button writes when nothing fails, kept to compare with what the other button
    // writes after a failure.
    const std::string whole[] = {tempfolder::read(save(form->Button2, "whole2.mf")),
                                 tempfolder::read(save(form->Button3, "whole3.mf"))};
    for (const writefault& fault : writefaults) {
        SCOPED_TRACE(fault.name);
        for (int i = 0; i < 2; ++i) {
            // place builds the path and sets up the fault there. An occupied path already holds a
            // file, so the replace question is answered yes, and atcreate picks which word the
            // message uses.
            const std::string path =
                fault.place(tmp.path() + fault.name + std::to_string(i) + "/", "film.mf");
            ui::testmode::answerdialog(path);
            if (fault.occupied) ui::testmode::answerreplace(true);
            fault.run([&] { buttons[i]->click(); });
            EXPECT_EQ(std::string("--->Error: can not ") + (fault.atcreate ? "create" : "write") +
                          " file " + path + because(fault.error),
                      form->Edit2.text());
            // After the fault is removed, the other button saves to the same path: the status is
            // emptied and the file equals that button's whole output.
            fault.mend(path);
            ui::testmode::answerdialog(path);
            buttons[1 - i]->click();
            EXPECT_EQ("", form->Edit2.text());
            EXPECT_EQ(whole[1 - i], tempfolder::read(path));
        }
    }
    // A save that follows no failed save leaves a status set by Calc, here typed by hand, as it
    // was.
    form->Edit2.settext("a status of Calc");
    save(form->Button2, "again.mf");
    EXPECT_EQ("a status of Calc", form->Edit2.text());
    EXPECT_EQ("", ui::testmode::lasterror());
}

// The question names the file the save writes: with the dialog's default
// extension, or with ".mf" after a name that holds none.
TEST_F(grelfowindow, SavesAskBeforeTheyReplaceAFile) {
    typenitride("1");
    form->Button1.click();
    const savecommand commands[] = {
        {"Save Materi", [&] { form->Button2.click(); }, "si", "si.mf"},
        {"Save CMateri", [&] { form->Button3.click(); }, "film.txt", "film.txt.mf"},
    };
    // Each command is given the bytes of the program's template si.mf; "film.txt" shows the
    // question naming "film.txt.mf".
    for (const savecommand& command : commands)
        expectaskedbeforereplacing(*form, command, tmp.path(),
                                   readbytes(programdir() + "template/si.mf"));
}

// A save that fails in a folder of a long name, the system's words for it as
// long as a language makes them, can be read to its end.
TEST_F(grelfowindow, ALongWriteFailureCanBeReadWhole) {
    typenitride("1");
    form->Button1.click();
    expectlongwritefailurereadablewhole(
        form->Edit2, tmp.path() + LONG_FOLDER + "/",
        "Ta2O5_sputtered_cap_of_target_B_run_2018_11_annealed_at_450C_in_oxygen_for_two_hours.mf",
        savename::fromdialog, [&] { form->Button2.click(); },
        [](const std::string& path) { return "--->Error: can not write file " + path; });
}

// The disk refusing the rest of the file leaves the user's old one, whichever row is saved.
TEST_F(grelfowindow, SavesThatFailPartWayKeepTheOldFile) {
    typenitride("1");
    form->Button1.click();
    for (ui::Button* button : {&form->Button2, &form->Button3}) {
        SCOPED_TRACE(button->caption());
        const std::string path = tmp.write("old.mf", "the old material");
        form->Edit2.settext("");
        ui::testmode::answerdialog(path);
        ui::testmode::answerreplace(true);
        // The callable returns 0 because click returns nothing and withsizelimit hands back the
        // callable's result.
        withsizelimit(100, [&] {
            button->click();
            return 0;
        });
        EXPECT_EQ("--->Error: can not write file " + path + because(EFBIG), form->Edit2.text());
        EXPECT_EQ("the old material", tempfolder::read(path));
        // No other file is left beside old.mf after the cut-short write.
        EXPECT_EQ(std::vector<std::string>{"old.mf"}, namesin(tmp.path()));
        EXPECT_EQ("", ui::testmode::lasterror());
    }
}

} // namespace
