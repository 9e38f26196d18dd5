// The slot commands driven as a user does: answered dialogs, typed cells,
// clicks; read back from the grids, edits, charts and the saved files.
#include <filesystem>

#include "fit/fitdrivers.h"
#include "fit/fitglobals.h"
#include "model/profile.h"
#include "platform/paths.h"
#include "platform/textutil.h"
#include "tests/platform/writefaults.h"
#include "tolmowindow.h"
#include "ui/testmode.h"

using strings = std::vector<std::string>;

namespace {

// The state a refused or cancelled command must leave as it was.
struct snapshot {
    // Each grid is read whole as one flat list of cells, so a change to any cell, header or blank
    // row makes two snapshots differ.
    strings grid1, grid2, grid3, edits;
    // The slot counters and the start-value count as globals, the data-file group's selected item,
    // and the number of points in Chart1's first series, so a redraw that adds or drops points
    // shows here even where the grids agree.
    int ndata, curdata, npar0, rgf, series0;
    std::string parpath;
    // Every field must match exactly, texts character for character, and edits compares in list
    // order, so both snapshots must be filled in the same order.
    bool operator==(const snapshot& o) const {
        return grid1 == o.grid1 && grid2 == o.grid2 && grid3 == o.grid3 && edits == o.edits &&
               ndata == o.ndata && curdata == o.curdata && npar0 == o.npar0 && rgf == o.rgf &&
               series0 == o.series0 && parpath == o.parpath;
    }
};

} // namespace

// Adds to the window fixture a way to capture its visible and global state and to check that a
// refused or cancelled command changed nothing but the status line.
class slotwindow : public tolmowindow {
  protected:
    snapshot take() const {
        // The braces follow the field order of snapshot; edits starts empty and is filled below.
        snapshot s{cells(form->StringGrid1),
                   cells(form->StringGrid2),
                   cells(form->StringGrid3),
                   {},
                   ndata,
                   curdata,
                   npar0,
                   form->RGF.itemindex(),
                   form->Chart1.series(0).count(),
                   parpath};
        // Edit4 is fourth here, so it lands at index 3 of edits, the index expectonlystatus
        // overwrites; reordering this list would make that method skip a different edit.
        for (ui::Edit* e : {&form->Edit1, &form->Edit2, &form->Edit3, &form->Edit4, &form->Edit5,
                            &form->Edit6, &form->Edit7, &form->Edit8, &form->Edit23, &form->Edit24})
            s.edits.push_back(e->text());
        return s;
    }
    // An edited cell and start values for Recov, then the state to compare with.
    snapshot editandtake() {
        // A cell typed but not yet taken in by Plot: a command that redraws the grid from the slot
        // would put the stored value back, and the comparison would catch it.
        type(form->StringGrid1, 3, 2, "19");
        // A nonzero start-value count, so a command that resets npar0 would show up as a
        // difference.
        npar0 = 2;
        return take();
    }
    // Nothing but the status line differs from before, and it shows status.
    void expectonlystatus(const snapshot& before, const std::string& status) {
        EXPECT_EQ(status, form->Edit4.text());
        snapshot after = take();
        // Copies the status text back so the equality below checks every other field; index 3 is
        // Edit4 by the order in take.
        after.edits[3] = before.edits[3];
        EXPECT_TRUE(before == after);
    }
    // Save Param refused before its dialog, with status: no file in folder.
    void expectsaverefused(const tempfolder& folder, const std::string& status) {
        const snapshot before = take();
        // Queued before the click: a Save Param refused before its dialog leaves this answer
        // unused, which the count below relies on.
        ui::testmode::answerdialog(folder.path() + "refused.par");
        form->Button3.click();
        expectonlystatus(before, status);
        EXPECT_EQ(1, ui::testmode::pendinganswers()) << "no dialog ran";
        // Drops the unused answer so no later dialog in the test takes it.
        ui::testmode::clearanswers();
        EXPECT_FALSE(folder.exists("refused.par"));
    }
};

// Template fills slot 0 from the program's template files and shows it, yet ndata stays 0, so the
// next load still goes to slot 0.
TEST_F(slotwindow, TemplateShowsSlotZeroWithoutCountingIt) {
    form->Button2.click();
    EXPECT_EQ("--->OK", form->Edit4.text());
    EXPECT_EQ(templatepar(), form->Edit1.text());
    EXPECT_EQ(programdir() + "template/template.dat", form->Edit3.text());
    EXPECT_EQ("0.05", form->Edit23.text());
    EXPECT_EQ("4", form->Edit24.text());
    EXPECT_EQ("5", form->Edit5.text());
    EXPECT_EQ("1", form->Edit6.text());
    EXPECT_EQ("23", form->Edit7.text());
    EXPECT_EQ((strings{"1 Base", "S", "si", "2.329", "2", "2.5", "0", "0", "0", "0", "0", "3", "0",
                       "8", "0", "0", "0", "0", "0"}),
              row(form->StringGrid1, 1));
    EXPECT_EQ((strings{"4", "G1", "si", "2.329", "2", "2.5", "-1", "44", "38", "50", "1", "5", "0",
                       "10", "0", "0", "0", "0", "0"}),
              row(form->StringGrid1, 4));
    // Row 6 is blank: the template's layer rows end before it.
    EXPECT_EQ(strings(19, ""), row(form->StringGrid1, 6));
    EXPECT_EQ((strings{"File 1", "0", "-0.05", "0.05", "0", "6", "5.5", "6.5", "1", "0.3", "0", "2",
                       "1"}),
              row(form->StringGrid2, 1));
    EXPECT_EQ((strings{"1", "0", "0", "1.54", "0", "0.005", "0.05", "4"}),
              column(form->StringGrid3, 1));
    EXPECT_EQ(0, ndata);
    EXPECT_EQ(0, curdata);

    // The curve inside the window, and the profile.
    int first, last;
    // Gives the number of slot 0's points inside the x window together with the first and last of
    // their indexes.
    const int n = countrange(0, &first, &last);
    ASSERT_GT(n, 0);
    ui::LineSeries& meas = form->Chart1.series(0);
    // Chart1 draws only that range, so for example first 3 and last 10 must give 8 points.
    ASSERT_EQ(last - first + 1, meas.count());
    EXPECT_EQ(datasets[0].x[first], meas.x(0));
    EXPECT_EQ(datasets[0].logI[first], meas.y(0));
    // The calculated series also starts at index first, so its point last - first is the slot's
    // last calculated value in range.
    EXPECT_EQ(datasets[0].logIcal[last], form->Chart1.series(1).y(last - first));
    EXPECT_GT(form->Chart2.series(0).count(), 0);
    EXPECT_EQ(profrho[3], form->Chart2.series(0).y(3));
}

TEST_F(slotwindow, SaveParamRightAfterTemplateGivesTheTemplateBackByteForByte) {
    form->Button2.click();
    // Saved at once, the slot writes the template file's own bytes back unchanged.
    EXPECT_EQ(readbytes(templatepar()), saveparam("copy.par"));
    EXPECT_EQ(tmp.path() + "copy.par", form->Edit2.text());
}

TEST_F(slotwindow, AGridEditReachesSaveParamOnlyAfterPlot) {
    form->Button2.click();
    // Column 7 of row 2 is a thickness, and column 5 of the data grid is Log(I0) of the first
    // file.
    type(form->StringGrid1, 7, 2, "13.5");
    type(form->StringGrid2, 5, 1, "6.25");
    const std::string before = saveparam("before.par");
    // Before Plot the save still writes the template's values, so typing alone does not reach the
    // slot.
    EXPECT_EQ(readbytes(templatepar()), before);
    form->Button6.click();
    const std::string after = saveparam("after.par");
    // After Plot the typed values appear in the writer's six-decimal exponent form.
    EXPECT_NE(std::string::npos, after.find("1.350000e+01"));
    EXPECT_NE(std::string::npos, after.find("6.250000e+00"));
    // Equal sizes show the new numbers took the same fixed-width fields and moved no other line.
    EXPECT_EQ(before.size(), after.size());
}

TEST_F(slotwindow, ACancelledSaveWritesNothingAndLeavesTheNameShown) {
    form->Button2.click();
    saveparam("first.par");
    // The cancel is queued before the click, so the dialog reads it as the user's answer.
    ui::testmode::canceldialog();
    form->Button3.click();
    EXPECT_EQ(tmp.path() + "first.par", form->Edit2.text());
    // Only first.par is in the folder, so the cancelled dialog wrote no file.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(tmp.path()),
                               std::filesystem::directory_iterator()));
}

TEST_F(slotwindow, ASaveThatCannotBeWrittenSaysSoAndShowsNoName) {
    form->Button2.click();
    const std::string path = tmp.path() + "missing/folder.par";
    ui::testmode::answerdialog(path);
    form->Button3.click();
    // The status carries the full path and the reason from because(ENOENT), the error for a folder
    // that does not exist.
    EXPECT_EQ("--->Error write file " + path + because(ENOENT), form->Edit4.text());
    // The failed save clears the name shown, and no error box is raised for it.
    EXPECT_EQ("", form->Edit2.text());
    EXPECT_TRUE(ui::testmode::errors().empty());
}

// The fixture with the line "old" replaced by line, beside its material files
// and its data file under the name on line 9.
std::string besideitsfiles(const tempfolder& tmp, const std::string& old, const std::string& line,
                           const std::string& dataname) {
    const std::string model = std::string(TOLMO_FIXTURES) + "model/";
    for (const char* mf : {"Si.mf", "W.mf", "B4C.mf"})
        std::filesystem::copy_file(model + mf, tmp.path() + mf);
    std::filesystem::copy_file(model + "multilayer.dat", tmp.path() + dataname);
    std::string text = readbytes(model + "multilayer.par");
    // If old is absent, find gives npos and replace throws std::out_of_range, which fails the test
    // instead of writing an unchanged fixture.
    text.replace(text.find(old), old.size(), line);
    return tmp.write("long.par", text);
}

TEST_F(slotwindow, SaveParamWritesALongDataFileNameThatLoadsAgain) {
    const std::string name =
        "XRR_MoSi_ML_40x_sputter150W_Ar0.3Pa_2018-05-21_sampleA_scan0001_bgcorr.dat";
    // As the writer leaves it: 99 characters, the comment cut short.
    const std::string in = besideitsfiles(tmp, "multilayer.dat          ; data file name ",
                                          name + "          ; data file nam", name);
    load(in);
    ASSERT_EQ("--->OK", form->Edit4.text());
    // Byte equality holds only because the input line was already cut as the writer cuts it.
    EXPECT_EQ(readbytes(in), saveparam("saved.par"));
    EXPECT_EQ(tmp.path() + "saved.par", form->Edit2.text());
    load(tmp.path() + "saved.par");
    EXPECT_EQ("--->OK", form->Edit4.text());
    // The reload is a second load, so it fills slot 1 and the count becomes 2.
    EXPECT_EQ(2, ndata);
    // The name read back from the saved file resolves to the full path of the long data file.
    EXPECT_EQ(tmp.path() + name, datasets[1].fname);
}

TEST_F(slotwindow, ASaveWhoseNameLineDoesNotFitIsRefusedBeforeTheDialog) {
    // "S " and the name make a line of 99 bytes, the writer's "S  " and the
    // name one of 100. A control byte there would be dropped by the readers,
    // so it is refused as any other byte, never cut away.
    for (const std::string& materi :
         {std::string(94, 's') + ".mf", std::string(93, 'c') + ".mf\x01"}) {
        SCOPED_TRACE(materi);
        // A fresh folder per name, so no file from the first pass meets the second.
        const tempfolder folder;
        const std::string in =
            besideitsfiles(folder, "S  Si.mf                                 ; layer, name \r\n",
                           "S " + materi + "\r\n", "multilayer.dat");
        // The material file is copied under the long name so the load finds it and reports OK.
        std::filesystem::copy_file(folder.path() + "Si.mf", folder.path() + materi);
        load(in);
        ASSERT_EQ("--->OK", form->Edit4.text());
        // The long name reached the model, so only the writer can refuse it.
        ASSERT_EQ(materi, models[curdata].inlay[3].materi);
        expectsaverefused(folder, "--->Error param line 28 too long to write (99 bytes max)");
        // The refusal stands until a file is written, here the slot's data.
        ui::testmode::answerdialog(folder.path() + "data.dat");
        // Save data writes the slot's data and clears the status; the status of a refused Save
        // Param is not cleared by anything that writes no file.
        form->Button8.click();
        EXPECT_TRUE(folder.exists("data.dat"));
        EXPECT_EQ("", form->Edit4.text());
    }
}

// A line 9 that names a folder is told by its name, and Save Param refuses
// the slot before its dialog: its line 9 would be empty.
TEST_F(slotwindow, ADataFileThatIsAFolderIsNamedAndNotSaved) {
    std::filesystem::create_directory(tmp.path() + "films");
    const std::string in = besideitsfiles(tmp, "multilayer.dat          ; data file name ",
                                          "films/          ; data file name ", "multilayer.dat");
    load(in);
    ASSERT_EQ("--->Error not a regular file: films/", form->Edit4.text());
    expectsaverefused(tmp, "--->Error param line 9 names no data file");
}

TEST_F(slotwindow, LoadsFillTheSlotsInOrderAndTheSeventhIsRefusedWithNothingChanged) {
    // Alternating two files fills all MAX_FILE slots, each load taking the next slot and selecting
    // it.
    for (int k = 0; k < MAX_FILE; ++k) {
        load(k % 2 ? simulation() : multilayer());
        EXPECT_EQ(k + 1, ndata);
        EXPECT_EQ(k, curdata);
        EXPECT_EQ(k, form->RGF.itemindex());
        // formatstr pads the number to two places, so slot 1 is labelled "File 1".
        EXPECT_EQ(formatstr("File%2d", k + 1), form->StringGrid2.cell(0, k + 1));
    }
    EXPECT_EQ(simulation(), form->Edit1.text());
    const snapshot before = editandtake();
    load(multilayer());
    // The seventh load is refused with this status, and every snapshot field is unchanged.
    expectonlystatus(before, "--->Error: Exceed file max of 6");
    // The typed cell stays, so the refused load did not redraw the grid from the slot.
    EXPECT_EQ("19", form->StringGrid1.cell(3, 2));
}

TEST_F(slotwindow, ACancelledLoadChangesNothing) {
    load(multilayer());
    const snapshot before = editandtake();
    ui::testmode::canceldialog();
    form->Button1.click();
    // A cancelled open dialog changes nothing and raises no error box.
    EXPECT_TRUE(before == take());
    EXPECT_TRUE(ui::testmode::errors().empty());
    // A later load goes on where the slots stand.
    load(simulation());
    // The load after the cancel goes to slot 1, the next free one.
    EXPECT_EQ(2, ndata);
    EXPECT_EQ(1, curdata);
}

TEST_F(slotwindow, TemplateRereadsSlotZeroUntilALoadReplacesIt) {
    form->Button2.click();
    type(form->StringGrid1, 3, 1, "9");
    form->Button2.click();
    // The second Template rereads the template files, so the typed 9 gives way to 2.329.
    EXPECT_EQ("2.329", form->StringGrid1.cell(3, 1));
    EXPECT_EQ(0, ndata);
    load(multilayer());
    EXPECT_EQ(1, ndata);
    EXPECT_EQ(0, curdata);
    EXPECT_EQ(multilayer(), models[0].parfile);
    // The loaded file's density replaces the template's in slot 0.
    EXPECT_EQ("2.33", form->StringGrid1.cell(3, 1));
}

TEST_F(slotwindow, TemplateAfterALoadIsRefusedWithNothingChanged) {
    load(multilayer());
    const snapshot before = editandtake();
    form->Button2.click();
    // Once a file is loaded, Template is refused and leaves the typed cell and npar0 as they were.
    expectonlystatus(before, "--->Error Data already exists");
}

TEST_F(slotwindow, SwitchingToAnEmptySlotIsRefusedAndTheNextLoadFillsSlotZero) {
    form->Button2.click();
    const snapshot before = take();
    // Slot 1 holds nothing, since Template counts no slot.
    form->RGF.click(1);
    snapshot expected = before;
    expected.rgf = 1; // the group shows the clicked item
    expectonlystatus(expected, "-->Error, No data ");
    load(multilayer());
    // ndata is still 0, so the load goes to slot 0 even though item 1 was clicked.
    EXPECT_EQ(0, curdata);
    EXPECT_EQ(1, ndata);
    EXPECT_EQ(multilayer(), models[0].parfile);
}

TEST_F(slotwindow, SwitchingShowsTheStoredSlotWithEveryPoint) {
    load(multilayer());
    load(simulation());
    type(form->StringGrid2, 1, 2, "0.004"); // typed for slot 1, never read back
    form->Edit23.settext("0.2");
    npar0 = 2;
    // Showing slot 0 makes it current and resets the start-value count.
    form->RGF.click(0);
    EXPECT_EQ(0, curdata);
    EXPECT_EQ(0, npar0);
    EXPECT_EQ(multilayer(), form->Edit1.text());
    EXPECT_EQ(datasets[0].fname, form->Edit3.text());
    // The switch clears the status line.
    EXPECT_EQ("", form->Edit4.text());
    EXPECT_EQ("4", form->Edit5.text());
    // Row 2 of the data grid belongs to slot 1 and is not redrawn when slot 0 is shown, so the
    // typed value stays.
    EXPECT_EQ("0.004", form->StringGrid2.cell(1, 2));
    // Edit23 is not taken from the slot, so the typed 0.2 stays.
    EXPECT_EQ("0.2", form->Edit23.text());
    EXPECT_EQ("2.33", form->StringGrid1.cell(3, 1));
    // Row 5 is blank after the slot's own layers are shown.
    EXPECT_EQ(strings(19, ""), row(form->StringGrid1, 5));
    ui::LineSeries& meas = form->Chart1.series(0);
    // When a slot is shown by switching, every stored point is drawn, not just a window of them.
    ASSERT_EQ(datasets[0].npt, meas.count());
    EXPECT_EQ(datasets[0].x[datasets[0].npt - 1], meas.x(datasets[0].npt - 1));
    // Series 2 to 11 stay empty on a switch.
    for (int i = 2; i < 12; ++i)
        EXPECT_EQ(0, form->Chart1.series(i).count());
}

TEST_F(slotwindow, AllClearEmptiesTheSlotsAndTheModelPage) {
    load(multilayer());
    load(simulation());
    form->Memo1.add("report");
    form->Edit23.settext("0.3");
    form->Edit19.settext("30");
    const std::string path = parpath;
    // All Clear.
    form->Button5.click();
    EXPECT_EQ(0, ndata);
    EXPECT_EQ(0, curdata);
    EXPECT_EQ(0, form->RGF.itemindex());
    EXPECT_EQ(0, models[0].nlay);
    EXPECT_EQ(0, models[1].layall);
    // The counters drop to 0, but the stored points of slot 1 are kept.
    EXPECT_GT(datasets[1].npt, 0);
    const strings grid1 = column(form->StringGrid1, 0);
    EXPECT_EQ("1 Base", grid1[1]);
    // Column 0 keeps its layer labels.
    EXPECT_EQ("4", grid1[4]);
    for (int c = 1; c < 19; ++c) {
        const strings values = column(form->StringGrid1, c);
        // All 200 layer rows below the header are blank in every value column.
        EXPECT_EQ(strings(200, ""), strings(values.begin() + 1, values.end())) << c;
    }
    const strings grid2 = cells(form->StringGrid2);
    // 13 columns by 7 rows give 91 cells; after the 13 headers, all 78 others are blank.
    EXPECT_EQ(strings(78, ""), strings(grid2.begin() + 13, grid2.end()));
    EXPECT_EQ(strings(8, ""), column(form->StringGrid3, 1));
    for (ui::Edit* e : {&form->Edit1, &form->Edit2, &form->Edit3, &form->Edit4, &form->Edit5,
                        &form->Edit6, &form->Edit7, &form->Edit8})
        EXPECT_EQ("", e->text());
    EXPECT_EQ("0.3", form->Edit23.text());
    // Edit23 and Edit19 are outside the cleared set and keep their texts.
    EXPECT_EQ("30", form->Edit19.text());
    EXPECT_EQ(0, form->Chart1.series(0).count());
    EXPECT_EQ(0, form->Chart2.series(0).count());
    EXPECT_TRUE(form->Memo1.text().empty());
    // The last parameter path is kept.
    EXPECT_EQ(path, parpath);
}

TEST_F(slotwindow, AFileThatCannotBeReadMovesToTheSlotWithoutCountingIt) {
    load(multilayer());
    load(tmp.path() + "absent.par");
    // An unopenable file leaves a status with no name after it.
    EXPECT_EQ("--->Error open file ", form->Edit4.text());
    EXPECT_EQ(1, ndata);
    EXPECT_EQ(1, curdata);
    // The load still moves to slot 1 and selects it, but ndata stays 1.
    EXPECT_EQ(1, form->RGF.itemindex());
    EXPECT_EQ("1 Base", form->StringGrid1.cell(0, 1)); // the labels stay
    // The labels stay while the value cells are emptied.
    EXPECT_EQ("", form->StringGrid1.cell(3, 1));
    load(multilayer());
    // The next load takes slot 1 again and this time counts it.
    EXPECT_EQ(2, ndata);
}

TEST_F(slotwindow, ASlotWhoseDataFileIsMissingIsStillCounted) {
    std::string text = readbytes(multilayer());
    // Fourteen characters for fourteen, so every later field keeps its place.
    text.replace(text.find("multilayer.dat"), 14, "nowhere.dat   ");
    // The edited file is loaded from tmp, so its material files must be beside it.
    for (const char* mf : {"Si.mf", "W.mf", "B4C.mf"})
        std::filesystem::copy_file(std::string(TOLMO_FIXTURES) + "model/" + mf, tmp.path() + mf);
    load(tmp.write("nodata.par", text));
    EXPECT_EQ("--->Error, cant find data", form->Edit4.text());
    EXPECT_EQ(1, ndata);
    // The model's density is still shown, and the slot is counted though its data is missing.
    EXPECT_EQ("2.33", form->StringGrid1.cell(3, 1));
}

TEST_F(slotwindow, ANumberThatDoesNotConvertAbandonsTheLoadUncounted) {
    std::string text = readbytes(multilayer());
    // The letter O replaces a digit with nine characters for nine.
    text.replace(text.find(" 1.540500"), 9, " 1.54O500");
    load(tmp.write("bad.par", text));
    // The failed conversion is reported in an error box, not in the status line.
    EXPECT_EQ("'1.54O500' is not a valid floating point value", ui::testmode::lasterror());
    EXPECT_EQ(0, ndata);
    load(multilayer());
    EXPECT_EQ(1, ndata);
    // The abandoned load took no slot, so the next one fills slot 0.
    EXPECT_EQ(0, curdata);
}

TEST_F(slotwindow, TheRfViewShowsBothCurvesOverAFreshReference) {
    RFflag = true; // as the "R/Rf'" switch leaves it
    load(multilayer());
    const data& d = datasets[0];
    ASSERT_EQ(d.npt, form->Chart1.series(0).count());
    // A nonzero reference makes the subtraction below differ from the raw curve.
    EXPECT_NE(0, d.logIRF[0]);
    // In this view both curves are drawn as their log values less the reference at the same point.
    EXPECT_EQ(d.logI[0] - d.logIRF[0], form->Chart1.series(0).y(0));
    EXPECT_EQ(d.logIcal[0] - d.logIRF[0], form->Chart1.series(1).y(0));

    // A slot loaded outside the view gets its reference when it is shown in it.
    RFflag = false;
    load(simulation());
    // Loaded with the view off, slot 1 has no reference yet.
    ASSERT_EQ(0, datasets[1].logIRF[0]);
    RFflag = true;
    form->RGF.click(0);
    // Clicking away and back shows slot 1 again with the view on, which computes its reference.
    form->RGF.click(1);
    const data& sim = datasets[1];
    EXPECT_NE(0, sim.logIRF[0]);
    EXPECT_EQ(sim.logI[5] - sim.logIRF[5], form->Chart1.series(0).y(5));
}
