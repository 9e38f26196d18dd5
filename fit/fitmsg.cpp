/*
 * Turns a fit status code into its status-line text. It does this by a linear search of a fixed
 * table. Rows marked dated are formatted with a date-time text in their single %s. The other rows
 * are copied through "%s", so a percent sign in their text is printed as it stands.
 */
#include "fit/fitmsg.h"

#include "platform/clock.h"

#include <cstdio>

namespace {

struct msgrow {
    int status;
    const char* text;
    bool dated; // text holds one %s for the date-time text
};

const msgrow msgtable[] = {
    {1, "-->OK1 LM-CHI    %s  \n", true},
    {2, "-->OK2 LM-PAR    %s  \n", true},
    {3, "-->OK3 LM-CHI    %s  \n", true},
    {4, "-->OK4 LM-Conv in Orthogonal %s \n", true},
    {5, "-->LM Warning Max iteration reached", false},
    {6, "-->LM Warning ftol too small", false},
    {7, "-->LM Warning xtol too small", false},
    {8, "-->LM Warning gtol too small", false},
    {GA_FIT_END, "--->GA Fit end    %s \n", true},
    {-1, "-->Error Input param", false},
    {-16, "-->Error Function non-finite", false},
    {-17, "-->Error No user function", false},
    {-18, "-->Error No data point", false},
    {-19, "-->Error No free param", false},
    {-20, "-->Error user function", false},
    {-21, "-->Error Init val constraints", false},
    {-22, "-->Error Inconsistent constraints", false},
    {-23, "-->Error Input param", false},
    {-24, "-->Error Degree of freedom", false},
    {GA_NOPAR, "--->Error GA Fit NP==0", false},
    {LM_NOPAR, "--->Error LM Fit NP==0", false},
    {FIT_TOOMANYPAR, "--->Error too many free params, max 50", false},
    {GA_BADPOPUL, "--->Error GA popul must be 6 to 1500", false},
    {GA_BADGENE, "--->Error GA max_gene must be 1000 or less", false},
};

// Used for any code that matches no row, including 0. Its status field is never compared.
const msgrow unknownrow = {0, "-->Unknown code   %s \n", true};

} // namespace

void fitmsg(int status, char* text, const std::string& when) {
    const msgrow* row = &unknownrow;
    // The loop does not stop at a match, so with a duplicated status the last row would win. The
    // codes in the table are all distinct, although -1 and -23 share a text.
    for (const msgrow& r : msgtable)
        if (r.status == status) row = &r;
    // snprintf cuts the result to FITMSG_SIZE - 1 characters plus the NUL. For example, status 9
    // gives "--->GA Fit end    " followed by when, while -18 gives "-->Error No data point" with
    // no date.
    if (row->dated)
        std::snprintf(text, FITMSG_SIZE, row->text, when.c_str());
    else
        std::snprintf(text, FITMSG_SIZE, "%s", row->text);
}

// Stamps the text with the clock's current date-time text.
void fitmsg(int status, char* text) {
    fitmsg(status, text, datetimetext());
}
