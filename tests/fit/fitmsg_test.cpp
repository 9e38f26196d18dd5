/*
 * Checks the text fitmsg writes for each fit status. Success codes and the GA end code carry a
 * date text and end with a newline, warnings and errors carry none, and codes outside the table
 * give an unknown-code text with the date. The date comes from the optional third argument or else
 * from datetimetext, and the whole text is cut to fit FITMSG_SIZE.
 */
#include "fit/fitmsg.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct msgcase {
    int status;
    const char* text;
};

const char* const when = "2026/12/15 8:11:01";

// Codes -1 and -23 share one text, and 0, -2, -15, -30 and 10 all show the unknown-code form.
const msgcase msgcases[] = {
    {1, "-->OK1 LM-CHI    2026/12/15 8:11:01  \n"},
    {2, "-->OK2 LM-PAR    2026/12/15 8:11:01  \n"},
    {3, "-->OK3 LM-CHI    2026/12/15 8:11:01  \n"},
    {4, "-->OK4 LM-Conv in Orthogonal 2026/12/15 8:11:01 \n"},
    {5, "-->LM Warning Max iteration reached"},
    {6, "-->LM Warning ftol too small"},
    {7, "-->LM Warning xtol too small"},
    {8, "-->LM Warning gtol too small"},
    {9, "--->GA Fit end    2026/12/15 8:11:01 \n"},
    {-1, "-->Error Input param"},
    {-16, "-->Error Function non-finite"},
    {-17, "-->Error No user function"},
    {-18, "-->Error No data point"},
    {-19, "-->Error No free param"},
    {-20, "-->Error user function"},
    {-21, "-->Error Init val constraints"},
    {-22, "-->Error Inconsistent constraints"},
    {-23, "-->Error Input param"},
    {-24, "-->Error Degree of freedom"},
    {-25, "--->Error GA Fit NP==0"},
    {-26, "--->Error LM Fit NP==0"},
    {-27, "--->Error too many free params, max 50"},
    {-28, "--->Error GA popul must be 6 to 1500"},
    {-29, "--->Error GA max_gene must be 1000 or less"},
    {0, "-->Unknown code   2026/12/15 8:11:01 \n"},
    {-2, "-->Unknown code   2026/12/15 8:11:01 \n"},
    {-15, "-->Unknown code   2026/12/15 8:11:01 \n"},
    {-30, "-->Unknown code   2026/12/15 8:11:01 \n"},
    {10, "-->Unknown code   2026/12/15 8:11:01 \n"},
};

} // namespace

TEST(fitmsg, everycodegivesitstext) {
    for (const msgcase& c : msgcases) {
        char text[FITMSG_SIZE];
        fitmsg(c.status, text, when);
        EXPECT_STREQ(text, c.text) << "status " << c.status;
    }
}

// Without a date argument, the clock text is read inside the call; sampling before and after lets
// the test pass if the clock ticks in between.
TEST(fitmsg, clocktextgoesintofinishedfits) {
    char text[FITMSG_SIZE];
    std::string before = datetimetext();
    fitmsg(9, text);
    std::string after = datetimetext();
    std::string got = text;
    EXPECT_TRUE(got == "--->GA Fit end    " + before + " \n" ||
                got == "--->GA Fit end    " + after + " \n")
        << got;
}

// A 400-character date text must be cut to FITMSG_SIZE - 1 characters plus the terminator; the x
// placed just past the buffer's size shows that nothing was written beyond it.
TEST(fitmsg, overlongdatetextstayswithinthebuffer) {
    char text[FITMSG_SIZE + 8];
    text[FITMSG_SIZE] = 'x';
    fitmsg(1, text, std::string(400, '9'));
    EXPECT_EQ(std::string(text).size(), static_cast<size_t>(FITMSG_SIZE - 1));
    EXPECT_EQ(text[FITMSG_SIZE], 'x');
}
