// A page control with its sheets: only the chosen sheet is visible; no command
// depends on which one is shown.
#pragma once

#include "ui/container.h"
#include "ui/control.h"

#include <string>

class QTabWidget;

namespace ui {

class PageControl : public Control {
  public:
    explicit PageControl(Container& parent);

    int pagecount() const;
    // Index of the visible sheet (the first sheet added is shown at start).
    int activepage() const;
    void setactivepage(int index);

  private:
    friend class TabSheet;
    QTabWidget* tabs() const;
};

// One sheet of a page control; it is added as the control's last page. Declare
// a sheet after its page control and before the controls placed on it.
class TabSheet : public Container {
  public:
    TabSheet(PageControl& pages, const std::string& caption);
    ~TabSheet() override;

    QWidget* area() const override;
    std::string caption() const;

  private:
    PageControl& pages_;
    QPointer<QWidget> page_;
};

} // namespace ui
