// Status texts of the readers: the caller's buffer of MSG_LEN characters.
#pragma once

#include <cstdio>
#include <string>

#include "model/records.h"

// Copies text into the status buffer, cut to fit.
inline void setmsg(char* msg, const std::string& text) {
    std::snprintf(msg, MSG_LEN, "%s", text.c_str());
}
