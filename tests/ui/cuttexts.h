// Which texts of a grid the user cannot read whole. Each cell is first
// scrolled into view as a user scrolls the grid, which a grid that takes no
// input at all does not let them do; then its text, measured with the grid's
// own font, is compared with what of its room the grid's visible area shows
// (a cell elides past its focus margins and grid line, a header section
// clips inside its header margins). A row that is not wholly in view, or a
// text whose start is scrolled away, leaves the text no room. Trailing blanks
// are not drawn and not measured. The grid's scroll position is put back
// afterwards.
#pragma once

#include "ui/grid.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

inline int cellmargin(const QTableView& view) {
    return view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
}

inline int headermargin(const QHeaderView& header) {
    return header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
}

// The grid's view, its window shown as the user sees it and laid out.
inline QTableView* shownview(const ui::Grid& grid) {
    auto* view = static_cast<QTableView*>(grid.widget());
    view->window()->show();
    QApplication::processEvents();
    return view;
}

// The pixels in view for a text drawn from start to at most end in an area
// viewwidth wide, or 0 when its row or its start is out of view.
inline int roominview(int start, int end, int viewwidth, bool rowinview) {
    if (!rowinview || start < 0) return 0;
    return std::min(end, viewwidth) - start;
}

// Whether a row from top, height pixels high, lies wholly inside an area viewheight high.
inline bool rowinview(int top, int height, int viewheight) {
    return top >= 0 && top + height <= viewheight;
}

// Each text of grid the user cannot read whole, as "name(col,row) "text" needs N has M".
inline std::vector<std::string> cuttexts(const ui::Grid& grid, const std::string& name) {
    QTableView* view = shownview(grid);
    const int scrolledx = view->horizontalScrollBar()->value();
    const int scrolledy = view->verticalScrollBar()->value();
    const QHeaderView& top = *view->horizontalHeader();
    const QHeaderView& side = *view->verticalHeader();
    const int fixedcols = grid.fixedcols(), fixedrows = grid.fixedrows();
    std::vector<std::string> cut;
    for (int row = 0; row < grid.rowcount(); ++row) {
        for (int col = 0; col < grid.colcount(); ++col) {
            std::string text = grid.cell(col, row);
            text.erase(text.find_last_not_of(' ') + 1);
            if (text.empty()) continue;
            const int r = row - fixedrows, c = col - fixedcols;
            if (view->isEnabled() && view->model()->rowCount() > 0 &&
                view->model()->columnCount() > 0)
                view->scrollTo(view->model()->index(std::max(r, 0), std::max(c, 0)));
            const QWidget* painter = view;
            int room;
            if (r < 0 && c < 0) {
                painter = &top;
                room = grid.colwidth(0) - 2 * headermargin(top);
            } else if (r < 0) {
                painter = &top;
                const int at = top.sectionViewportPosition(c), m = headermargin(top);
                room =
                    roominview(at + m, at + top.sectionSize(c) - m, top.viewport()->width(), true);
            } else if (c < 0) {
                painter = &side;
                const bool inview = rowinview(side.sectionViewportPosition(r), side.sectionSize(r),
                                              side.viewport()->height());
                room = inview ? grid.colwidth(0) - 2 * headermargin(side) : 0;
            } else {
                const QRect at = view->visualRect(view->model()->index(r, c));
                const QRect area = view->viewport()->rect();
                const int m = cellmargin(*view);
                room = roominview(at.left() + m, at.left() + at.width() - m, area.width(),
                                  rowinview(at.top(), at.height(), area.height()));
            }
            const int need = int(std::ceil(
                QFontMetricsF(painter->font()).horizontalAdvance(QString::fromStdString(text))));
            if (need > room)
                cut.push_back(name + "(" + std::to_string(col) + "," + std::to_string(row) +
                              ") \"" + text + "\" needs " + std::to_string(need) + " has " +
                              std::to_string(room));
        }
    }
    view->horizontalScrollBar()->setValue(scrolledx);
    view->verticalScrollBar()->setValue(scrolledy);
    return cut;
}

// Whether every row of grid lies wholly in its visible area unscrolled, none
// of them under a scroll bar.
inline bool everyrowinview(const ui::Grid& grid) {
    QTableView* view = shownview(grid);
    const QHeaderView& side = *view->verticalHeader();
    const int last = side.count() - 1;
    return last < 0 ||
           side.sectionPosition(last) + side.sectionSize(last) <= view->viewport()->height();
}

// Whether the end of the cell at (col, row) of a grid's last column comes
// into view, its row wholly, once the user scrolls the grid to its right end.
inline bool endinview(const ui::Grid& grid, int col, int row) {
    QTableView* view = shownview(grid);
    if (!view->isEnabled()) return false;
    const QModelIndex cell = view->model()->index(row - grid.fixedrows(), col - grid.fixedcols());
    view->scrollTo(cell);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    const QRect at = view->visualRect(cell), area = view->viewport()->rect();
    return view->columnViewportPosition(cell.column()) + view->columnWidth(cell.column()) <=
               area.width() &&
           rowinview(at.top(), at.height(), area.height());
}

// The texts of several named grids that the user cannot read whole.
inline std::vector<std::string>
cuttexts(std::initializer_list<std::pair<const ui::Grid*, const char*>> grids) {
    std::vector<std::string> cut;
    for (auto [grid, name] : grids)
        for (std::string& text : cuttexts(*grid, name))
            cut.push_back(std::move(text));
    return cut;
}
