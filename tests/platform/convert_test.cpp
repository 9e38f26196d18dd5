/*
 * Checks the text-to-number conversions: the whole text, spaces around it aside, must be one
 * number in the decimal-point grammar whatever the locale; anything else throws EConvertError
 * naming the text; trunctoint cuts toward zero and clamps to the int range.
 */
#include "platform/convert.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>

TEST(Convert, IntegersAcceptSignAndDigitsOnly) {
    EXPECT_EQ(strtoint("0"), 0);
    EXPECT_EQ(strtoint("-12"), -12);
    EXPECT_EQ(strtoint("+7"), 7);
    EXPECT_EQ(strtoint("  42 "), 42);
    EXPECT_EQ(strtoint("2147483647"), 2147483647);
    // One past INT_MAX is refused, not wrapped, as are hex, an exponent and a space between
    // digits.
    for (const char* bad : {"1.0", "", " ", "1e3", "0x10", "abc", "-", "+", "1 2", "2147483648"}) {
        EXPECT_THROW(strtoint(bad), EConvertError) << bad;
    }
}

TEST(Convert, FloatsFollowTheDecimalPointGrammar) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"1.", 1.0},       {".5", 0.5},     {"1E-6", 1e-6}, {"-2.5e+3", -2500.0},
                 {" 3.25\t", 3.25}, {"+0", 0.0},     {"1e308", 1e308}, {"7", 7.0}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(strtofloat(c.text), c.value) << c.text;
    // 1e999 overflows a double and is refused, as are the inf, nan and hex-float forms that strtod
    // would take.
    for (const char* bad : {"", "abc", "1,5", "inf", "nan", ".", "1e", "e5", "0x1p3", "1e999", "--1"}) {
        EXPECT_THROW(strtofloat(bad), EConvertError) << bad;
    }
}

TEST(Convert, DecimalPointIsIndependentOfTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, since the text setlocale returns may be overwritten by its next call.
    std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
    EXPECT_DOUBLE_EQ(strtofloat("1.5"), 1.5);
    EXPECT_THROW(strtofloat("1,5"), EConvertError);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Convert, MessageNamesTheText) {
    try {
        strtofloat("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
    try {
        strtoint("1.0");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'1.0' is not a valid integer value");
    }
}

TEST(Convert, TruncToIntCutsTowardZeroAndClamps) {
    const struct {
        double v;
        int want;
    } cases[] = {{1.7, 1},          {-1.7, -1},       {0.5, 0},
                 {-0.5, 0},         {3e9, INT_MAX},   {-3e9, INT_MIN},
                 {1e308, INT_MAX},  {2147483647.9, INT_MAX}, {-2147483648.5, INT_MIN}};
    // 2147483647.9 truncates to INT_MAX itself and -2147483648.5 to INT_MIN, so only values beyond
    // the range are clamped.
    for (const auto& c : cases)
        EXPECT_EQ(trunctoint(c.v), c.want) << c.v;
}
