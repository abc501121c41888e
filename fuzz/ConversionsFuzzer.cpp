// Differential fuzzing of the field conversions: StrToInt, StrToFloat and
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
    std::optional<std::uint64_t> Bits;
    std::string Message;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::string Describe(const Outcome& outcome)
{
    if (!outcome.Bits)
        return "failure \"" + outcome.Message + "\"";
    char bits[32];
    std::snprintf(bits, sizeof bits, "bits 0x%016llx", static_cast<unsigned long long>(*outcome.Bits));
    return bits;
}

[[noreturn]] void Mismatch(const char* conversion, std::string_view text, const Outcome& expected,
                           const Outcome& actual)
{
    std::fprintf(stderr, "%s disagrees with the reference on the text (hex)", conversion);
    for (const char c : text)
        std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n  expected %s\n  actual   %s\n", Describe(expected).c_str(), Describe(actual).c_str());
    std::abort();
}

std::string Quoted(std::string_view text) { return "'" + Windows1251::ToUtf8(text) + "'"; }

void CheckInteger(std::string_view text)
{
    Outcome actual;
    try {
        actual.Bits = static_cast<std::uint32_t>(StrToInt(text));
    } catch (const EConvertError& error) {
        actual.Message = error.what();
    }
    Outcome expected;
    if (const auto value = Reference::ToInt(text))
        expected.Bits = static_cast<std::uint32_t>(*value);
    else
        expected.Message = Quoted(text) + " is not a valid integer value";
    if (actual != expected)
        Mismatch("StrToInt", text, expected, actual);
}

void CheckReal(std::string_view text, char separator)
{
    Outcome actual;
    try {
        actual.Bits = std::bit_cast<std::uint64_t>(StrToFloat(text, separator));
    } catch (const EConvertError& error) {
        actual.Message = error.what();
    }
    Outcome expected;
    if (const auto value = Reference::ToFloat(text, separator))
        expected.Bits = std::bit_cast<std::uint64_t>(*value);
    else
        expected.Message = Quoted(text) + " is not a valid floating point value";
    if (actual != expected)
        Mismatch(separator == ',' ? "StrToFloat with a comma" : "StrToFloat with a full stop", text, expected, actual);
}

void CheckTrim(std::string_view text)
{
    const std::string_view actual = Trim(text);
    const std::string_view expected = Reference::Trim(text);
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
    if (size == 0)
        return 0;
    const char separator = (data[0] & 1) != 0 ? ',' : '.';
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckInteger(text);
    CheckReal(text, separator);
    CheckTrim(text);
    return 0;
}
