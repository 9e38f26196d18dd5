// A framed group of radio items laid out in columns (filled column by column).
// Its handler runs, through the command dispatcher, whenever the selected item
// changes: setitemindex from code runs it exactly as the user's click does.
// Selecting the item already selected runs nothing.
#pragma once

#include "ui/container.h"
#include "ui/control.h"

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;

namespace ui {

class RadioGroup : public Control {
  public:
    RadioGroup(Container& parent, const std::string& caption, const std::vector<std::string>& items,
               int columns = 1);

    std::string caption() const;
    int count() const;
    // Text of item i; "" outside 0 .. count() - 1.
    std::string item(int i) const;

    // The selected item, -1 for none (the state at construction).
    int itemindex() const;
    // Selects item index (-1 clears the selection, without running the
    // handler); runs the handler when the selection changes. An index outside
    // -1 .. count() - 1 throws std::out_of_range.
    void setitemindex(int index);

    void onclick(std::function<void()> handler);
    // The user's click on item index, the same as setitemindex(index)
    // (nothing while disabled).
    void click(int index);

  private:
    QButtonGroup* buttons_;
    std::function<void()> handler_;
    // Set while code changes the selection, so that Qt's notice is not taken for a click.
    bool bycode_ = false;
};

} // namespace ui
