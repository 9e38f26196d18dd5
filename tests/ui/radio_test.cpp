// Radio groups and radio buttons: a selection from code runs the handler
// exactly as the user's click does, a repeated selection runs nothing.
#include "ui/form.h"
#include "ui/radiobutton.h"
#include "ui/radiogroup.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <gtest/gtest.h>

namespace {

using Radio = WindowTest;

// Takes the i-th of every QAbstractButton below the group's widget, so it counts on these being
// the item buttons in item order.
QAbstractButton* itembutton(const ui::RadioGroup& group, int i) {
    return group.widget()->findChildren<QAbstractButton*>().at(i);
}

} // namespace

// An index past the items reads as "" rather than failing, and -1 stands for no selection.
TEST_F(Radio, GroupStartsWithoutSelection) {
    ui::RadioGroup group(form, " q_area", {"Auto", "Manual"});
    EXPECT_EQ(group.caption(), " q_area");
    EXPECT_EQ(group.count(), 2);
    EXPECT_EQ(group.item(1), "Manual");
    EXPECT_EQ(group.item(2), "");
    EXPECT_EQ(group.itemindex(), -1);
}

// Each path repeats itself: setitemindex(0) twice, click(3) twice, the raw button 5 clicked twice.
// Only the first of each runs the handler, then setitemindex(2) runs it once more, so seen is {0,
// 3, 5, 2}.
TEST_F(Radio, SelectionFromCodeRunsTheHandlerLikeAClick) {
    ui::RadioGroup group(form, "Data File", {"F1", "F2", "F3", "F4", "F5", "F6"}, 6);
    std::vector<int> seen;
    group.onclick([&] { seen.push_back(group.itemindex()); });
    group.setitemindex(0);
    group.setitemindex(0);
    group.click(3);
    group.click(3);
    itembutton(group, 5)->click();
    itembutton(group, 5)->click();
    group.setitemindex(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 3, 5, 2}));
}

// The handler is attached only after the first selection, so that selection is not counted.
// Clearing to -1 runs nothing, and selecting 1 again runs it once.
TEST_F(Radio, ClearingTheSelectionRunsNothing) {
    ui::RadioGroup group(form, "Method", {"LM", "GA"}, 2);
    group.setitemindex(1);
    int runs = 0;
    group.onclick([&] { ++runs; });
    group.setitemindex(-1);
    EXPECT_EQ(group.itemindex(), -1);
    EXPECT_EQ(runs, 0);
    group.setitemindex(1);
    EXPECT_EQ(runs, 1);
}

// Index 2 with two items ends the command with an error box and keeps the selection at 1. Below
// -1, the call throws out_of_range instead.
TEST_F(Radio, IndexOutsideTheItemsIsRefused) {
    ui::RadioGroup group(form, "Method", {"LM", "GA"}, 2);
    group.setitemindex(1);
    EXPECT_EQ(abandonedby(form, [&] { group.setitemindex(2); }),
              "Radio item index 2 out of bounds");
    EXPECT_EQ(group.itemindex(), 1);
    EXPECT_THROW(group.setitemindex(-2), std::out_of_range);
}

// places holds the expected row and column of each item. With 5 items in 2 columns, the first
// column takes rows 0 to 2 and the second takes the remaining two.
TEST_F(Radio, ItemsFillColumnByColumn) {
    struct Case {
        int items, columns;
        std::vector<std::pair<int, int>> places; // row, column of each item
    };
    const std::vector<Case> cases = {
        {6, 6, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}},
        {3, 1, {{0, 0}, {1, 0}, {2, 0}}},
        {5, 2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> items;
        for (int i = 0; i < c.items; ++i)
            items.push_back("i" + std::to_string(i));
        ui::RadioGroup group(form, "g", items, c.columns);
        // The cast assumes the group's widget lays its buttons out in a QGridLayout.
        auto* grid = static_cast<QGridLayout*>(group.widget()->layout());
        for (int i = 0; i < c.items; ++i) {
            int row, col, rs, cs;
            grid->getItemPosition(grid->indexOf(itembutton(group, i)), &row, &col, &rs, &cs);
            EXPECT_EQ(std::make_pair(row, col), c.places[i]) << c.items << " items, item " << i;
        }
    }
}

// A disabled group ignores click, but setitemindex from code still selects.
TEST_F(Radio, DisabledGroupIgnoresClicks) {
    ui::RadioGroup group(form, "Fringe", {"R*Q^4", "(R-RF)*Q^4"});
    group.setenabled(false);
    group.click(1);
    EXPECT_EQ(group.itemindex(), -1);
    group.setitemindex(1);
    EXPECT_EQ(group.itemindex(), 1);
}

// The three buttons share one form, so checking one unchecks the others. The second click on nai
// and on other finds each already checked and runs nothing. setchecked(true) on yap runs its
// handler and unchecks other.
TEST_F(Radio, ButtonsOnOneContainerAreOneGroup) {
    ui::RadioButton yap(form, "YAP", true), nai(form, "NaI"), other(form, "Other");
    std::vector<std::string> seen;
    yap.onclick([&] { seen.push_back("YAP"); });
    nai.onclick([&] { seen.push_back("NaI"); });
    other.onclick([&] { seen.push_back("Other"); });
    EXPECT_TRUE(yap.checked());
    nai.click();
    EXPECT_TRUE(nai.checked());
    EXPECT_FALSE(yap.checked());
    nai.click();
    static_cast<QAbstractButton*>(other.widget())->click();
    static_cast<QAbstractButton*>(other.widget())->click();
    yap.setchecked(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"NaI", "Other", "YAP"}));
    EXPECT_FALSE(other.checked());
}

// Unchecking the only checked button leaves none checked and runs no handler.
TEST_F(Radio, UncheckingAButtonFromCodeRunsNothing) {
    ui::RadioButton yap(form, "YAP", true), nai(form, "NaI");
    int runs = 0;
    nai.onclick([&] { ++runs; });
    yap.onclick([&] { ++runs; });
    yap.setchecked(false);
    EXPECT_FALSE(yap.checked());
    EXPECT_FALSE(nai.checked());
    EXPECT_EQ(runs, 0);
}
