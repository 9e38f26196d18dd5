/*
 * Drives the data joiner window through its controls in UI test mode, where file dialogs take
 * queued answers and error boxes are recorded rather than shown. The Window fixture gives each
 * test a fresh form and temporary folder. It can copy the three fixture scans into a folder and
 * run the core join directly into expected.dat, so a Convert's file can be compared with what
 * joinseries writes for the same format and dead time. The tests cover the start-up texts and
 * defaults, layout, dead time choice, loading and preview, joining, and the refusals and write
 * failures along the way.
 */
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "joiner/deadtime.h"
#include "joiner/form.h"
#include "joiner/joinseries.h"
#include "tests/joiner/tempfolder.h"
#include "tests/platform/writefaults.h"
#include "tests/ui/cuttexts.h"
#include "tests/ui/layout.h"
#include "tests/ui/longwritefailure.h"
#include "tests/ui/statusline.h"
#include "ui/testmode.h"

namespace {

// dir is declared before form, so the form is destroyed before the folder is removed.
struct Window : ::testing::Test {
    tempfolder dir;
    TForm1 form;

    // Clears test-mode errors and queued dialog answers so nothing from an earlier test leaks into
    // this one.
    Window() {
        ui::testmode::clearerrors();
        ui::testmode::clearanswers();
    }

    // Copies the three-scan series of the fixtures into folder, by default the test's own.
    std::string copyseries(std::string folder = "") {
        if (folder.empty()) folder = dir.path();
        std::filesystem::create_directories(folder);
        // Copies xrr_00000.txt to xrr_00002.txt; copy_file throws if a target already exists, so
        // each folder can take the series only once.
        for (int k = 0; k < 3; ++k) {
            const std::string name = "xrr_0000" + std::to_string(k) + ".txt";
            std::filesystem::copy_file(std::string(TOLMO_FIXTURES) + "joiner/" + name,
                                       folder + name);
        }
        return folder + "xrr_00000.txt";
    }

    // The file the core writes for the fixture series with fmt and tau, and its curve.
    std::string corejoin(const dataformat& fmt, double tau, curve& joined) {
        series s;
        // Picks the series from the copy in the test's folder, then redirects the output so the
        // window's own xrr.dat is left alone.
        chooseseries(s, dir.path() + "xrr_00000.txt");
        s.outfile = dir.path() + "expected.dat";
        std::string msg;
        EXPECT_EQ(joinseries(s, fmt, tau, joined, msg), JOIN_OK);
        return dir.read("expected.dat");
    }

    void load(const std::string& name) {
        // The answer is queued before the click because Load File opens the file dialog during the
        // click.
        ui::testmode::answerdialog(name);
        form.Button1.click();
    }
};

TEST_F(Window, StartsWithItsTextsAndTheYapDeadTime) {
    EXPECT_EQ(form.caption(), "Brenu       2018");
    EXPECT_EQ(form.Label1.caption(), "Join Data ");
    EXPECT_EQ(form.Label4.caption(), "with dead time correction");
    EXPECT_EQ(form.Label2.caption(), "dead time");
    EXPECT_EQ(form.Label5.caption(), "(μsec)");
    // These are the YAP and NaI dead times in µs, rounded: 4.538965e-7 s shows as 0.45 and
    // 2.253545e-6 s as 2.25.
    EXPECT_EQ(form.Label7.caption(), "0.45");
    EXPECT_EQ(form.Label8.caption(), "2.25");
    EXPECT_EQ(form.Label6.caption(), "Data format (can be modified)");
    EXPECT_EQ(form.Label3.caption(), "Points");
    EXPECT_EQ(form.Button1.caption(), "Load File");
    EXPECT_EQ(form.Button2.caption(), "Convert");
    EXPECT_EQ(form.RadioButton1.caption(), "YAP");
    EXPECT_EQ(form.RadioButton2.caption(), "NaI");
    EXPECT_EQ(form.RadioButton3.caption(), "Other");
    EXPECT_TRUE(form.RadioButton1.checked());
    EXPECT_FALSE(form.RadioButton2.checked());
    EXPECT_FALSE(form.RadioButton3.checked());
    EXPECT_EQ(form.tau, 4.538965e-7);

    EXPECT_EQ(form.Edit1.text(), "");
    EXPECT_EQ(form.Edit2.text(), "-----> load xxx-0 or xxx_00000 file ");
    EXPECT_EQ(form.Edit3.text(), "");
    EXPECT_EQ(form.Edit4.text(), "");
    EXPECT_EQ(form.Edit5.text(), "1.0");
    EXPECT_EQ(form.Memo1.linecount(), 0);

    // Column 1 holds the default 1-based positions; the I0 row starts empty.
    const char* const grid[][2] = {{"Position", "column"}, {"time ", "1"},   {"data start", "3"},
                                   {"x  row ", "1"},       {"y  row ", "3"}, {"I0 row (*)", ""}};
    ASSERT_EQ(form.StringGrid1.colcount(), 2);
    ASSERT_EQ(form.StringGrid1.rowcount(), 6);
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(form.StringGrid1.cell(0, row), grid[row][0]);
        EXPECT_EQ(form.StringGrid1.cell(1, row), grid[row][1]);
    }

    EXPECT_EQ(form.Chart1.title(), "Joined data");
    EXPECT_EQ(form.Chart1.bottomaxis().title(), "x data");
    EXPECT_EQ(form.Chart1.leftaxis().title(), "Int (cps)");
    EXPECT_TRUE(form.Chart1.leftaxis().logarithmic());
    ASSERT_EQ(form.Chart1.seriescount(), 1);
    // One red series, drawn against a logarithmic intensity axis.
    EXPECT_EQ(form.Chart1.series(0).color(), ui::red);
}

TEST(BrenuWindow, NoControlCoversAnotherOrLeavesItsPlace) {
    // Takes a factory instead of the fixture's form, so this test needs no fixture.
    expectclearlayout([] { return std::make_unique<TForm1>(); });
}

TEST_F(Window, TheDataFormatGridIsReadableWholeInTheBoldFont) {
    EXPECT_EQ(cuttexts(form.StringGrid1, "StringGrid1"), std::vector<std::string>{});
}

// A field number typed longer than its place: the grid scrolls to its end,
// and the window keeps its size.
TEST_F(Window, ATypedValueLongerThanItsPlaceScrollsToItsEnd) {
    const int width = form.widget()->width(), height = form.widget()->height();
    QAbstractItemModel* model = static_cast<QTableView*>(form.StringGrid1.widget())->model();
    // Model row 4, column 0 shows up as cell(1, 5): the model leaves out the grid's header row and
    // label column.
    model->setData(model->index(4, 0), "000000000000000000003");
    ASSERT_EQ(form.StringGrid1.cell(1, 5), "000000000000000000003");
    // The value is wider than its cell, so it can be seen whole only by scrolling.
    EXPECT_GT(form.StringGrid1.fullwidth(form.StringGrid1.height()), form.StringGrid1.width());
    EXPECT_TRUE(endinview(form.StringGrid1, 1, 5));
    // Editing must not widen or heighten the window to fit the text.
    EXPECT_EQ(form.widget()->width(), width);
    EXPECT_EQ(form.widget()->height(), height);
}

TEST_F(Window, DeadTimeFollowsTheRadioButtons) {
    form.RadioButton2.click();
    EXPECT_EQ(form.tau, 2.253545e-6);
    form.Edit5.settext("0.001");
    form.RadioButton3.click();
    EXPECT_DOUBLE_EQ(form.tau, 1e-8);
    form.RadioButton1.click();
    EXPECT_EQ(form.tau, 4.538965e-7);
    // A value that does not parse is reported through the error box, and tau keeps its last value,
    // the YAP one.
    form.Edit5.settext("fast");
    form.RadioButton3.click();
    EXPECT_EQ(ui::testmode::lasterror(), "'fast' is not a valid floating point value");
    EXPECT_EQ(form.tau, 4.538965e-7);
}

TEST_F(Window, LoadFilePreviewsTheFirstSixteenLines) {
    std::string ten, twenty;
    for (int i = 1; i <= 20; ++i)
        (i <= 10 ? ten : twenty) += "line " + std::to_string(i) + "\r\n";
    load(dir.write("ten-0.txt", ten));
    EXPECT_EQ(form.Edit1.text(), dir.path() + "ten-0.txt");
    // A ten-line file is shown whole, without the CR of its line ends.
    ASSERT_EQ(form.Memo1.linecount(), 10);
    EXPECT_EQ(form.Memo1.line(9), "line 10");

    load(dir.write("twenty-0.txt", ten + twenty));
    // Of 20 lines, only the first 16 are shown.
    ASSERT_EQ(form.Memo1.linecount(), 16);
    EXPECT_EQ(form.Memo1.line(15), "line 16");

    // A name whose file does not exist empties the preview and leaves the prompt in Edit2 as it
    // was.
    load(dir.path() + "missing-0.txt");
    EXPECT_EQ(form.Memo1.linecount(), 0);
    EXPECT_EQ(form.Edit2.text(), "-----> load xxx-0 or xxx_00000 file ");
}

// The preview shows the file from its first line, where the counting time
// and the column header are, also after the user has scrolled it down.
TEST_F(Window, LoadFileShowsThePreviewFromItsFirstLine) {
    std::string text;
    for (int i = 1; i <= 20; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    const std::string name = dir.write("long-0.txt", text);
    // The form is shown so that the memo has a real viewport and scroll range.
    form.show();
    auto* box = static_cast<QPlainTextEdit*>(form.Memo1.widget());
    QScrollBar* bar = box->verticalScrollBar();
    // The second pass loads again after the memo was scrolled to the bottom, so the load itself
    // must bring it back to the top.
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        // this-> is needed because the loop variable load hides the fixture's load.
        this->load(name);
        ASSERT_GT(bar->maximum(), 0) << "the preview outgrows the memo";
        EXPECT_EQ(bar->value(), 0);
        const QRect first = box->cursorRect(QTextCursor(box->document()->firstBlock()));
        EXPECT_TRUE(box->viewport()->rect().contains(first)) << first.y();
        bar->setValue(bar->maximum());
    }
}

TEST_F(Window, LoadFileCancelAndNamesWithoutMarker) {
    load(dir.write("ten-0.txt", "1\r\n"));
    // Cancelling the dialog reports an error in Edit1 and empties the preview, but keeps the
    // series chosen before.
    ui::testmode::canceldialog();
    form.Button1.click();
    EXPECT_EQ(form.Edit1.text(), "--->Error: Open file0");
    EXPECT_EQ(form.Memo1.linecount(), 0);
    EXPECT_EQ(form.files.firstfile, dir.path() + "ten-0.txt");

    // A name without a series marker is shown in Edit1 but refused: Edit2 says why, and no preview
    // is made.
    load(dir.write("plain.txt", "1\r\n"));
    EXPECT_EQ(form.Edit1.text(), dir.path() + "plain.txt");
    EXPECT_EQ(form.Edit2.text(), " ----> Error: Select xxx-0 or xxx_00000 file");
    EXPECT_EQ(form.Memo1.linecount(), 0);
}

TEST_F(Window, ConvertJoinsTheSeriesAndShowsIt) {
    load(copyseries());
    form.Button2.click();
    EXPECT_EQ(ui::testmode::lasterror(), "");
    EXPECT_EQ(form.Edit2.text(), "-----> files are joined ");
    // The output lies beside the series and is its stem plus .dat.
    EXPECT_EQ(form.Edit3.text(), dir.path() + "xrr.dat");
    // 0.20-0.90 of the first scan, 0.90-1.70 of the second, all 41 of the third.
    EXPECT_EQ(form.Edit4.text(), "118");

    // At start the YAP dead time applies; the file is what the core writes.
    curve joined;
    const std::string written = dir.read("xrr.dat");
    EXPECT_EQ(written, corejoin(dataformat{}, TAU_YAP, joined));
    // The bytes of a "C" desktop, whatever locale the test runs under.
    EXPECT_EQ(written.substr(0, 2 * 28),
              "   0.200000  1.221820e+06 \r\n   0.220000  1.168163e+06 \r\n");
    // Each row is 28 bytes: an 11-wide x, two spaces, a 12-character exponent value, a space and
    // CR LF. So the last row starts 28 bytes before the end.
    EXPECT_EQ(written.substr(written.size() - 28), "   2.500000  3.905567e+03 \r\n");

    const ui::LineSeries& line = form.Chart1.series(0);
    ASSERT_EQ(line.count(), 118);
    // logr holds base-10 logarithms, so the chart's y is 10 to the power logr.
    EXPECT_DOUBLE_EQ(line.x(117), joined.x[117]);
    EXPECT_DOUBLE_EQ(line.y(117), std::pow(10.0, joined.logr[117]));

    // Again, unchanged: the same file, the same chart.
    form.Button2.click();
    // A second Convert writes the same bytes and replaces the chart's points rather than adding to
    // them.
    EXPECT_EQ(dir.read("xrr.dat"), written);
    EXPECT_EQ(form.Chart1.series(0).count(), 118);
}

// A joined file the disk refuses is told with the system's words; Convert
// done again once there is room writes it whole and says so. The other
// faults strike a folder of their own, never the one beside the series.
TEST_F(Window, AFailedConvertToldWithItsReasonIsRepeatedWhole) {
    load(copyseries());
    curve joined;
    const std::string whole = corejoin(dataformat{}, TAU_YAP, joined);
    // For each fault, place sets it up and gives the path the message names, run clicks Convert
    // under it, and mend takes it away.
    for (const writefault& fault : {writefaults[1], writefaults[3]}) {
        SCOPED_TRACE(fault.name);
        const std::string path = fault.place(dir.path(), "xrr.dat");
        fault.run([&] { form.Button2.click(); });
        EXPECT_EQ(form.Edit2.text(),
                  "----> Error: writing " + path + " failed" + because(fault.error));
        fault.mend(path);
        form.Button2.click();
        EXPECT_EQ(form.Edit2.text(), "-----> files are joined ");
        EXPECT_EQ(dir.read("xrr.dat"), whole);
        // Removing what the fault placed lets the next fault start from the same folder.
        std::filesystem::remove(path);
    }
}

// A failed Convert beside a series in a folder of a long name, the system's
// words for it as long as a language makes them, can be read to its end.
TEST_F(Window, ALongWriteFailureCanBeReadWhole) {
    // LONG_FOLDER makes the path, and with it the failure message, long.
    const std::string folder = dir.path() + LONG_FOLDER + "/";
    load(copyseries(folder));
    expectlongwritefailurereadablewhole(
        form.Edit2, folder, "xrr.dat", savename::ownname, [&] { form.Button2.click(); },
        [](const std::string& path) { return "----> Error: writing " + path + " failed"; });
}

TEST_F(Window, ConvertReadsTheGridAndTheTypedDeadTime) {
    load(copyseries());
    form.StringGrid1.setcell(1, 5, "4"); // normalise to the monitor in field 4
    form.Edit5.settext("2");
    form.RadioButton3.click();
    form.Edit5.settext("0.5"); // typed after the click: Convert takes it
    form.Button2.click();
    EXPECT_EQ(form.Edit2.text(), "-----> files are joined ");
    EXPECT_DOUBLE_EQ(form.tau, 5e-7);
    // The typed 1-based 4 is stored 0-based as 3.
    EXPECT_EQ(form.format.i0col, 3);

    curve joined;
    // The default grid 1, 3, 1, 3 becomes 0, 2, 0, 2 once made 0-based, with I0 at 3. The file
    // must match the core join with that format and 0.5 µs.
    EXPECT_EQ(dir.read("xrr.dat"), corejoin(dataformat{0, 2, 0, 2, 3}, 5e-7, joined));
}

TEST_F(Window, ConvertRefusalsLeaveFileAndChartAlone) {
    load(copyseries());
    form.StringGrid1.setcell(1, 1, "2");
    form.StringGrid1.setcell(1, 2, "three");
    form.Button2.click();
    // A non-integer cell raises a conversion error through the error box, and Convert stops before
    // any file is written.
    EXPECT_EQ(ui::testmode::lasterror(), "'three' is not a valid integer value");
    EXPECT_EQ(form.format.tline, 1); // stored before the bad cell
    EXPECT_EQ(form.format.dstart, 2);
    EXPECT_FALSE(dir.exists("xrr.dat"));
    // Row 1 is put back so that the next case tests row 2 alone.
    form.StringGrid1.setcell(1, 1, "1");

    form.StringGrid1.setcell(1, 2, "0");
    form.Button2.click();
    // Zero is out of range: rows 1 and 2 take positions 1 to 2001.
    EXPECT_EQ(form.Edit2.text(), "----> Error: data format row 2 must lie in 1 to 2001");
    EXPECT_FALSE(dir.exists("xrr.dat"));

    form.StringGrid1.setcell(1, 2, "3");
    // Loading a name without a marker replaces the series, so Convert is refused and no output
    // name, count or chart points appear.
    load(dir.write("plain.txt", "1\r\n"));
    form.Button2.click();
    EXPECT_EQ(form.Edit2.text(), " ----> Error: Select xxx-0 or xxx_00000 file");
    EXPECT_FALSE(dir.exists("xrr.dat"));
    EXPECT_EQ(form.Edit3.text(), "");
    EXPECT_EQ(form.Edit4.text(), "");
    EXPECT_EQ(form.Chart1.series(0).count(), 0);
}

TEST_F(Window, PositionsAtTheEndsOfTheIntegerRangeAreRefused) {
    load(copyseries());
    const struct {
        int row;
        const char* cell;
        const char* msg;
    } cases[] = {
        {1, "-2147483648", "----> Error: data format row 1 must lie in 1 to 2001"},
        {2, "-2147483648", "----> Error: data format row 2 must lie in 1 to 2001"},
        {3, "-2147483648", "----> Error: data format row 3 must lie in 1 to 20"},
        {4, "2147483647", "----> Error: data format row 4 must lie in 1 to 20"},
        {5, "-2147483648", "----> Error: data format row 5 must lie in 1 to 20"},
    };
    // The grid defaults by row, used to restore each cell after its case; row 0 is the header.
    const char* const defaults[] = {"", "1", "3", "1", "3", ""};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        form.StringGrid1.setcell(1, c.row, c.cell);
        form.Button2.click();
        // The ends of the int range parse, so the refusal comes from the range check and not from
        // a conversion error.
        EXPECT_EQ(ui::testmode::lasterror(), "");
        EXPECT_EQ(form.Edit2.text(), c.msg);
        EXPECT_FALSE(dir.exists("xrr.dat"));
        form.StringGrid1.setcell(1, c.row, defaults[c.row]);
    }
}

TEST_F(Window, ConvertWithoutAFileDoesNothing) {
    // Without a loaded file, Convert leaves the prompt as it was and reports nothing.
    form.Button2.click();
    EXPECT_EQ(form.Edit2.text(), "-----> load xxx-0 or xxx_00000 file ");
    EXPECT_EQ(ui::testmode::lasterror(), "");
}

} // namespace
