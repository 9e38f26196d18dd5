// Every click runs through the dispatcher: an exception ends the command with
// one error box carrying its message, and what was stored before it stays.
#include "ui/button.h"
#include "ui/dispatch.h"
#include "ui/form.h"
#include "ui/radiogroup.h"
#include "ui/testmode.h"
#include "windowtest.h"

#include "platform/convert.h"

#include <QAbstractButton>
#include <gtest/gtest.h>
#include <stdexcept>

using Dispatch = WindowTest;

// strtofloat("abc") throws, so the handler stops there: first keeps 1.5, second keeps 0 and the 99
// is never stored. Exactly one error carrying the exception's message is recorded.
TEST_F(Dispatch, ConversionErrorAbandonsTheCommandAndShowsItsMessage) {
    ui::Button button(form, "Plot");
    double first = 0, second = 0;
    button.onclick([&] {
        first = strtofloat("1.5");
        second = strtofloat("abc");
        second = 99;
    });
    button.click();
    EXPECT_EQ(first, 1.5);
    EXPECT_EQ(second, 0);
    ASSERT_EQ(ui::testmode::errors().size(), 1u);
    EXPECT_EQ(ui::testmode::lasterror(), "'abc' is not a valid floating point value");
}

TEST_F(Dispatch, UserClickTakesTheSameRoad) {
    ui::Button button(form, "Fit");
    button.onclick([] { throw std::runtime_error("--->boom"); });
    // Clicking the Qt button directly, as a user would, runs the handler through the same dispatch
    // as click().
    static_cast<QAbstractButton*>(button.widget())->click();
    EXPECT_EQ(ui::testmode::lasterror(), "--->boom");
}

TEST_F(Dispatch, ExceptionOfAnInnerHandlerEndsTheWholeCommandWithOneBox) {
    ui::RadioGroup group(form, "Data File", {"F1", "F2"}, 2);
    group.setitemindex(0);
    group.onclick([] { strtoint("1.0"); });
    ui::Button button(form, "Load Param");
    bool after = false;
    button.onclick([&] {
        // setitemindex runs the group's handler inside this command, and its exception unwinds
        // through here. So after stays false while the index already set stays 1, and both
        // handlers share one box.
        group.setitemindex(1);
        after = true;
    });
    button.click();
    EXPECT_FALSE(after);
    EXPECT_EQ(group.itemindex(), 1);
    ASSERT_EQ(ui::testmode::errors().size(), 1u);
    EXPECT_EQ(ui::testmode::lasterror(), "'1.0' is not a valid integer value");
}

TEST_F(Dispatch, ForeignExceptionStillEndsInABox) {
    // A thrown value that is not an exception gets a fixed message.
    ui::dispatch([] { throw 42; });
    EXPECT_EQ(ui::testmode::lasterror(), "Unexpected error: the command was abandoned");
}

TEST_F(Dispatch, CommandsAfterAFailureRunNormally) {
    // A failed command leaves the dispatcher ready for the next one.
    ui::dispatch([] { throw std::runtime_error("first"); });
    int runs = 0;
    ui::dispatch([&] { ++runs; });
    ui::dispatch([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ui::testmode::errors().size(), 1u);
}

TEST_F(Dispatch, ButtonWithoutHandlerDoesNothing) {
    ui::Button reserve(form, "Reserve");
    reserve.click();
    EXPECT_TRUE(ui::testmode::errors().empty());
}
