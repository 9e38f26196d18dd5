/*
 * A button's click runs its handler exactly once.
 */
#include "ui/button.h"
#include "ui/form.h"

#include <gtest/gtest.h>

TEST(Smoke, ButtonRuns) {
    ui::Form form;
    ui::Button b(form, "Go");
    int n = 0;
    b.onclick([&] { ++n; });
    b.click();
    EXPECT_EQ(n, 1);
}
