// The analysis window as a user meets it: a fresh program state, a window
// built on it, dialogs answered from the test, and a few ready-made steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/tform1.h"
#include "tests/joiner/tempfolder.h"
#include "tests/ui/statusline.h"

class tolmowindow : public testing::Test {
  protected:
    void SetUp() override { openwindow(); }
    void TearDown() override { closewindow(); }

    // The window closed and a new one opened on the program's start state:
    // for a test that compares what several histories leave behind.
    void freshwindow() {
        closewindow();
        openwindow();
    }

    // The fixture parameter file with its material and data files beside it:
    // four entries (a substrate, a two-entry group of 3, a tied top layer).
    static std::string multilayer();
    // A simulation (no data file) with the same entries.
    static std::string simulation();
    // The template parameter file beside the program.
    static std::string templatepar();

    // "Load Param" with path typed into the dialog.
    void load(const std::string& path);
    // "Save Param" to name in the test's folder; returns the file's bytes.
    std::string saveparam(const std::string& name);

    void type(ui::Grid& grid, int col, int row, const std::string& text) {
        grid.setcell(col, row, text);
    }
    static std::vector<std::string> row(const ui::Grid& grid, int r);
    static std::vector<std::string> column(const ui::Grid& grid, int c);
    // Every text of a grid, row by row.
    static std::vector<std::string> cells(const ui::Grid& grid);
    static std::vector<double> xs(ui::LineSeries& s);

    std::unique_ptr<TForm1> form;
    tempfolder tmp;

  private:
    void openwindow();
    void closewindow();
};

std::string readbytes(const std::string& path);
