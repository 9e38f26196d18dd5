/*
 * Steps the window tests share: SetUp clears recorded errors and queued answers, and abandonedby
 * runs a step inside a button command.
 */
#include "windowtest.h"

#include "ui/button.h"
#include "ui/testmode.h"

#include <cmath>

void WindowTest::SetUp() {
    ui::testmode::clearerrors();
    ui::testmode::clearanswers();
}

std::string abandonedby(ui::Form& form, const std::function<void()>& step) {
    ui::testmode::clearerrors();
    ui::Button button(form, "Command");
    bool after = false;
    button.onclick([&] {
        step();
        after = true;
    });
    button.click();
    // after stays false only when step left the command early; exactly one error box is then
    // expected, and its text is returned.
    if (after) return "";
    EXPECT_EQ(ui::testmode::errors().size(), 1u);
    return ui::testmode::lasterror();
}

void fillchart(ui::Chart& chart) {
    chart.bottomaxis().settitle("x (θ/2θ/q)");
    chart.leftaxis().settitle("Log10 ( I )");
    ui::LineSeries& curve = chart.addseries({255, 0, 128});
    // x runs from 0 to 3.998 in steps of 0.002.
    for (int i = 0; i < 2000; ++i)
        curve.add(i * 0.002, std::sin(i * 0.01));
}
