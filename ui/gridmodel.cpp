/*
 * Keeps every cell text in one row-major vector and maps grid coordinates onto Qt's model by
 * shifting past the fixed row and column, which become header sections. setcell is the one write
 * path: code calls it directly and the user's edit reaches it through setData. Each real change
 * sends the matching Qt signal and then the change callback.
 */
#include "ui/gridmodel.h"

namespace ui {

GridModel::GridModel(int colcount, int rowcount, int fixedcols, int fixedrows, QObject* parent)
    : QAbstractTableModel(parent), cols_(colcount), rows_(rowcount), fixedcols_(fixedcols),
      fixedrows_(fixedrows), cells_(static_cast<std::size_t>(colcount) * rowcount) {}

bool GridModel::inside(int col, int row) const {
    return col >= 0 && col < cols_ && row >= 0 && row < rows_;
}

const std::string& GridModel::cell(int col, int row) const {
    // Row by row: cell (2, 1) of a 5-column grid is at index 1 * 5 + 2 = 7.
    return cells_[static_cast<std::size_t>(row) * cols_ + col];
}

void GridModel::setcell(int col, int row, const std::string& text) {
    std::string& stored = cells_[static_cast<std::size_t>(row) * cols_ + col];
    // The same text again sends no signal and no callback, so the grid does not measure it again.
    if (stored == text) return;
    stored = text;
    // With one fixed row and column, cell (0, 0) gives r = c = -1 and sends nothing: the grid
    // repaints the corner button itself.
    const int r = row - fixedrows_, c = col - fixedcols_;
    if (r >= 0 && c >= 0) {
        const QModelIndex at = index(r, c);
        emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
    } else if (r < 0 && c >= 0) {
        emit headerDataChanged(Qt::Horizontal, c, c);
    } else if (c < 0 && r >= 0) {
        emit headerDataChanged(Qt::Vertical, r, r);
    }
    if (changed_) changed_(col, row);
}

QString GridModel::shown(const std::string& text) {
    // For "1.5   " the last non-blank is at 2, so 3 characters remain, "1.5"; an empty or
    // all-blank text gives npos, and npos + 1 wraps to 0, an empty string.
    return QString::fromStdString(text.substr(0, text.find_last_not_of(' ') + 1));
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // Only the non-fixed rows are items; a valid parent would ask for a child level, which this
    // table does not have.
    return parent.isValid() ? 0 : rows_ - fixedrows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_ - fixedcols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column() + fixedcols_, row = index.row() + fixedrows_;
    if (role == Qt::DisplayRole) return shown(col, row);
    // Editing starts from the stored text, trailing blanks included, while display uses the
    // trimmed one.
    if (role == Qt::EditRole) return QString::fromStdString(cell(col, row));
    return {};
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // A refused edit returns false and the store stays as it was.
    if (!index.isValid() || role != Qt::EditRole || !editable_ || !enabled_) return false;
    setcell(index.column() + fixedcols_, index.row() + fixedrows_, value.toString().toStdString());
    return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    // Horizontal section s is the cell in column s + fixedcols of row 0; vertical section s is
    // column 0 of row s + fixedrows.
    if (orientation == Qt::Horizontal && fixedrows_ > 0) return shown(section + fixedcols_, 0);
    if (orientation == Qt::Vertical && fixedcols_ > 0) return shown(0, section + fixedrows_);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Items stay enabled whatever the grid: a disabled item is drawn grey.
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    // A disabled grid's items are neither selectable nor editable.
    if (!enabled_) return f;
    f |= Qt::ItemIsSelectable;
    if (editable_) f |= Qt::ItemIsEditable;
    return f;
}

} // namespace ui
