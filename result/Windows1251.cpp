// SPDX-License-Identifier: GPL-3.0-or-later

#include "Windows1251.h"

#include <array>

namespace Windows1251 {
namespace {

// Kept as the code point equal to the byte, so that 0x98 survives the way to text and back.
constexpr char32_t kUndefined = 0x0098;
// Adding a control byte gives its picture: CR (0x0D) becomes U+240D.
constexpr char32_t kControlPictures = 0x2400;
// DEL needs a constant of its own because 0x7F lies outside the run of codes below 0x20 that the
// addition covers.
constexpr char32_t kDeletePicture = 0x2421;
constexpr unsigned char kTab = 0x09;
constexpr unsigned char kDelete = 0x7F;

// Characters of the bytes 0x80 to 0xFF.
// clang-format off
constexpr std::array<char16_t, 128> kUpperHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    kUndefined, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
// clang-format on

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+0410 is split into 0x10 and 0x10, giving the bytes D0 90.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are enough here, as byteToChar gives nothing above U+2421. U+2116 becomes E2
        // 84 96.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[pos], advancing pos; nothing when invalid.
std::optional<char32_t> nextUtf8(std::string_view text, std::size_t& pos)
{
    // The caller guarantees pos < text.size(). The position moves on even when the sequence turns
    // out to be invalid.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    // Counts the continuation bytes still to come, not the whole sequence.
    int length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        c = lead & 0x07;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
        return std::nullopt;
    }
    for (int i = 0; i < length; ++i) {
        if (pos >= text.size())
            return std::nullopt;
        const auto next = static_cast<unsigned char>(text[pos++]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: after D0 c is 0x10, and 0x90 makes it (0x10 << 6)
        // | 0x10 = 0x410.
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}

} // namespace

// No two bytes give the same character, which is what lets charToByte undo the mapping. A new case
// must keep that true.
char32_t byteToChar(unsigned char byte)
{
    if (byte >= 0x80)
        return kUpperHalf[byte - 0x80];
    if (byte == kDelete)
        return kDeletePicture;
    if (byte < 0x20 && byte != kTab)
        return kControlPictures + byte;
    return byte;
}

std::optional<unsigned char> charToByte(char32_t character)
{
    // Raw control characters pass unchanged here, so CR and its picture U+240D both give 0x0D.
    if (character < 0x80)
        return static_cast<unsigned char>(character);
    if (character >= kControlPictures && character < kControlPictures + 0x20)
        return static_cast<unsigned char>(character - kControlPictures);
    if (character == kDeletePicture)
        return kDelete;
    // The position in the table is the byte's distance from 0x80: U+0410 stands at index 64,
    // giving 0xC0.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == character)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string toUtf8(std::string_view bytes)
{
    std::string out;
    // Two bytes fit a Cyrillic letter; a text with many three-byte characters merely makes the
    // string grow.
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes)
        appendUtf8(out, byteToChar(static_cast<unsigned char>(byte)));
    return out;
}

std::optional<std::string> fromUtf8(std::string_view utf8)
{
    std::string out;
    // The loop has no step of its own because nextUtf8 advances pos by the length of the sequence.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto character = nextUtf8(utf8, pos);
        if (!character)
            return std::nullopt;
        const auto byte = charToByte(*character);
        if (!byte)
            return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace Windows1251
