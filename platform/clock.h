// Time services: the millisecond tick counter and the local date-time text.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// Milliseconds of a monotonic clock, wrapping at 2^32 like a system tick count.
uint32_t gettickcount();

// "yyyy/mm/dd h:nn:ss" in local time; the date alone at exactly midnight.
std::string datetimetext(std::time_t t);
std::string datetimetext();
