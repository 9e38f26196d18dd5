/*
 * Wraps a tab widget; each TabSheet adds its own page widget as the last tab and serves as the
 * container for the controls placed on it.
 */
#include "ui/pagecontrol.h"

#include <QTabWidget>

namespace ui {

PageControl::PageControl(Container& parent) : Control(new QTabWidget(parent.area())) {}

QTabWidget* PageControl::tabs() const {
    return static_cast<QTabWidget*>(widget());
}

int PageControl::pagecount() const {
    return tabs()->count();
}
int PageControl::activepage() const {
    return tabs()->currentIndex();
}
void PageControl::setactivepage(int index) {
    tabs()->setCurrentIndex(index);
}

TabSheet::TabSheet(PageControl& pages, const std::string& caption)
    : pages_(pages), page_(new QWidget) {
    pages_.tabs()->addTab(page_, QString::fromStdString(caption));
}

TabSheet::~TabSheet() {
    // page_ is a QPointer: if the tab widget has already deleted the page, data() is null and this
    // delete does nothing.
    delete page_.data();
}

QWidget* TabSheet::area() const {
    return page_;
}

std::string TabSheet::caption() const {
    return pages_.tabs()->tabText(pages_.tabs()->indexOf(page_)).toStdString();
}

} // namespace ui
