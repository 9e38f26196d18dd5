#include "platform/textutil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(GeneralFloat, MatchesTheGridFormat) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {0.0, "0"},           {0.0001, "0.0001"},   {0.00005, "5E-5"},      {1e-6, "1E-6"},
        {1.54, "1.54"},       {200.0, "200"},       {1e15, "1E15"},         {1.5e-7, "1.5E-7"},
        {2e20, "2E20"},       {1e-10, "1E-10"},     {-2.5, "-2.5"},         {-1.5e-7, "-1.5E-7"},
        {0.1, "0.1"},         {1.0 / 3.0, "0.333333333333333"},             {2.329, "2.329"},
        {999999999999999.0, "999999999999999"},     {123456789.125, "123456789.125"},
        {0.00012345678901234567, "0.000123456789012346"},                   {-0.0, "0"},
        {9.9999999999999999e14, "1E15"},            {6.02e23, "6.02E23"},   {7.578e-6, "7.578E-6"},
    };
    for (const Case& c : cases) EXPECT_EQ(generalfloat(c.x), c.text) << c.x;
}

TEST(TextUtil, UppercaseFoldsAsciiOnly) {
    EXPECT_EQ(uppercase("g1 si.mf"), "G1 SI.MF");
    EXPECT_EQ(uppercase("λa"), "λA");
}

TEST(TextUtil, TrimAndFormat) {
    EXPECT_EQ(trim(" \t x y\r\n"), "x y");
    EXPECT_EQ(trim(""), "");
    EXPECT_EQ(formatstr("%10.6e|%-10.4f|%12.2f", 1.5, 2.0, 3.0),
              "1.500000e+00|2.0000    |        3.00");
}

// A window adopts the desktop's locale; formatted numbers stay in the C format.
TEST(TextUtil, NumbersKeepThePointUnderADecimalCommaLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
    const std::string fixed = formatstr("%.3f %e", 1.5, 7.6e-6);
    const std::string small = generalfloat(0.00005), plain = generalfloat(1.54);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(fixed, "1.500 7.600000e-06");
    EXPECT_EQ(small, "5E-5");
    EXPECT_EQ(plain, "1.54");
}
