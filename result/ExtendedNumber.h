// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Reading a decimal number into the extended precision of long double
// (64-bit significand on x86), correctly rounded. The standard library's
// std::from_chars does this with glibc; MinGW-w64's libstdc++ reads a long
// double through a double, rounding twice the other way round, so there the
// C library's own strtold is used, which rounds to the extended format.

#include <charconv>
#include <string_view>

// number is in the "C" form that std::from_chars reads: optional '-',
// digits, '.', digits, optional 'e' and a signed exponent. Returns what
// std::from_chars returns for the whole text: std::errc() with value set,
// std::errc::result_out_of_range beyond the range of a long double, or
// std::errc::invalid_argument.
std::errc readExtended(std::string_view number, long double& value);
