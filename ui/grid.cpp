#include "ui/grid.h"

#include "ui/gridmodel.h"
#include "ui/palette.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ui {

namespace {

constexpr int maxcells = 10000;
constexpr int startwidth = 64;
constexpr int startheight = 24;

// The top-left cell of a grid with a fixed row and column sits on the view's
// corner button, which Qt draws without text.
class CornerText : public QObject {
  public:
    CornerText(QAbstractButton* corner, const GridModel& model)
        : QObject(corner), corner_(corner), model_(model) {
        corner->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != corner_ || event->type() != QEvent::Paint) return false;
        QStyleOptionHeader option;
        option.initFrom(corner_);
        // The button is disabled so that a click selects nothing; its text still reads as a header.
        option.state |= QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Active);
        option.rect = corner_->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = model_.shown(0, 0);
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        QPainter painter(corner_);
        corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
        return true;
    }

  private:
    QAbstractButton* corner_;
    const GridModel& model_;
};

// A wheel turned over a grid whose rows all show would move nothing: it
// scrolls the grid sideways instead, as it does over the sideways bar. When
// that moves nothing either, the event goes on to the controls around.
class WheelSideways : public QObject {
  public:
    explicit WheelSideways(QTableView* view) : QObject(view->viewport()), view_(view) {
        view->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        const QScrollBar* rows = view_->verticalScrollBar();
        if (rows->minimum() < rows->maximum()) return false;
        QCoreApplication::sendEvent(view_->horizontalScrollBar(), event);
        return event->isAccepted();
    }

  private:
    QTableView* view_;
};

} // namespace

// A new font (the form's bold one, say) changes what every text needs.
class FontWatch : public QObject {
  public:
    FontWatch(QTableView* view, Grid& grid) : QObject(view), grid_(grid) {
        for (QWidget* w :
             {static_cast<QWidget*>(view), static_cast<QWidget*>(view->horizontalHeader()),
              static_cast<QWidget*>(view->verticalHeader())})
            w->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FontChange) grid_.measureall();
        return false;
    }

  private:
    Grid& grid_;
};

Grid::Grid(Container& parent, int colcount, int rowcount, int fixedcols, int fixedrows)
    : Control(new QTableView(parent.area())) {
    if (fixedcols < 0 || fixedcols > 1 || fixedrows < 0 || fixedrows > 1)
        throw std::invalid_argument("A grid has at most one fixed row and one fixed column");
    if (colcount < fixedcols || rowcount < fixedrows || colcount > maxcells || rowcount > maxcells)
        throw std::invalid_argument("Grid size out of range");
    model_ = new GridModel(colcount, rowcount, fixedcols, fixedrows, widget());
    given_.assign(colcount, 0);
    need_.assign(static_cast<std::size_t>(colcount) * rowcount, 0);
    widest_.assign(colcount, 0);
    model_->onchange([this](int col, int row) { textchanged(col, row); });
    QTableView* v = view();
    v->setModel(model_);
    v->horizontalHeader()->setVisible(fixedrows > 0);
    v->verticalHeader()->setVisible(fixedcols > 0);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setMinimumSectionSize(1);
    v->verticalHeader()->setMinimumSectionSize(1);
    v->horizontalHeader()->setHighlightSections(false);
    v->verticalHeader()->setHighlightSections(false);
    v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setWordWrap(false);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    if (fixedcols > 0 && fixedrows > 0) {
        if (auto* corner = v->findChild<QAbstractButton*>()) {
            corner->setEnabled(false);
            new CornerText(corner, *model_);
        }
    }
    for (int c = 0; c < colcount; ++c)
        setcolwidth(c, startwidth);
    setrowheight(startheight);
    fontwatch_ = new FontWatch(v, *this);
    new WheelSideways(v);
    dragged_ = QObject::connect(v->horizontalHeader(), &QHeaderView::sectionResized,
                                [this](int section, int, int width) {
                                    if (!applying_) given_[section + this->fixedcols()] = width;
                                });
}

// The widths and needs go before the view does: nothing may reach them then.
// The watcher and the model are the view's children: when the window took the
// view with it first, they are gone too, and so is all that could reach them.
Grid::~Grid() {
    if (!widget()) return;
    QObject::disconnect(dragged_);
    delete fontwatch_;
    model_->onchange(nullptr);
}

QTableView* Grid::view() const {
    return static_cast<QTableView*>(widget());
}

int Grid::colcount() const {
    return model_->colcount();
}
int Grid::rowcount() const {
    return model_->rowcount();
}
int Grid::fixedcols() const {
    return model_->fixedcols();
}
int Grid::fixedrows() const {
    return model_->fixedrows();
}

std::string Grid::cell(int col, int row) const {
    return model_->inside(col, row) ? model_->cell(col, row) : std::string();
}

void Grid::setcell(int col, int row, const std::string& text) {
    if (!model_->inside(col, row)) return;
    model_->setcell(col, row, text);
    if (col < fixedcols() && row < fixedrows()) {
        if (auto* corner = view()->findChild<QAbstractButton*>()) corner->update();
    }
}

void Grid::setcolwidth(int col, int width) {
    if (col < 0 || col >= colcount()) return;
    given_[col] = width;
    fit(col);
}

int Grid::colwidth(int col) const {
    if (col < 0 || col >= colcount()) return 0;
    if (col < fixedcols()) return view()->verticalHeader()->maximumWidth();
    return view()->columnWidth(col - fixedcols());
}

void Grid::applywidth(int col, int width) {
    applying_ = true;
    if (col < fixedcols())
        view()->verticalHeader()->setFixedWidth(width);
    else
        view()->setColumnWidth(col - fixedcols(), width);
    applying_ = false;
}

void Grid::fit(int col) {
    const int width = std::max(given_[col], widest_[col]);
    if (width != colwidth(col)) applywidth(col, width);
}

int Grid::textneed(const QString& text, bool header) const {
    if (text.isEmpty()) return 0;
    const QWidget& painter = header ? *static_cast<QWidget*>(view()->horizontalHeader()) : *view();
    const int advance = int(std::ceil(QFontMetricsF(painter.font()).horizontalAdvance(text)));
    const QStyle* style = painter.style();
    // A header section draws its label inside the header margin on each side; a
    // cell inside the focus frame's margin plus one pixel, less its grid line.
    if (header) return advance + 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &painter);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &painter) + 1;
    return advance + 2 * margin + (view()->showGrid() ? 1 : 0);
}

int Grid::widthfor(const std::string& text) const {
    return textneed(GridModel::shown(text), false);
}

int& Grid::need(int col, int row) {
    return need_[static_cast<std::size_t>(row) * colcount() + col];
}

int Grid::measure(int col, int row) {
    return need(col, row) =
               textneed(model_->shown(col, row), col < fixedcols() || row < fixedrows());
}

void Grid::textchanged(int col, int row) {
    const int before = need(col, row);
    const int now = measure(col, row);
    if (now >= widest_[col]) {
        widest_[col] = now;
    } else if (before == widest_[col]) {
        // The widest text may be gone: the column narrows to what is left.
        widest_[col] = 0;
        for (int r = 0; r < rowcount(); ++r)
            widest_[col] = std::max(widest_[col], need(col, r));
    }
    fit(col);
}

void Grid::measureall() {
    std::fill(widest_.begin(), widest_.end(), 0);
    for (int row = 0; row < rowcount(); ++row)
        for (int col = 0; col < colcount(); ++col)
            widest_[col] = std::max(widest_[col], measure(col, row));
    for (int col = 0; col < colcount(); ++col)
        fit(col);
}

int Grid::fullwidth(int height) const {
    const QTableView* v = view();
    int width = 2 * v->frameWidth();
    for (int c = 0; c < colcount(); ++c)
        width += colwidth(c);
    const int header = fixedrows() > 0 ? rowheight() : 0;
    const bool rowsoutgrow =
        (rowcount() - fixedrows()) * rowheight() > height - 2 * v->frameWidth() - header;
    if (rowsoutgrow) width += scrollbarextent();
    return width;
}

int Grid::scrollbarextent() const {
    return view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
}

void Grid::setrowheight(int height) {
    view()->verticalHeader()->setDefaultSectionSize(height);
    view()->horizontalHeader()->setFixedHeight(height);
}

int Grid::rowheight() const {
    return view()->verticalHeader()->defaultSectionSize();
}

void Grid::seteditable(bool editable) {
    model_->seteditable(editable);
}
bool Grid::editable() const {
    return model_->editable();
}

// The view itself stays enabled: a disabled widget would not scroll either.
void Grid::setenabled(bool enabled) {
    model_->setenabled(enabled);
    // Without focus the view takes no keys and draws no current cell.
    view()->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    if (!enabled) view()->clearFocus();
}
bool Grid::enabled() const {
    return model_->enabled() && Control::enabled();
}

void Grid::setcolor(Color background) {
    setrole(*view(), QPalette::Base, background);
}

} // namespace ui
