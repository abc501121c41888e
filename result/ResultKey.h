// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The scrambling key ResultKey as the user writes it in tarpen.ini:
//
//   [General]
//   ResultKey=Ю
//
// The value is UTF-8 text; each character stands for its Windows-1251 byte,
// and #N (N decimal, 1 to 255) for a byte that cannot be typed. A '#' always
// starts such a code: a literal '#' is written #35. The control pictures
// (U+2400..U+241F, U+2421), which stand for control bytes in texts, are
// refused like #0.

#include <optional>
#include <string>
#include <string_view>

// The key bytes, or nothing when the text is not a valid key. An empty text
// gives an empty key.
std::optional<std::string> parseResultKey(std::string_view text);

// The value of a key in a section of INI text, surrounding blanks removed;
// nothing when the section or the key is absent. Names ignore letter case.
std::optional<std::string> findIniValue(std::string_view ini, std::string_view section, std::string_view key);
