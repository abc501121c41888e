// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The text rules of result fields: trimming and the integer and real
// conversions. Both conversions take the text exactly as cut from its line
// and quote it unchanged in their error message.

#include <cstdint>
#include <stdexcept>
#include <string_view>

class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Removes every character of code 32 or less from both ends.
std::string_view trim(std::string_view text);

// Leading blanks, then an optionally signed decimal number or a hexadecimal
// one ("$1A", "x1A", "0x1A"; up to 32 bits, two's complement); nothing after.
std::int32_t strToInt(std::string_view text);

// Leading and trailing blanks, an optional sign, digits with at most one
// decimal separator, an optional exponent. The value is read in extended
// precision and stored as a double; a value beyond the range of a double fails.
double strToFloat(std::string_view text, char decimalSeparator);
