// Text-to-number conversions with the rules the files and grids rely on:
// "." is always the decimal point, whatever the locale, and surrounding
// blanks (codes 32 and below) are ignored. Any other text is refused with
// EConvertError, whose message names the text.
#pragma once

#include <stdexcept>
#include <string>

struct EConvertError : std::runtime_error {
    explicit EConvertError(const std::string& what) : std::runtime_error(what) {}
};

// Optional sign and decimal digits, within the range of a 32-bit int.
int strtoint(const std::string& text);

// Optional sign, digits with at most one '.', an optional exponent
// (e or E, optional sign, digits); at least one digit in the mantissa.
// "inf", "nan", hexadecimal forms and values beyond the double range are refused.
double strtofloat(const std::string& text);

// v truncated toward zero, clamped to the range of a 32-bit int; v is a
// number (never NaN), as strtofloat gives it.
int trunctoint(double v);
