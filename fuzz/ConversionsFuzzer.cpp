// SPDX-License-Identifier: GPL-3.0-or-later

// Differential fuzzing of the field conversions: strToInt, strToFloat and
// Trim must agree with the slow reference of their rules on every text, to
// the bit for a value and to the letter for a failure's message.
//
// Input: one byte whose lowest bit picks the decimal separator (0 full stop,
// 1 comma), then the text.

#include "ReferenceConversions.h"
#include "result/Conversions.h"
#include "result/Windows1251.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// What a conversion gave: a value's bits, or a failure's message.
struct Outcome
{
    // Holding a real as its bits makes the comparison exact: 0.0 and -0.0 differ, while a NaN
    // equals one with the same bits, which comparing doubles would deny.
    std::optional<std::uint64_t> bits;
    std::string message;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::string describe(const Outcome& outcome)
{
    if (!outcome.bits)
        return "failure \"" + outcome.message + "\"";
    char bits[32];
    std::snprintf(bits, sizeof bits, "bits 0x%016llx", static_cast<unsigned long long>(*outcome.bits));
    return bits;
}

// The text is printed as hex because it may hold zero or unprintable bytes. The abort is what
// makes the fuzzer record the input as a crash.
[[noreturn]] void mismatch(const char* conversion, std::string_view text, const Outcome& expected,
                           const Outcome& actual)
{
    std::fprintf(stderr, "%s disagrees with the reference on the text (hex)", conversion);
    for (const char c : text)
        std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n  expected %s\n  actual   %s\n", describe(expected).c_str(), describe(actual).c_str());
    std::abort();
}

// Builds the start of the expected failure message, with the Windows-1251 text converted to UTF-8.
std::string quoted(std::string_view text)
{
    return "'" + Windows1251::toUtf8(text) + "'";
}

// Both results pass through uint32_t, so a negative value is widened with zeros on either side: -1
// becomes 0x00000000ffffffff.
void checkInteger(std::string_view text)
{
    Outcome actual;
    // A ConversionError is an ordinary outcome to compare; an exception of another type leaves the
    // function and ends the run.
    try {
        actual.bits = static_cast<std::uint32_t>(strToInt(text));
    } catch (const ConversionError& error) {
        actual.message = error.what();
    }
    Outcome expected;
    if (const auto value = Reference::toInt(text))
        expected.bits = static_cast<std::uint32_t>(*value);
    else
        expected.message = quoted(text) + " is not a valid integer value";
    if (actual != expected)
        mismatch("StrToInt", text, expected, actual);
}

void checkReal(std::string_view text, char separator)
{
    Outcome actual;
    try {
        actual.bits = std::bit_cast<std::uint64_t>(strToFloat(text, separator));
    } catch (const ConversionError& error) {
        actual.message = error.what();
    }
    Outcome expected;
    if (const auto value = Reference::toFloat(text, separator))
        expected.bits = std::bit_cast<std::uint64_t>(*value);
    else
        expected.message = quoted(text) + " is not a valid floating point value";
    if (actual != expected)
        mismatch(separator == ',' ? "StrToFloat with a comma" : "StrToFloat with a full stop", text, expected, actual);
}

void checkTrim(std::string_view text)
{
    const std::string_view actual = trim(text);
    const std::string_view expected = Reference::trim(text);
    // Pointers are compared, not characters, so both results must be the same stretch of text. For
    // a blank text, an empty view at its start and one at its end count as different.
    if (actual.data() != expected.data() || actual.size() != expected.size()) {
        std::fprintf(stderr, "Trim keeps %zu bytes from %zu, the reference %zu from %zu\n", actual.size(),
                     static_cast<std::size_t>(actual.data() - text.data()), expected.size(),
                     static_cast<std::size_t>(expected.data() - text.data()));
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is no separator to pick.
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) != 0 ? ',' : '.';
    // A one-byte input gives an empty text, which is checked like the others.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    checkInteger(text);
    checkReal(text, separator);
    checkTrim(text);
    return 0;
}
