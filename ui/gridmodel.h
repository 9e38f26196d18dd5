// The cell store of a Grid, shown through a Qt table view: the fixed row and
// column are the view's headers, the other cells its items.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <string>
#include <vector>

namespace ui {

class GridModel : public QAbstractTableModel {
  public:
    GridModel(int colcount, int rowcount, int fixedcols, int fixedrows, QObject* parent);

    int colcount() const { return cols_; }
    int rowcount() const { return rows_; }
    int fixedcols() const { return fixedcols_; }
    int fixedrows() const { return fixedrows_; }

    bool inside(int col, int row) const;
    // (col, row) must be inside the grid.
    const std::string& cell(int col, int row) const;
    void setcell(int col, int row, const std::string& text);
    // Called after a cell's text changed, from code or by the user's edit.
    void onchange(std::function<void(int col, int row)> changed) { changed_ = std::move(changed); }
    // The text as drawn: without its trailing blanks, which a fixed-width
    // format ("%-10.4f") leaves and which would otherwise make it elide.
    QString shown(int col, int row) const { return shown(cell(col, row)); }
    static QString shown(const std::string& text);

    void seteditable(bool editable) { editable_ = editable; }
    bool editable() const { return editable_; }
    // Whether the user may select and, where editable, type into the cells.
    void setenabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    int cols_, rows_, fixedcols_, fixedrows_;
    bool editable_ = true;
    bool enabled_ = true;
    std::vector<std::string> cells_;
    std::function<void(int, int)> changed_;
};

} // namespace ui
