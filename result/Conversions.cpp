// SPDX-License-Identifier: GPL-3.0-or-later

#include "Conversions.h"

#include "ExtendedNumber.h"
#include "Windows1251.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr char kBlank = ' ';

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Gives text.size() when only blanks are left, so callers test the position before reading a
// character.
std::size_t skipBlanks(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && text[pos] == kBlank)
        ++pos;
    return pos;
}

[[noreturn]] void failInteger(std::string_view text)
{
    throw ConversionError("'" + Windows1251::toUtf8(text) + "' is not a valid integer value");
}

[[noreturn]] void failReal(std::string_view text)
{
    throw ConversionError("'" + Windows1251::toUtf8(text) + "' is not a valid floating point value");
}

// Takes the whole text and a position, not the remainder, so that the error message quotes the
// text as it was given.
std::int32_t parseHex(std::string_view text, std::size_t pos)
{
    if (pos == text.size())
        failInteger(text);
    std::uint64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = hexDigitValue(text[pos]);
        if (digit < 0)
            failInteger(text);
        value = value * 16 + static_cast<unsigned>(digit);
        // Checking after each digit keeps value far inside 64 bits and lets any number of leading
        // zeros through. "$FFFFFFFF" passes and becomes -1; "$100000000" fails.
        if (value > std::numeric_limits<std::uint32_t>::max())
            failInteger(text);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::int32_t parseDecimal(std::string_view text, std::size_t pos)
{
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        ++pos;
    if (pos == text.size())
        failInteger(text);
    // The minimum is negated in 64 bits, because 2147483648 does not fit an int32. The same limit
    // lets "-2147483648" through and stops "2147483648".
    const std::int64_t limit
        = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()} : std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (!isDigit(text[pos]))
            failInteger(text);
        value = value * 10 + (text[pos] - '0');
        if (value > limit)
            failInteger(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace

std::string_view trim(std::string_view text)
{
    // Without the cast, a signed char would make characters from code 128 up negative, and letters
    // at the ends would be trimmed.
    const auto isSpaceOrControl = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isSpaceOrControl(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpaceOrControl(text.back()))
        text.remove_suffix(1);
    return text;
}

std::int32_t strToInt(std::string_view text)
{
    const std::size_t pos = skipBlanks(text, 0);
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        return parseHex(text, pos + 1);
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        return parseHex(text, pos + 2);
    // Anything without a hexadecimal prefix lands here, an empty text included, which fails for
    // want of a digit. Trailing blanks fail too, unlike in strToFloat().
    return parseDecimal(text, pos);
}

double strToFloat(std::string_view text, char decimalSeparator)
{
    std::size_t pos = skipBlanks(text, 0);
    const bool negative = pos < text.size() && text[pos] == '-';
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        ++pos;

    // The number is rewritten in the "C" form that std::from_chars reads.
    std::string number = negative ? "-" : "";
    const std::size_t integerStart = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    const std::string_view integerDigits = text.substr(integerStart, pos - integerStart);
    bool hasSeparator = false;
    std::string_view fractionDigits;
    if (pos < text.size() && text[pos] == decimalSeparator) {
        hasSeparator = true;
        const std::size_t fractionStart = ++pos;
        while (pos < text.size() && isDigit(text[pos]))
            ++pos;
        fractionDigits = text.substr(fractionStart, pos - fractionStart);
    }
    // A separator alone is enough: "," with a comma as separator is rewritten as "0." and reads as
    // zero.
    if (integerDigits.empty() && fractionDigits.empty() && !hasSeparator)
        failReal(text);
    // The rewritten number always has an integer digit and a full stop, whatever the separator:
    // ",5" becomes "0.5" and "5" becomes "5.".
    number += integerDigits.empty() ? std::string_view("0") : integerDigits;
    number += '.';
    number += fractionDigits;

    // The exponent is kept saturated so that its size alone tells an
    // overflow from an underflow when the value is out of range.
    std::int64_t exponent = 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        const bool negativeExponent = pos < text.size() && text[pos] == '-';
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
            ++pos;
        // Once the letter is there, at least one digit must follow, so "1E" and "1E+" fail.
        if (pos == text.size() || !isDigit(text[pos]))
            failReal(text);
        for (; pos < text.size() && isDigit(text[pos]); ++pos)
            exponent = std::min<std::int64_t>(exponent * 10 + (text[pos] - '0'), 1'000'000'000);
        if (negativeExponent)
            exponent = -exponent;
        number += 'e';
        number += std::to_string(exponent);
    }
    // Blanks may follow the number, but nothing else; this is checked before the value is read, so
    // a bad tail fails even after a zero.
    if (skipBlanks(text, pos) != text.size())
        failReal(text);

    long double value = 0;
    const std::errc error = readExtended(number, value);
    if (error == std::errc::result_out_of_range) {
        // Out of the range of a long double: the decimal magnitude of the
        // first significant digit says whether it is too large or too small.
        const std::size_t significant = integerDigits.find_first_not_of('0');
        // Counts the digits from the first nonzero one to the separator and adds the exponent:
        // "120E5000" gives 5000 + 3, too large. With only zeros before the separator, the zeros
        // after it are taken off: "0.001E-5000" gives -5000 - 2, too small, hence a zero that
        // keeps its sign.
        const std::int64_t magnitude
            = significant != std::string_view::npos
                  ? exponent + static_cast<std::int64_t>(integerDigits.size() - significant)
                  : exponent - static_cast<std::int64_t>(fractionDigits.find_first_not_of('0'));
        if (magnitude > 0)
            failReal(text);
        return negative ? -0.0 : 0.0;
    }
    if (error != std::errc())
        failReal(text);
    const double result = static_cast<double>(value);
    // A value can fit a long double and still be beyond a double; the conversion then gives
    // infinity, which is refused. One too small for a double simply rounds to zero.
    if (std::isinf(result))
        failReal(text);
    return result;
}
