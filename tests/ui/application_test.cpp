// The program's entry: a window that cannot be built ends in the error box,
// a window that is closed ends the loop; both return 0.
#include "ui/application.h"
#include "ui/form.h"
#include "ui/testmode.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct Broken : ui::Form {
    Broken() { throw std::runtime_error("Atom table unreadable"); }
};

int shown = 0;

struct Closing : ui::Form {
    Closing() {
        ++shown;
        QTimer::singleShot(0, widget(), [this] { close(); });
    }
};

} // namespace

TEST(Application, FailingWindowShowsTheErrorBoxAndReturnsZero) {
    ui::testmode::clearerrors();
    EXPECT_EQ(ui::runform<Broken>(), 0);
    EXPECT_EQ(ui::testmode::lasterror(), "Atom table unreadable");
}

TEST(Application, ClosingTheWindowEndsTheLoop) {
    ui::testmode::clearerrors();
    EXPECT_EQ(ui::runform<Closing>(), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ui::testmode::errors().empty());
}
