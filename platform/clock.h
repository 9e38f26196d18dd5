// Time services: the millisecond tick counter and the local date-time text.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

// Milliseconds of a monotonic clock, wrapping at 2^32 like a system tick count.
uint32_t gettickcount();

// "yyyy/mm/dd h:nn:ss" in local time; the date alone at exactly midnight.
std::string datetimetext(std::time_t t);
// The text of the present moment.
std::string datetimetext();

// Test seams: while set, gettickcount() and datetimetext() answer from these
// sources instead of the clock; an empty function gives the clock back.
void setticksource(std::function<uint32_t()> source);
void setdatesource(std::function<std::string()> source);
