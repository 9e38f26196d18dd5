/*
 * Answers the tick count and the date-time text from the monotonic clock and localtime_r, unless a
 * test has installed a replacement through the setters, which both getters consult first on every
 * call.
 */
#include "platform/clock.h"

#include <utility>

#include "platform/textutil.h"

namespace {

std::function<uint32_t()> ticksource;
std::function<std::string()> datesource;

} // namespace

uint32_t gettickcount() {
    if (ticksource) return ticksource();
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Seconds and nanoseconds combine into milliseconds in 64 bits, and the cast keeps the low 32
    // bits, so 4294967296 ms reads as 0.
    uint64_t ms =
        static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}

std::string datetimetext(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    std::string date = formatstr("%04d/%02d/%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    if (tm.tm_hour == 0 && tm.tm_min == 0 && tm.tm_sec == 0) return date;
    return date + formatstr(" %d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string datetimetext() {
    if (datesource) return datesource();
    return datetimetext(std::time(nullptr));
}

void setticksource(std::function<uint32_t()> source) {
    ticksource = std::move(source);
}

void setdatesource(std::function<std::string()> source) {
    datesource = std::move(source);
}
