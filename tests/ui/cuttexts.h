// Which texts of a grid the user cannot read whole: measured with the grid's
// own font against the room Qt's painting leaves them (a cell elides past
// its focus margins and grid line, a header section clips inside its
// header margins). Trailing blanks are not drawn and not measured.
#pragma once

#include "ui/grid.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

inline int cellroom(const QTableView& view, int width) {
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return width - 2 * margin - (view.showGrid() ? 1 : 0);
}

inline int headerroom(const QHeaderView& header, int width) {
    return width - 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
}

// Each text of grid that does not fit its column, as "name(col,row) "text" needs N has M".
inline std::vector<std::string> cuttexts(const ui::Grid& grid, const std::string& name) {
    const auto* view = static_cast<const QTableView*>(grid.widget());
    std::vector<std::string> cut;
    for (int row = 0; row < grid.rowcount(); ++row) {
        for (int col = 0; col < grid.colcount(); ++col) {
            std::string text = grid.cell(col, row);
            text.erase(text.find_last_not_of(' ') + 1);
            if (text.empty()) continue;
            const bool header = col < grid.fixedcols() || row < grid.fixedrows();
            const QWidget& painter =
                header ? static_cast<const QWidget&>(*view->horizontalHeader()) : *view;
            const int need = int(std::ceil(
                QFontMetricsF(painter.font()).horizontalAdvance(QString::fromStdString(text))));
            const int room = header ? headerroom(*view->horizontalHeader(), grid.colwidth(col))
                                    : cellroom(*view, grid.colwidth(col));
            if (need > room)
                cut.push_back(name + "(" + std::to_string(col) + "," + std::to_string(row) +
                              ") \"" + text + "\" needs " + std::to_string(need) + " has " +
                              std::to_string(room));
        }
    }
    return cut;
}

// The texts of several named grids that do not fit their columns.
inline std::vector<std::string>
cuttexts(std::initializer_list<std::pair<const ui::Grid*, const char*>> grids) {
    std::vector<std::string> cut;
    for (auto [grid, name] : grids)
        for (std::string& text : cuttexts(*grid, name))
            cut.push_back(std::move(text));
    return cut;
}
