/*
 * Checks the text helpers the grids print with: generalfloat writes at most 15 significant digits,
 * in fixed notation from 1e-4 up to below 1e15 and otherwise as a mantissa, E and a bare exponent;
 * uppercase folds only ASCII; formatstr follows printf widths with a decimal point whatever the
 * locale; withreason puts a reason in parentheses after a message.
 */
#include "platform/textutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <random>
#include <string>
#include <vector>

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
    // 1.0/3.0 shows the cut at 15 digits, 0.000123456789012346 shows the last kept digit rounded,
    // and -0.0 loses its sign.
    for (const Case& c : cases) EXPECT_EQ(generalfloat(c.x), c.text) << c.x;
}

// The grids give their value columns the width of WIDEST_FIXED_GENERALFLOAT:
// generalfloat writes that text for its value, and no value it writes in
// fixed notation, from 1e-4 up to below 1e15 on either side of 0, is longer.
TEST(GeneralFloat, WidestFixedTextIsTheLongestItWrites) {
    const std::string widest = WIDEST_FIXED_GENERALFLOAT;
    // The widest fixed text is a sign, "0.000" and 15 digits: 21 characters.
    EXPECT_EQ(generalfloat(-0.000123456789012345), widest);
    std::vector<double> values = {-1e-4, -0.000100000000000001, -0.000999999999999999,
                                  -999999999999999.0, -123456789012345.6};
    // A fixed seed gives the same 20000 values on every run.
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> decades(-4, 15);
    for (int i = 0; i < 20000; ++i)
        values.push_back((i % 2 ? -1 : 1) * std::pow(10.0, decades(random)));
    std::size_t longest = 0;
    for (const double x : values) {
        const std::string text = generalfloat(x);
        // Texts in E notation are left out, since only fixed ones must fit the width.
        if (text.find('E') == std::string::npos) longest = std::max(longest, text.size());
    }
    EXPECT_EQ(longest, widest.size());
}

TEST(TextUtil, UppercaseFoldsAsciiOnly) {
    EXPECT_EQ(uppercase("g1 si.mf"), "G1 SI.MF");
    // The bytes of λ are not ASCII and stay as they are.
    EXPECT_EQ(uppercase("λa"), "λA");
}

TEST(TextUtil, TrimAndFormat) {
    EXPECT_EQ(trim(" \t x y\r\n"), "x y");
    EXPECT_EQ(trim(""), "");
    EXPECT_EQ(formatstr("%10.6e|%-10.4f|%12.2f", 1.5, 2.0, 3.0),
              "1.500000e+00|2.0000    |        3.00");
}

// A save whose old bytes could not go back says where they are kept after
// the system's words, in every caller's failure text, and one whose new name
// may not last a crash says so there too.
TEST(TextUtil, AReasonTellsWhatBecameOfTheFileAfterItsParenthesis) {
    // A reason with no "; " goes whole into the parentheses.
    EXPECT_EQ("--->Error write file /data/a.par (No space left on device)",
              withreason("--->Error write file /data/a.par", "No space left on device"));
    // The part of the reason from "; " on goes after the closing parenthesis, so the system's
    // words stay together and the note on the file follows them.
    EXPECT_EQ("--->Error write file /data/a.par (No space left on device); the old file is "
              "kept as /data/.a.par.old-3f9c2e0d17a4b865",
              withreason("--->Error write file /data/a.par",
                         "No space left on device; the old file is kept as "
                         "/data/.a.par.old-3f9c2e0d17a4b865"));
    EXPECT_EQ("--->Error write file /data/a.par (Input/output error); the file holds the new "
              "text, but a crash may still bring back the old one",
              withreason("--->Error write file /data/a.par",
                         "Input/output error; the file holds the new text, but a crash may "
                         "still bring back the old one"));
}

TEST(TextUtil, NumbersKeepTheDecimalPointUnderADecimalCommaLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied before the locale changes, since the text setlocale returned may be overwritten.
    const std::string saved = old ? old : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
    // Under a decimal-comma locale, printf would write 0,200000; formatstr and generalfloat still
    // write points.
    EXPECT_EQ(formatstr("%10.6f  %10.6e|%-10.4f|%.3e|%g", 0.2, 1.224027e6, 1.54, 7.5e-6, 2.5),
              "  0.200000  1.224027e+06|1.5400    |7.500e-06|2.5");
    EXPECT_EQ(generalfloat(1.54), "1.54");
    EXPECT_EQ(generalfloat(0.00012345678901234567), "0.000123456789012346");
    EXPECT_EQ(generalfloat(1.5e-7), "1.5E-7");
    std::setlocale(LC_NUMERIC, saved.c_str());
}
