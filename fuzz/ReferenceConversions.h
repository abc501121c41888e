// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A slow, independent reading of the field conversion rules, against which
// the fuzzer checks strToInt and strToFloat. It shares no code with them:
// the text is read by its own small grammar and a real value is rounded
// exactly with big integers, first to the nearest long double, then that to
// the nearest double (ties to even both times), as reading "in extended
// precision and storing as a double" does.
//
// Integers: leading blanks (code 32 only); then a hexadecimal count ("$",
// "x", "X", "0x" or "0X" and at least one hex digit, no sign, up to 32 bits
// read as two's complement) or an optionally signed decimal in the int32
// range; nothing may follow.
// Reals: leading blanks; an optional sign; digits with at most one decimal
// separator (a lone separator is 0); an optional exponent "E"/"e", optional
// sign, at least one digit; trailing blanks; nothing else. A value beyond the
// range of a double fails; one too small for it becomes a zero of its sign.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Reference {

// Nothing when the text is not an integer by the rules.
std::optional<std::int32_t> toInt(std::string_view text);

// Nothing when the text is not a real number by the rules.
std::optional<double> toFloat(std::string_view text, char decimalSeparator);

// The text without the characters of code 32 or less at both ends.
std::string_view trim(std::string_view text);

} // namespace Reference
