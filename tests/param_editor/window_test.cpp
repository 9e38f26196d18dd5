// The editor's window driven as a user drives it: answered dialogs, typed
// cells, clicked buttons; what it shows and the files it writes.
#include "param_editor/tform1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <memory>
#include <set>

#include "editortest.h"
#include "param_editor/editorslots.h"
#include "platform/paths.h"
#include "tests/platform/writefaults.h"
#include "tests/ui/cuttexts.h"
#include "tests/ui/darktext.h"
#include "tests/ui/layout.h"
#include "tests/ui/longwritefailure.h"
#include "tests/ui/replacequestion.h"
#include "tests/ui/statusline.h"
#include "ui/testmode.h"

namespace {

using strings = std::vector<std::string>;

// Each test gets a new TForm1 over freshly reset editor globals and empty test-mode error and
// answer queues. It also gets its own copy of the edited.par fixture in a temporary folder, so a
// test may load, edit and overwrite the copy without touching the shared fixture.
class editorwindow : public ::testing::Test {
  protected:
    TempDir dir;
    std::unique_ptr<TForm1> form;
    std::string fixturepath;

    // Globals and queues are reset before the form is built, so no answer or error left by an
    // earlier test reaches the new window.
    void SetUp() override {
        editor::initglobals();
        ui::testmode::clearerrors();
        ui::testmode::clearanswers();
        form = std::make_unique<TForm1>();
        fixturepath = dir.write("edited.par", readbytes(editorfixture("edited.par")));
    }
    // Answers a test queued but never used are dropped here, so they cannot answer a dialog in the
    // next test.
    void TearDown() override { ui::testmode::clearanswers(); }

    // The path is queued as the answer of the next dialog, then Button2 (captioned "Load param")
    // opens it, so no real file dialog waits for a user.
    void load(const std::string& path) {
        ui::testmode::answerdialog(path);
        form->Button2.click();
    }
    // Write Param into name in the folder; returns the path.
    std::string write(const std::string& name) {
        // Names are appended straight to dir.path(), so that path ends with its separator. The
        // path is returned whether or not the write succeeded; callers check Edit4 or the file
        // itself.
        ui::testmode::answerdialog(dir.path() + name);
        form->Button3.click();
        return dir.path() + name;
    }
    // Sets the cell through the grid's own setter, not by keystrokes, with column first and row
    // second, as everywhere in this fixture.
    void type(int col, int row, const std::string& text) {
        form->StringGrid1.setcell(col, row, text);
    }
    std::string cell(int col, int row) const { return form->StringGrid1.cell(col, row); }
    // Reads every row of one column, row 0 included, so the result starts with the grid's header
    // text.
    strings column(const ui::Grid& grid, int col) const {
        strings v;
        for (int r = 0; r < grid.rowcount(); ++r)
            v.push_back(grid.cell(col, r));
        return v;
    }
    strings row(const ui::Grid& grid, int r, int cols) const {
        strings v;
        for (int c = 0; c < cols; ++c)
            v.push_back(grid.cell(c, r));
        return v;
    }
    // Starts at row 1 because row 0 holds the headers; materials(6) on a five-entry model
    // therefore ends with an empty string.
    strings materials(int n) const {
        strings v;
        for (int r = 1; r <= n; ++r)
            v.push_back(cell(editor::COL_MATERI, r));
        return v;
    }
    // Column 0 of StringGrid4 names NLAY, GLAY and Layall, so this returns those three values in
    // that order.
    strings counts() const { return column(form->StringGrid4, 1); }
    // Collected into a set because the order of a folder listing is not fixed; duplicate lines
    // collapse into one.
    std::set<std::string> memolines() const {
        std::set<std::string> lines;
        for (int i = 0; i < form->Memo1.linecount(); ++i)
            lines.insert(form->Memo1.line(i));
        return lines;
    }
};

TEST_F(editorwindow, StartsWithCaptionHeadersAndDefaults) {
    EXPECT_EQ("Tolmo_Param_Editor_2018", form->caption());
    EXPECT_EQ((strings{"Layer",    "typ", "materi", "dens[g]", "min",    "max",     "fit",
                       "thick[A]", "min", "max",    "fit",     "sig[A]", "min",     "max",
                       "fit",      "mag", "min",    "max",     "fit",    "rept(G)", "join(G)"}),
              row(form->StringGrid1, 0, editor::LAYER_COLS));
    EXPECT_EQ((strings{"Data", "x0sift", "min", "max", "fit", "Log(I0)", "min", "max", "fit",
                       "BG(cnt)", "min", "max", "fit"}),
              row(form->StringGrid2, 0, editor::DATA_COLS));
    EXPECT_EQ(
        (strings{"simul/fit   (0/1)", "Lin/Log     (0/1)", "Xray/Neutrn (0/1)", "θ/2θ/q  (0/1/2)",
                 "nonmag/+/-(0/1/-1)", "λ [A]", "⊿θ[FWHM x-unit]", "x-min", "x-max"}),
        column(form->StringGrid3, 0));
    EXPECT_EQ((strings{"NLAY", "GLAY", "Layall"}), column(form->StringGrid4, 0));
    EXPECT_EQ((strings{"Template", "Load param", "Write Param", "All Clear", "Add Layer",
                       "Del Layer", "Copy Layer", "Check"}),
              (strings{form->Button1.caption(), form->Button2.caption(), form->Button3.caption(),
                       form->Button4.caption(), form->Button5.caption(), form->Button6.caption(),
                       form->Button7.caption(), form->Button8.caption()}));
    EXPECT_EQ((strings{"Param in", "Data file", "Param out", "Data param", "Materi files",
                       "Model layer", "Layer No.", "Destination"}),
              (strings{form->Label5.caption(), form->Label6.caption(), form->Label7.caption(),
                       form->Label1.caption(), form->Label8.caption(), form->Label2.caption(),
                       form->Label3.caption(), form->Label4.caption()}));
    EXPECT_EQ((strings{"", "", "", "", "1", "2"}),
              (strings{form->Edit1.text(), form->Edit2.text(), form->Edit3.text(),
                       form->Edit4.text(), form->Edit5.text(), form->Edit6.text()}));
    // Row 0 holds the headers, so 201 rows leave 200 for layer entries.
    EXPECT_EQ(201, form->StringGrid1.rowcount());
    EXPECT_TRUE(form->StringGrid1.editable());
    // StringGrid3 is the header grid; it is disabled and takes no input, which the later darkness
    // test builds on.
    EXPECT_FALSE(form->StringGrid3.enabled());
    EXPECT_FALSE(form->StringGrid4.editable());
    EXPECT_EQ("", form->OpenDialog1.filter());
    EXPECT_EQ("", form->SaveDialog1.defaultext());
    // curdata stays 0 until a file is shown; Template sets it to 1.
    EXPECT_EQ(0, editor::curdata);
}

TEST_F(editorwindow, NoControlCoversAnotherOrLeavesItsPlace) {
    // A factory is passed rather than the fixture's form, so the check can build as many windows
    // as it needs.
    expectclearlayout([] { return std::make_unique<TForm1>(); });
}

TEST_F(editorwindow, TemplateShowsTheTemplateAndWritesItBackByteForByte) {
    form->Button1.click();
    const std::string path = programdir() + "template/template.par";
    EXPECT_EQ(path, form->Edit1.text());
    EXPECT_EQ("template.dat", form->Edit2.text());
    // "---> OK" marks a read, "---> OK!" a successful write; the tests tell loads from writes by
    // this trailing mark.
    EXPECT_EQ("---> OK", form->Edit4.text());
    EXPECT_EQ((strings{"1 Base", "S", "si"}), row(form->StringGrid1, 1, 3));
    // Row 5 of StringGrid3 is the "λ [A]" row, so the template's wavelength shows as 1.54.
    EXPECT_EQ("1.54", form->StringGrid3.cell(1, 5));
    EXPECT_EQ("File 2", form->StringGrid2.cell(0, 1));
    // The memo lists the .mf files of the template's folder, not of the test folder.
    EXPECT_EQ((std::set<std::string>{"mo.mf", "si.mf", "sio2.mf"}), memolines());
    EXPECT_EQ(1, editor::curdata);

    const std::string out = write("t.par");
    EXPECT_EQ("---> OK!", form->Edit4.text());
    EXPECT_EQ(out, form->Edit3.text());
    EXPECT_EQ(readbytes(path), readbytes(out));
}

TEST_F(editorwindow, LoadShowsTheFileAndListsTheMaterialsOfItsFolder) {
    // The two empty .mf files go into the folder of the fixture copy, which is the folder whose
    // materials the memo lists after the load.
    dir.write("Si.mf", "");
    dir.write("Fe.mf", "");
    load(fixturepath);
    EXPECT_EQ("---> OK", form->Edit4.text());
    EXPECT_EQ(fixturepath, form->Edit1.text());
    EXPECT_EQ("film.dat", form->Edit2.text());
    // Names appear in the grid as the fixture holds them, suffixes included. Five entries leave
    // row 6 empty, which matches NLAY 5 below.
    EXPECT_EQ((strings{"Si", "a.mfb", "W.MF", "x.mf.mf", "Fe", ""}), materials(6));
    EXPECT_EQ((strings{"S", "S", "G1", "GW", "GW"}),
              (strings{cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4), cell(1, 5)}));
    // Columns 19 and 20 are "rept(G)" and "join(G)". Only the G entries of rows 3 and 4 carry
    // values; the row 5 cells stay empty.
    EXPECT_EQ(
        (strings{"0", "1", "5", "0", "", ""}),
        (strings{cell(19, 3), cell(20, 3), cell(19, 4), cell(20, 4), cell(19, 5), cell(20, 5)}));
    EXPECT_EQ((strings{"5", "2", "12"}), counts());
    // The values line up with the labels of column 0: for example 4.75 sits in the "λ [A]" row and
    // 0.25 in the "x-max" row.
    EXPECT_EQ((strings{"1", "1", "1", "2", "-1", "4.75", "0.001", "0.01", "0.25"}),
              column(form->StringGrid3, 1));
    // Column 9 of StringGrid2 is "BG(cnt)"; the value shows in general format as 1E-10.
    EXPECT_EQ("1E-10", form->StringGrid2.cell(9, 1));
    // edited.par lies in the same folder but is not listed; only the two .mf files are.
    EXPECT_EQ((std::set<std::string>{"Si.mf", "Fe.mf"}), memolines());

    const std::string out = write("out.par");
    EXPECT_EQ(readbytes(fixturepath), readbytes(out));
}

TEST_F(editorwindow, ACancelOrARefusedFileKeepsTheEdits) {
    load(fixturepath);
    type(3, 2, "2.5");
    // The next dialog is answered with a cancel, so Load param returns without reading and the
    // typed 2.5 must survive.
    ui::testmode::canceldialog();
    form->Button2.click();
    EXPECT_EQ("2.5", cell(3, 2));
    EXPECT_EQ("---> OK", form->Edit4.text());

    // Each case either replaces one fixture line, by zero-based index, with text, or for -1 cuts
    // the file to its first 16 lines. Only the status text may change; the grids, Edit1 and the
    // counts must keep the state of the earlier load.
    const struct {
        int line;
        const char* text;
        const char* msg;
    } refused[] = {{7, "0.01\r\n", "--->Error: xmin, xmax"},
                   {17, "S\r\n", "---> Error"},
                   {-1, "", "--->Error param line number. Space at Line end? "}};
    for (const auto& r : refused) {
        std::vector<std::string> l = fixturelinesof("edited.par");
        if (r.line >= 0)
            l[r.line] = r.text;
        else
            l.resize(16);
        // Every case writes over the same bad.par before loading it, so each starts from an
        // unmodified copy of the fixture.
        load(dir.write("bad.par", join(l)));
        EXPECT_EQ(r.msg, form->Edit4.text());
        EXPECT_EQ("2.5", cell(3, 2));
        EXPECT_EQ(fixturepath, form->Edit1.text());
        // Row 8 of StringGrid3 is "x-max"; keeping the fixture's 0.25 shows that the refused
        // header was not shown even in part.
        EXPECT_EQ("0.25", form->StringGrid3.cell(1, 8));
        EXPECT_EQ((strings{"5", "2", "12"}), counts());
    }
    std::vector<std::string> l = fixturelinesof("edited.par");
    // Index 18 is row 2's density line. A non-integer fit field fails through the reported error
    // rather than the status text, and the typed cell is still kept.
    l[18] = "2.2 x 1.8 2.6\r\n";
    load(dir.write("bad.par", join(l)));
    EXPECT_EQ("'x' is not a valid integer value", ui::testmode::lasterror());
    EXPECT_EQ("2.5", cell(3, 2));

    const std::string out = write("out.par");
    EXPECT_EQ("---> OK!", form->Edit4.text());
    l = fixturelinesof("edited.par");
    l[18] = "2.500000e+00    1  1.800000e+00  2.600000e+00    ; rho(g/cm3), fit, min, max \r\n";
    // Entry 5's dens is tied to entry 2's.
    l[33] = "2.500000e+00   -2  1.800000e+00  2.600000e+00    ; rho(g/cm3), fit, min, max \r\n";
    EXPECT_EQ(join(l), readbytes(out));
}

// With no file ever loaded, a cancelled Load leaves curdata at 0. Write Param then sets no status
// at all, even after a typed cell.
TEST_F(editorwindow, ACancelBeforeAnyFileChangesNothing) {
    ui::testmode::canceldialog();
    form->Button2.click();
    EXPECT_EQ(0, editor::curdata);
    EXPECT_EQ("", form->Edit1.text());
    type(1, 1, "S");
    form->Button3.click();
    EXPECT_EQ("", form->Edit4.text());
}

TEST_F(editorwindow, AValueTypedWithoutEnterIsWritten) {
    load(fixturepath);
    form->show();
    // View index (1, 6) is grid cell (7, 2). The model behind the view lacks the header row and
    // the Layer column, so view coordinates are one less in each direction.
    auto* view = static_cast<QTableView*>(form->StringGrid1.widget());
    view->setCurrentIndex(view->model()->index(1, 6)); // row 2, thick
    // The first key opens the cell's line editor with "9" in it; the rest is typed into that
    // editor, and Enter is never pressed.
    QTest::keyClicks(view, "9");
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "8.5");
    // Write Param itself commits the open editor, so the grid holds 98.5 and index 19, row 2's
    // thickness line, carries 9.850000e+01.
    const std::string out = write("out.par");
    EXPECT_EQ("98.5", cell(7, 2));
    EXPECT_EQ("9.850000e+01    1  1.000000e+02  1.400000e+02    ; t(A), fit, min, max \r\n",
              linesof(readbytes(out))[19]);
}

TEST_F(editorwindow, LayerCommandsMoveRowsAndCommit) {
    load(fixturepath);
    type(3, 2, "7");                      // an edit of the layer grid is redrawn away,
    form->StringGrid2.setcell(1, 1, "3"); // one of the data-set grid committed
    form->Edit5.settext("3");
    // Add Layer at 3 duplicates entry 3 (W.MF) and shifts the later ones down: five entries become
    // six.
    form->Button5.click();
    EXPECT_EQ((strings{"Si", "a.mfb", "W.MF", "W.MF", "x.mf.mf", "Fe"}), materials(6));
    EXPECT_EQ("2.2", cell(3, 2));
    EXPECT_EQ(3.0, editor::datasets[1].x0sift);
    EXPECT_EQ("---> OK!", form->Edit4.text());
    // The copy became the head, the former head a further entry: still two groups.
    EXPECT_EQ((strings{"6", "2", "12"}), counts());

    // Deleting entry 2 removes a.mfb and moves the later entries up; row 6 is emptied in its first
    // three columns, not just in its material.
    form->Edit5.settext("2");
    form->Button6.click();
    EXPECT_EQ((strings{"Si", "W.MF", "W.MF", "x.mf.mf", "Fe", ""}), materials(6));
    EXPECT_EQ((strings{"", "", ""}), row(form->StringGrid1, 6, 3));

    // Edit5 gives the source and Edit6 the destination: after the deletion entry 4 is x.mf.mf, and
    // copying it over entry 2 leaves six entries.
    form->Edit5.settext("4");
    form->Edit6.settext("2");
    form->Button7.click();
    EXPECT_EQ((strings{"Si", "x.mf.mf", "W.MF", "W.MF", "x.mf.mf", "Fe"}), materials(6));
    EXPECT_EQ("2", cell(0, 2));
    EXPECT_EQ("6", form->StringGrid4.cell(1, 0));
}

TEST_F(editorwindow, RefusedRowsChangeNothingButTheStatus) {
    load(fixturepath);
    // Every case names the button, the Layer No. and Destination texts, and the expected status.
    // After each, the materials and models[1].nlay must still be those of the load.
    const struct {
        ui::Button& button;
        const char *a, *b, *msg;
    } cases[] = {
        {form->Button5, "0", "2", "--->Error: Layer No. 0 below 1"},
        {form->Button6, "-1", "2", "--->Error: Layer No. -1 below 1"},
        {form->Button7, "6", "2", "--->Error: Layer No. 6 above NLAY 5"},
        {form->Button7, "1", "0", "--->Error: Destination 0 below 1"},
    };
    for (const auto& c : cases) {
        form->Edit5.settext(c.a);
        form->Edit6.settext(c.b);
        c.button.click();
        EXPECT_EQ(c.msg, form->Edit4.text());
        EXPECT_EQ((strings{"Si", "a.mfb", "W.MF", "x.mf.mf", "Fe", ""}), materials(6));
        EXPECT_EQ(5, editor::models[1].nlay);
    }
    // A non-integer Layer No. fails through the reported error rather than the status text, and
    // the model keeps its five entries.
    form->Edit5.settext("x");
    form->Button5.click();
    EXPECT_EQ("'x' is not a valid integer value", ui::testmode::lasterror());
    EXPECT_EQ(5, editor::models[1].nlay);
}

TEST_F(editorwindow, WriteParamRefusesWhatWouldNotReadBack) {
    load(fixturepath);
    // 94 bytes of name plus "S  " (3) plus ".mf" (3) make 100, one past the 99 allowed.
    const std::string longname(94, 'n');
    std::string deltas;
    // Each "δ" takes two bytes in UTF-8, so 49 of them plus "S  " and ".mf" make 104 bytes,
    // although only 55 characters.
    for (int k = 0; k < 49; ++k)
        deltas += "δ";
    const struct {
        int col, row;
        const char *text, *msg;
    } cases[] = {
        {1, 2, "s1", "--->Error: layer type S or G"},
        {2, 3, "W b", "--->Error: row 3 materi holds a blank, comma, tab or ;"},
        {1, 4, "G;", "--->Error: row 4 typ holds a blank, comma, tab or ;"},
        // "S  " and the name with ".mf" make 100 bytes
        {2, 2, longname.c_str(), "--->Error: row 2 too long to write (99 bytes max)"},
        // 49 characters, but 98 bytes: the limit counts bytes
        {2, 2, deltas.c_str(), "--->Error: row 2 too long to write (99 bytes max)"},
    };
    for (const auto& c : cases) {
        // The cell's text is kept and put back after each case, so each refusal is tested against
        // the loaded file and not against the earlier case.
        const std::string kept = cell(c.col, c.row);
        type(c.col, c.row, c.text);
        const std::string out = write("out.par");
        EXPECT_EQ(c.msg, form->Edit4.text());
        // The queued dialog answer is still waiting, which shows the refusal came before the save
        // dialog opened. It is cleared so the next case queues a single answer.
        EXPECT_EQ(1, ui::testmode::pendinganswers()) << "no dialog ran";
        ui::testmode::clearanswers();
        EXPECT_FALSE(std::filesystem::exists(out));
        // No write has succeeded in this test, so the output path stays empty.
        EXPECT_EQ("", form->Edit3.text());
        type(c.col, c.row, kept);
    }
    // A non-number in row 1's density fails through the reported error; any answer left unused is
    // cleared afterwards.
    type(3, 1, "abc");
    write("out.par");
    EXPECT_EQ("'abc' is not a valid floating point value", ui::testmode::lasterror());
    ui::testmode::clearanswers();
}

TEST_F(editorwindow, ALongDataFileNameIsWrittenBackByteForByte) {
    const std::string name =
        "XRR_MoSi_ML_40x_sputter150W_Ar0.3Pa_2018-05-21_sampleA_scan0001_bgcorr.dat";
    strings lines = fixturelinesof("edited.par");
    // As the writer leaves it: 99 characters, the comment cut short.
    lines[8] = name + "          ; data file nam\r\n";
    const std::string in = dir.write("long.par", join(lines));
    load(in);
    ASSERT_EQ("---> OK", form->Edit4.text());
    EXPECT_EQ(name, form->Edit2.text());
    const std::string out = write("out.par");
    EXPECT_EQ(out, form->Edit3.text());
    EXPECT_EQ(readbytes(in), readbytes(out));
}

// A failed Write Param tells why in the system's words; done again once the
// fault is gone, it writes the file whole and shows the type check's text.
TEST_F(editorwindow, AFailedWriteToldWithItsReasonIsRepeatedWhole) {
    load(fixturepath);
    // For each fault in the table, the output path is placed in a folder of its own. A second
    // answer is queued when the path is already taken, because the replace question is asked
    // first.
    for (const writefault& fault : writefaults) {
        SCOPED_TRACE(fault.name);
        const std::string path = fault.place(dir.path() + fault.name + "/", "out.par");
        ui::testmode::answerdialog(path);
        if (fault.occupied) ui::testmode::answerreplace(true);
        fault.run([&] { form->Button3.click(); });
        // The status names the path and ends with because(fault.error), the system's words for the
        // fault's error.
        EXPECT_EQ("--->Error: cannot write " + path + because(fault.error), form->Edit4.text());
        // Once the fault is mended, the same path is written again and must give the loaded
        // fixture byte for byte.
        fault.mend(path);
        ui::testmode::answerdialog(path);
        form->Button3.click();
        EXPECT_EQ("---> OK!", form->Edit4.text());
        EXPECT_EQ(path, form->Edit3.text());
        EXPECT_EQ(readbytes(fixturepath), readbytes(path));
    }
}

// Write Param has no default extension: the question names the file as typed.
TEST_F(editorwindow, WriteParamAsksBeforeItReplacesAFile) {
    load(fixturepath);
    expectaskedbeforereplacing(
        *form, {"Write Param", [&] { form->Button3.click(); }, "film.par", "film.par"}, dir.path(),
        readbytes(programdir() + "template/template.par"));
}

// A write failure beyond the width of the status line, the system's words
// for it as long as a language makes them, can be read to its end.
TEST_F(editorwindow, ALongWriteFailureCanBeReadWhole) {
    load(fixturepath);
    // The expected status is built by the last lambda from the path, for a folder named
    // LONG_FOLDER inside the test folder.
    expectlongwritefailurereadablewhole(
        form->Edit4, dir.path() + LONG_FOLDER + "/", "out.par", savename::fromdialog,
        [&] { form->Button3.click(); },
        [](const std::string& path) { return "--->Error: cannot write " + path; });
}

TEST_F(editorwindow, AFailedOrCancelledWriteKeepsTheOutputPath) {
    load(fixturepath);
    const std::string out = write("out.par");
    ASSERT_EQ(out, form->Edit3.text());
    std::filesystem::create_directory(dir.path() + "folder");
    // Writing onto an existing folder fails with EISDIR; the path of the earlier successful write
    // stays in Edit3.
    write("folder");
    EXPECT_EQ("--->Error: cannot write " + dir.path() + "folder" + because(EISDIR),
              form->Edit4.text());
    EXPECT_EQ(out, form->Edit3.text());
    ui::testmode::canceldialog();
    form->Button3.click();
    EXPECT_EQ(out, form->Edit3.text());
    // No answer is left, so the failed write and the cancelled one each used the dialog answer
    // queued for them.
    EXPECT_EQ(0, ui::testmode::pendinganswers());
}

TEST_F(editorwindow, AllClearEmptiesTheWindowAndWriteParamThenDoesNothing) {
    load(fixturepath);
    form->Button4.click();
    // All Clear empties the values but keeps the row labels: "1 Base" in the layer grid and "File
    // 2" in the data-set grid.
    EXPECT_EQ("1 Base", cell(0, 1));
    EXPECT_EQ("", cell(1, 1));
    EXPECT_EQ("", form->StringGrid3.cell(1, 0));
    EXPECT_EQ("", form->StringGrid2.cell(1, 1));
    EXPECT_EQ("File 2", form->StringGrid2.cell(0, 1));
    EXPECT_EQ((strings{"", "", ""}), counts());
    EXPECT_EQ("", form->Edit1.text());
    EXPECT_EQ("", form->Memo1.text());
    type(1, 1, "S");
    ui::testmode::answerdialog(dir.path() + "out.par");
    form->Button3.click();
    // The save answer is still queued, so after All Clear Write Param did not even open its
    // dialog.
    EXPECT_EQ(1, ui::testmode::pendinganswers());
    ui::testmode::clearanswers();
    // A layer command gives the model an entry again; the commit then meets the empty header.
    form->Button5.click();
    // Row 1 shows Si again, and the error quotes an empty text, the empty header value the commit
    // could not read as an integer.
    EXPECT_EQ("Si", cell(2, 1));
    EXPECT_EQ("'' is not a valid integer value", ui::testmode::lasterror());
}

TEST_F(editorwindow, CheckListsTheMaterialFilesAgain) {
    load(fixturepath);
    // The fixture's folder holds no .mf file, so the memo shows a single empty line.
    EXPECT_EQ((std::set<std::string>{""}), memolines());
    dir.write("new.mf", "");
    form->Button8.click();
    EXPECT_EQ((std::set<std::string>{"new.mf"}), memolines());
}

} // namespace

// Values as wide as the grids receive: a general-format value of seven
// digits, with a sign, and in exponent form.
TEST_F(editorwindow, EveryValueAndHeaderIsReadableWholeAndTheHeaderGridDark) {
    std::vector<std::string> lines = fixturelinesof("edited.par");
    lines[5] = " 12.34568           ; lamd(A) \r\n";
    lines[6] = " 2.5E-5          ; beam divergence (x-unit FWHM) \r\n";
    lines[9] = "-9.999999e+02    1  -1.234567e+01  2.500000e-05     ; x0_shift, fit, min, max \r\n";
    lines[11] = "1.000000e-10    -9  1.234568e+01  -9.999999e+02     ; BG(cps), fit, min, max \r\n";
    lines[13] =
        "1.234568e+01    -9  -9.999999e+02  2.500000e-05    ; rho(g/cm3), fit, min, max \r\n";
    lines[16] = "-9.999999e+02    1  1.234568e+01  2.500000e-05    ; mag, fit, min, max \r\n";
    load(dir.write("wide.par", join(lines)));
    ASSERT_EQ("---> OK", form->Edit4.text());
    ASSERT_EQ("12.34568", form->StringGrid3.cell(1, 5));
    ASSERT_EQ("2.5E-5", form->StringGrid3.cell(1, 6));
    // The stored value -9.999999e+02 shows in general format as -999.9999, seven significant
    // digits with a sign.
    ASSERT_EQ("-999.9999", form->StringGrid2.cell(1, 1));
    ASSERT_EQ("1E-10", form->StringGrid2.cell(9, 1));
    ASSERT_EQ("-999.9999", form->StringGrid1.cell(15, 1));
    // cuttexts lists every cell whose text does not fit its place; each grid must give an empty
    // list.
    for (auto [grid, name] : {std::pair{&form->StringGrid1, "StringGrid1"},
                              {&form->StringGrid2, "StringGrid2"},
                              {&form->StringGrid3, "StringGrid3"},
                              {&form->StringGrid4, "StringGrid4"}})
        EXPECT_EQ(cuttexts(*grid, name), strings{});
    // The window must fit a 1600 × 1000 screen.
    EXPECT_LE(form->widget()->width(), 1600);
    EXPECT_LE(form->widget()->height(), 1000);

    // The header grid takes no input, yet its values read as dark as the labels.
    form->show();
    ui::Grid& header = form->StringGrid3;
    EXPECT_FALSE(header.enabled());
    // Column 0 holds the labels, so dark pixels are counted only over the values to its right, and
    // more than 100 must be dark.
    const int labels = header.colwidth(0);
    EXPECT_GT(
        darkpixels(*header.widget(), QRect(labels, 0, header.width() - labels, header.height())),
        100);
}

// A user's file (a film of about 1500 A under a cap with a long material
// name; x0_shift -1.234567e-03, BG 3.521987e-06, magnetic limits of
// +-1.234567e-05) through every command that changes the grids' texts.
TEST_F(editorwindow, EveryGridTextOfAUsersFileIsReadableWholeAfterEveryCommand) {
    // SCOPED_TRACE names the step in any failure. A failed ASSERT inside the lambda returns only
    // from the lambda, so the later steps still run.
    const auto readable = [this](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(ui::testmode::errors().empty()) << ui::testmode::lasterror();
        EXPECT_EQ(cuttexts({{&form->StringGrid1, "StringGrid1"},
                            {&form->StringGrid2, "StringGrid2"},
                            {&form->StringGrid3, "StringGrid3"},
                            {&form->StringGrid4, "StringGrid4"}}),
                  strings{});
    };
    // The window's size and the material column's width are taken before any load, so later checks
    // can show no command resized them.
    const int width = form->widget()->width(), height = form->widget()->height();
    const int materigiven = form->StringGrid1.colwidth(editor::COL_MATERI);
    const std::string film = std::string(TOLMO_FIXTURES) + "userfilm/film.par";

    load(film);
    ASSERT_EQ("---> OK", form->Edit4.text());
    ASSERT_EQ("-0.001234567", form->StringGrid2.cell(1, 1));
    ASSERT_EQ("3.521987E-6", form->StringGrid2.cell(9, 1));
    ASSERT_EQ("-1.234567E-5", cell(16, 1));
    ASSERT_EQ("Ta2O5_sputtered", cell(editor::COL_MATERI, 2));
    readable("Load param");

    form->Edit5.settext("3");
    form->Button5.click();
    readable("Add Layer");
    form->Edit5.settext("2");
    form->Edit6.settext("1");
    form->Button7.click();
    readable("Copy Layer");
    form->Button6.click();
    readable("Del Layer");

    QAbstractItemModel* model = static_cast<QTableView*>(form->StringGrid1.widget())->model();
    const std::string longname(93, 'x');
    // setData uses view coordinates: row 1 and column COL_MATERI - 1 are grid row 2's material.
    // The 93 bytes plus "S  " and ".mf" make 99, the longest that still writes.
    model->setData(model->index(1, editor::COL_MATERI - 1), QString::fromStdString(longname));
    // View column 6 is grid column 7, "thick[A]", of row 2, given a value with more digits than
    // the grid shows by default.
    model->setData(model->index(1, 7 - 1), "1516.78123456789");
    ASSERT_EQ(longname, cell(editor::COL_MATERI, 2));
    readable("typed cells");
    write("out.par");
    ASSERT_EQ("---> OK!", form->Edit4.text());
    readable("Write Param");

    form->Button4.click();
    readable("All Clear");
    // All Clear must give the material column back its width from before the load, however wide
    // the long name made it.
    EXPECT_EQ(form->StringGrid1.colwidth(editor::COL_MATERI), materigiven);
    form->Button1.click();
    readable("Template");

    EXPECT_EQ(form->widget()->width(), width);
    EXPECT_EQ(form->widget()->height(), height);
}

// The user's film whose header values are a plain print of a double (17
// digits): they read whole, with no scroll bar. A wider value brings one,
// and the header grid keeps its nine rows in view. The count grid, built the
// same way, with a text longer than its place scrolls to that text's end.
TEST_F(editorwindow, AUsersLongHeaderValuesReadWholeAndALongerCountScrolls) {
    const int width = form->widget()->width(), height = form->widget()->height();
    load(std::string(TOLMO_FIXTURES) + "userfilm/printed.par");
    ASSERT_EQ("---> OK", form->Edit4.text());
    // Rows 6, 7 and 8 of StringGrid3 are "⊿θ", "x-min" and "x-max", each printed with 17
    // significant digits.
    EXPECT_EQ((strings{"0.00349065850398866", "0.0123456789012346", "7.12345678901235"}),
              (strings{form->StringGrid3.cell(1, 6), form->StringGrid3.cell(1, 7),
                       form->StringGrid3.cell(1, 8)}));
    EXPECT_EQ(cuttexts(form->StringGrid3, "StringGrid3"), strings{});
    EXPECT_TRUE(everyrowinview(form->StringGrid3));
    auto* header = static_cast<QTableView*>(form->StringGrid3.widget());
    EXPECT_FALSE(header->horizontalScrollBar()->isVisible()) << "every value fits";
    // A value wider than the grid's room brings the sideways bar, which
    // covers no row, and the grid scrolls to the value's end.
    form->StringGrid3.setcell(1, 8, "-1.23456789012346E-100");
    // fullwidth at the grid's height is more than its width, so the wider value needs more room
    // than the grid has and makes it scroll sideways.
    EXPECT_GT(form->StringGrid3.fullwidth(form->StringGrid3.height()), form->StringGrid3.width());
    EXPECT_TRUE(everyrowinview(form->StringGrid3));
    EXPECT_TRUE(endinview(form->StringGrid3, 1, 8));

    // Row 2 of StringGrid4 is Layall; a 16-digit count is wider than its place.
    form->StringGrid4.setcell(1, 2, "1234567890123456");
    EXPECT_GT(form->StringGrid4.fullwidth(form->StringGrid4.height()), form->StringGrid4.width());
    EXPECT_TRUE(endinview(form->StringGrid4, 1, 2));
    // Neither the long header values nor the long count may resize the window.
    EXPECT_EQ(form->widget()->width(), width);
    EXPECT_EQ(form->widget()->height(), height);
}
