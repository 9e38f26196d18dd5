// A grid of texts addressed cell(column, row) from (0, 0) at the top left.
// At most one fixed row (row 0) and one fixed column (column 0): they hold
// headers and row labels, stay in place when the grid scrolls and are never
// edited by the user. The cell texts are the grid's only store. A disabled
// grid takes no input but draws its texts as an enabled one does: it is then
// a display, and greyed values would be hard to read.
#pragma once

#include "ui/color.h"
#include "ui/container.h"
#include "ui/control.h"

#include <string>

class QTableView;

namespace ui {

class GridModel;

class Grid : public Control {
  public:
    // fixedcols and fixedrows are 0 or 1 (else std::invalid_argument); colcount
    // and rowcount at least the fixed ones and at most 10000 each.
    Grid(Container& parent, int colcount, int rowcount, int fixedcols = 1, int fixedrows = 1);
    ~Grid() override;

    int colcount() const;
    int rowcount() const;
    int fixedcols() const;
    int fixedrows() const;

    // A cell outside the grid reads as "" and ignores what is written to it,
    // so that clearing loops may run past the last row.
    std::string cell(int col, int row) const;
    void setcell(int col, int row, const std::string& text);

    // Width of one column in pixels (64 at start).
    void setcolwidth(int col, int width);
    int colwidth(int col) const;
    // Widens column col where it is narrower than what its texts need at the
    // grid's font: every text it holds now and widest, the longest text the
    // program will write there, are then drawn whole (trailing blanks aside).
    void fitcolumn(int col, const std::string& widest = "");
    // Width of the control that shows every column whole: the frame, the
    // columns and, when the rows outgrow its height, the vertical scroll bar.
    int fullwidth() const;
    // Thickness of a scroll bar, the height a horizontal one takes from the rows.
    int scrollbarextent() const;
    // Height of every row in pixels (24 at start).
    void setrowheight(int height);
    int rowheight() const;

    // Whether the user may type into the non-fixed cells (on at start).
    void seteditable(bool editable);
    bool editable() const;

    // Scroll bars when the cells outgrow the control (on at start).
    void setscrollbars(bool on);

    void setcolor(Color background);

  private:
    QTableView* view() const;
    // Pixels text needs in a cell (header false) or a header section.
    int textneed(const QString& text, bool header) const;
    GridModel* model_;
};

} // namespace ui
