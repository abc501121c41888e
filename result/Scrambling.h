// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Result files are scrambled by XOR with the repeated key: byte j of the file
// is byte j of the plain text XOR key byte j mod k. XOR is its own inverse, so
// the same call scrambles and unscrambles. Every byte is treated alike.

#include <string>
#include <string_view>

// key must not be empty.
void scramble(std::string& bytes, std::string_view key);
