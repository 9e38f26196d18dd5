// A grid of texts addressed cell(column, row) from (0, 0) at the top left.
// At most one fixed row (row 0) and one fixed column (column 0): they hold
// headers and row labels, stay in place when the grid scrolls and are never
// edited by the user. The cell texts are the grid's only store. Scroll bars
// appear only where the columns or rows outgrow the control: a grid sized to
// show every column shows none until a text widens a column past its place.
// It scrolls sideways pixel by pixel, so that a grid whose one scrollable
// column outgrows it scrolls too.
#pragma once

#include "ui/color.h"
#include "ui/container.h"
#include "ui/control.h"

#include <QMetaObject>

#include <string>
#include <vector>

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

    // The width a column is given (64 at start). A column is never narrower
    // than this, nor than the widest text it holds, header and row labels
    // included (trailing blanks aside): whenever a text changes, from code or
    // by the user's edit, or the grid's font changes, the column widens to
    // show every text whole and narrows back to the larger of the two. A
    // column the user drags to a new width is given that width.
    void setcolwidth(int col, int width);
    // The column's present width in pixels.
    int colwidth(int col) const;
    // The width a column needs to show text whole in a non-fixed cell.
    int widthfor(const std::string& text) const;
    // Width of a control of the given height that shows every column whole:
    // the frame, the columns and, when the rows outgrow that height, the
    // vertical scroll bar.
    int fullwidth(int height) const;
    // Thickness of a scroll bar, the height a horizontal one takes from the rows.
    int scrollbarextent() const;
    // Height of every row in pixels (24 at start).
    void setrowheight(int height);
    int rowheight() const;

    // Whether the user may type into the non-fixed cells (on at start).
    void seteditable(bool editable);
    bool editable() const;

    // A disabled grid is a display: it takes no typing, no selection and no
    // focus, yet the mouse wheel and its scroll bars move it, and it draws its
    // texts as an enabled one does, since greyed values would be hard to read.
    void setenabled(bool enabled) override;
    bool enabled() const override;

    void setcolor(Color background);

  private:
    friend class FontWatch;
    QTableView* view() const;
    // Pixels text needs in a cell (header false) or a header section.
    int textneed(const QString& text, bool header) const;
    // The pixels the text at (col, row) needs, as last measured.
    int& need(int col, int row);
    // Measures the text at (col, row) again; its need.
    int measure(int col, int row);
    // Measures the text at (col, row) again and fits its column.
    void textchanged(int col, int row);
    void measureall();
    // Gives col the larger of its given width and its widest text.
    void fit(int col);
    void applywidth(int col, int width);

    GridModel* model_;
    QObject* fontwatch_;
    QMetaObject::Connection dragged_;
    std::vector<int> given_;  // per column, what setcolwidth or the user gave it
    std::vector<int> need_;   // per cell, row by row, the pixels its text needs
    std::vector<int> widest_; // per column, the largest need
    bool applying_ = false;   // a width set by the grid, not dragged by the user
};

} // namespace ui
