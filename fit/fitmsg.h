// The status-line text of a fit status code.
#pragma once

#include <string>

// Room the callers give fitmsg's text.
constexpr int FITMSG_SIZE = 200;

// Statuses of the drivers besides the engines' own (see fitdrivers.h).
constexpr int GA_FIT_END = 9;
constexpr int GA_NOPAR = -25;
constexpr int LM_NOPAR = -26;
constexpr int FIT_TOOMANYPAR = -27;
constexpr int GA_BADPOPUL = -28;
constexpr int GA_BADGENE = -29;

// Writes the text of status into text (FITMSG_SIZE characters, NUL included);
// the texts of finished fits and of unknown codes carry the current date and time.
void fitmsg(int status, char* text);

// The same with a given date-time text in place of the clock's.
void fitmsg(int status, char* text, const std::string& when);
