// What the window tests share: a fresh form with no recorded box and no
// queued dialog answer, and a few ready-made steps.
#pragma once

#include "ui/chart.h"
#include "ui/form.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

struct WindowTest : testing::Test {
    void SetUp() override;
    ui::Form form;
};

// Runs step as the first part of a button's command on form. Returns the text
// of the error box when step ended the command, "" when the command went on.
std::string abandonedby(ui::Form& form, const std::function<void()>& step);

// The reflectivity chart's titles and one curve of 2000 points in (255, 0, 128).
void fillchart(ui::Chart& chart);
