// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Result files are single-byte Windows-1251 text. Their bytes are shown as
// characters and must come back unchanged when the analysis is saved, so the
// mapping used for showing them is lossless over all 256 byte values:
//  - printable bytes map to their Windows-1251 character;
//  - control bytes (other than TAB) map to the Unicode control pictures
//    U+2400..U+241F and U+2421, so that a lone CR or LF inside a line stays a
//    visible character instead of breaking the line;
//  - 0x98, which Windows-1251 leaves undefined, maps to U+0098.

#include <optional>
#include <string>
#include <string_view>

namespace Windows1251 {

// The character a byte of a result stands for on screen and in messages.
char32_t byteToChar(unsigned char byte);

// The byte a character is written as, or nothing when it has no byte.
// Accepts every character byteToChar gives, and the raw control characters.
std::optional<unsigned char> charToByte(char32_t character);

// Result bytes as UTF-8 text, for messages.
std::string toUtf8(std::string_view bytes);

// UTF-8 text (the system's own texts) as result bytes; nothing when the text
// is not valid UTF-8 or holds a character without a byte.
std::optional<std::string> fromUtf8(std::string_view utf8);

} // namespace Windows1251
