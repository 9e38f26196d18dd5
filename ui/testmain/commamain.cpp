// The main of window tests that stand for a desktop whose locale writes a
// decimal comma: every number they read back from a cell or a file must
// still carry '.', as on any other desktop.
#include "ui/testmain/testrun.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <string>

#include <gtest/gtest.h>

namespace {

constexpr const char* COMMA_DESKTOP = "de_DE.UTF-8";

// Without that locale on the machine the tests run under "C" and show
// nothing about the desktop, so the setting itself is checked.
TEST(CommaDesktop, NumbersKeepTheirPointAndTextsTheirUtf8) {
    const locale_t desktop = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (desktop == nullptr) GTEST_SKIP() << COMMA_DESKTOP << " is not installed";
    const std::string radix = nl_langinfo_l(RADIXCHAR, desktop);
    freelocale(desktop);
    ASSERT_EQ(",", radix);
    EXPECT_STREQ(".", std::localeconv()->decimal_point);
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", 1.54);
    EXPECT_STREQ("1.54", text);
    EXPECT_STREQ("UTF-8", nl_langinfo(CODESET));
}

} // namespace

int main(int argc, char** argv) {
    // Before the application object, which adopts the desktop's locale.
    setenv("LC_ALL", COMMA_DESKTOP, 1);
    return runwindowtests(argc, argv);
}
