// SPDX-License-Identifier: GPL-3.0-or-later

#include "ReferenceConversions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Reference {
namespace {

// A natural number of any size: 32-bit limbs, least significant first,
// without leading zero limbs. Only what exact rounding needs.
class BigNat
{
public:
    // Zero is the empty limb list, the one form of zero that isZero(), bitLength() and compare()
    // expect.
    BigNat() = default;
    explicit BigNat(unsigned __int128 value)
    {
        // The loop stops once the rest is zero, so the last limb pushed is nonzero and normalize()
        // is not needed; zero pushes nothing.
        for (; value != 0; value >>= 32)
            m_limbs.push_back(static_cast<std::uint32_t>(value));
    }

    // Powers of ten go in as steps of 10^9, the largest that fits a 32-bit factor, then single
    // tens: an exponent of 21 takes two big steps and three small ones. An exponent of zero or
    // less leaves the number as it is.
    void multiplyByPowerOf10(std::int64_t exponent)
    {
        for (; exponent >= 9; exponent -= 9)
            mulAdd(1'000'000'000, 0);
        for (; exponent > 0; --exponent)
            mulAdd(10, 0);
    }

    // Each digit multiplies what came before by ten and adds itself. The caller must pass decimal
    // digits only; an empty text gives zero.
    static BigNat fromDigits(std::string_view digits)
    {
        BigNat number;
        for (const char digit : digits)
            number.mulAdd(10, static_cast<std::uint32_t>(digit - '0'));
        return number;
    }

    bool isZero() const { return m_limbs.empty(); }

    std::int64_t bitLength() const
    {
        if (m_limbs.empty())
            return 0;
        // Counts on the top limb being nonzero: 2^32 is stored as the limbs 0 and 1, which gives 1
        // * 32 + (32 - 31) = 33 bits.
        return static_cast<std::int64_t>(m_limbs.size() - 1) * 32 + (32 - std::countl_zero(m_limbs.back()));
    }

    void mulAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : m_limbs) {
            // This cannot overflow: the largest limb times the largest factor plus the largest
            // 32-bit carry is still below 2^64, and the new carry again fits 32 bits.
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
        // Only a factor of zero can leave zero limbs at the top.
        normalize();
    }

    // The shift must not be negative; callers put max(..., 0) around theirs and shift the other
    // side of the ratio instead. A shift by 40 adds one zero limb at the bottom and moves the rest
    // by 8 bits.
    BigNat shiftedLeft(std::int64_t bits) const
    {
        if (isZero() || bits == 0)
            return *this;
        const auto limbs = static_cast<std::size_t>(bits / 32);
        const auto rest = static_cast<unsigned>(bits % 32);
        BigNat shifted;
        shifted.m_limbs.assign(limbs, 0);
        std::uint32_t carry = 0;
        for (const std::uint32_t limb : m_limbs) {
            // A rest of zero is kept apart because shifting a 32-bit limb by 32 is undefined.
            shifted.m_limbs.push_back(rest == 0 ? limb : (limb << rest) | carry);
            carry = rest == 0 ? 0 : limb >> (32 - rest);
        }
        shifted.m_limbs.push_back(carry);
        shifted.normalize();
        return shifted;
    }

    friend int compare(const BigNat& a, const BigNat& b)
    {
        // Without leading zero limbs the number with more limbs is the larger, so limbs need
        // comparing only at equal length, from the top down.
        if (a.m_limbs.size() != b.m_limbs.size())
            return a.m_limbs.size() < b.m_limbs.size() ? -1 : 1;
        for (std::size_t i = a.m_limbs.size(); i-- > 0;) {
            if (a.m_limbs[i] != b.m_limbs[i])
                return a.m_limbs[i] < b.m_limbs[i] ? -1 : 1;
        }
        return 0;
    }

    // this -= smaller, where smaller <= this.
    void subtract(const BigNat& smaller)
    {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            // The difference is never below -2^32 (0 - 1 - (2^32 - 1)), so adding 2^32 once brings
            // it back into a limb's range. As smaller <= this, it has no limbs beyond this loop
            // and no borrow is left at the end.
            std::int64_t difference
                = std::int64_t{m_limbs[i]} - borrow - (i < smaller.m_limbs.size() ? smaller.m_limbs[i] : 0);
            borrow = difference < 0 ? 1 : 0;
            if (difference < 0)
                difference += std::int64_t{1} << 32;
            m_limbs[i] = static_cast<std::uint32_t>(difference);
        }
        normalize();
    }

private:
    // Every operation that can leave zero limbs at the top must end here, or bitLength() and
    // compare() give wrong answers.
    void normalize()
    {
        while (!m_limbs.empty() && m_limbs.back() == 0)
            m_limbs.pop_back();
    }

    std::vector<std::uint32_t> m_limbs;
};

// A binary floating-point format: significand bits, and the exponents of
// the leading bit of the smallest normal and of the largest finite number.
struct Format
{
    int precision;
    std::int64_t minExponent;
    std::int64_t maxExponent;

    template <typename T>
    static constexpr Format of()
    {
        using Limits = std::numeric_limits<T>;
        // numeric_limits counts exponents for a significand in [0.5, 1), one more than the leading
        // bit's exponent. For a double, -1021 and 1024 become -1022 and 1023, with a precision of
        // 53.
        return {Limits::digits, Limits::min_exponent - 1, Limits::max_exponent - 1};
    }
};

// A value Significand * 2^Exponent.
struct Binary
{
    unsigned __int128 significand = 0;
    std::int64_t exponent = 0;
};

// num / den (both > 0) rounded to the nearest number of the format, ties to
// even, subnormal numbers included; nothing when it rounds beyond the largest.
std::optional<Binary> round(const BigNat& num, const BigNat& den, const Format& format)
{
    // e with 2^e <= num / den < 2^(e + 1).
    std::int64_t e = num.bitLength() - den.bitLength();
    // The difference of the bit lengths is either e or one too many. For 5 / 3 it is 3 - 2 = 1,
    // but 5 < 3 * 2, so e is 0. A negative e shifts num instead of den, which keeps both sides
    // whole.
    if (compare(num.shiftedLeft(std::max<std::int64_t>(-e, 0)), den.shiftedLeft(std::max<std::int64_t>(e, 0))) < 0)
        --e;
    // The exponent of the result's last bit. Holding it at the smallest normal number's level
    // gives subnormal numbers fewer bits: for a double it never falls below -1022 - 52 = -1074.
    std::int64_t ulp = std::max(e, format.minExponent) - (format.precision - 1);

    // q = floor(num / (den * 2^ulp)) by restoring division; q < 2^Precision.
    BigNat remainder = num.shiftedLeft(std::max<std::int64_t>(-ulp, 0));
    const BigNat divisor = den.shiftedLeft(std::max<std::int64_t>(ulp, 0));
    unsigned __int128 q = 0;
    for (int bit = format.precision; bit >= 0; --bit) {
        const BigNat part = divisor.shiftedLeft(bit);
        if (compare(remainder, part) >= 0) {
            remainder.subtract(part);
            q |= static_cast<unsigned __int128>(1) << bit;
        }
    }
    // The division leaves remainder < divisor, so comparing twice the remainder with the divisor
    // tells whether the part cut off is below, at or above one half. A tie goes up only from an
    // odd q.
    const int half = compare(remainder.shiftedLeft(1), divisor);
    if (half > 0 || (half == 0 && (q & 1) != 0))
        ++q;
    // Rounding up can carry into one bit too many. That q is a power of two, so halving it loses
    // nothing.
    if (q == static_cast<unsigned __int128>(1) << format.precision) {
        q >>= 1;
        ++ulp;
    }
    if (q == 0)
        return Binary{};
    // The exponent of the leading bit, taken after rounding because the carry above can push a
    // value just under the limit past it.
    std::int64_t top = ulp - 1;
    for (unsigned __int128 rest = q; rest != 0; rest >>= 1)
        ++top;
    if (top > format.maxExponent)
        return std::nullopt;
    return Binary{q, ulp};
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view withoutLeadingZeros(std::string_view digits)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    return digits;
}

// Leading zeros go first, so that at most 8 digits means at most 32 bits: "000000001" is 1, and
// "FFFFFFFF" wraps to -1.
std::optional<std::int32_t> hexCount(std::string_view body)
{
    if (body.empty() || !std::all_of(body.begin(), body.end(), isHexDigit))
        return std::nullopt;
    body = withoutLeadingZeros(body);
    if (body.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    // Setting bit 0x20 turns 'A' to 'F' into 'a' to 'f', so one subtraction serves both cases.
    for (const char c : body)
        value = value * 16 + static_cast<std::uint32_t>(isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> decimalCount(std::string_view text)
{
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    const std::string_view digits = withoutLeadingZeros(text);
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    // Digit strings of equal length without leading zeros order as their numbers do, so the range
    // is checked before anything is computed. The negative limit is one higher, which lets
    // -2147483648 through.
    if (digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit))
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::size_t skipBlanks(std::string_view text, std::size_t at)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
    return at;
}

} // namespace

std::optional<std::int32_t> toInt(std::string_view text)
{
    const std::string_view rest = text.substr(skipBlanks(text, 0));
    // Both prefix tests come before the decimal reading, which would refuse the letter. A sign
    // before a prefix, as in "-$1", ends up there and fails.
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        return hexCount(rest.substr(2));
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        return hexCount(rest.substr(1));
    return decimalCount(rest);
}

std::optional<double> toFloat(std::string_view text, char decimalSeparator)
{
    std::size_t at = skipBlanks(text, 0);
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';

    // The mantissa's digits as one integer, and how many of them follow the separator.
    std::string digits;
    std::int64_t fractionDigits = 0;
    bool separatorSeen = false;
    for (; at < text.size(); ++at) {
        if (isDigit(text[at])) {
            digits += text[at];
            // "12.50" gives the digits 1250 with two fraction digits; the separator itself is not
            // stored.
            fractionDigits += separatorSeen ? 1 : 0;
        } else if (text[at] == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
        } else {
            break;
        }
    }
    // A lone separator passes with no digits and becomes zero further down, once the exponent and
    // the tail have been checked.
    if (digits.empty() && !separatorSeen)
        return std::nullopt;

    // Saturating keeps the next multiplication by ten within 64 bits, however many exponent digits
    // follow.
    constexpr std::int64_t kExponentCap = 1'000'000'000'000;
    std::int64_t exponent = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        if (at == text.size() || !isDigit(text[at]))
            return std::nullopt;
        for (; at < text.size() && isDigit(text[at]); ++at)
            exponent = std::min(exponent * 10 + (text[at] - '0'), kExponentCap);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (skipBlanks(text, at) != text.size())
        return std::nullopt;

    const double zero = negative ? -0.0 : 0.0;
    std::string_view significant = withoutLeadingZeros(digits);
    std::int64_t scale = exponent - fractionDigits; // value = significant * 10^scale
    // Dropping trailing zeros keeps the big integers short: 1250 with scale -2 becomes 125 with
    // scale -1, and its magnitude is 3 - 1 = 2, as 12.5 lies in [10, 100).
    while (!significant.empty() && significant.back() == '0') {
        significant.remove_suffix(1);
        ++scale;
    }
    if (significant.empty())
        return zero;

    // significant * 10^scale lies in [10^(magnitude - 1), 10^magnitude).
    using Extended = std::numeric_limits<long double>;
    const std::int64_t magnitude = static_cast<std::int64_t>(significant.size()) + scale;
    // These two tests also bound the powers of ten built below; without them an exponent near the
    // cap would need an enormous integer.
    if (magnitude - 1 > Extended::max_exponent10)
        return std::nullopt;
    if (magnitude < Extended::min_exponent10 - Extended::digits10 - 10)
        return zero;

    BigNat num = BigNat::fromDigits(significant);
    BigNat den(1);
    // The power of ten goes to whichever side keeps both whole: 12.5 is 125 / 10.
    if (scale >= 0)
        num.multiplyByPowerOf10(scale);
    else
        den.multiplyByPowerOf10(-scale);

    const auto extended = round(num, den, Format::of<long double>());
    if (!extended)
        return std::nullopt;
    if (extended->significand == 0)
        return zero;
    // The rounded value becomes an exact ratio again, with the power of two on one side. The
    // second rounding must start from it and not from num / den, since rounding once can give a
    // different double.
    const BigNat extendedNum = BigNat(extended->significand).shiftedLeft(std::max<std::int64_t>(extended->exponent, 0));
    const BigNat extendedDen = BigNat(1).shiftedLeft(std::max<std::int64_t>(-extended->exponent, 0));
    const auto stored = round(extendedNum, extendedDen, Format::of<double>());
    if (!stored)
        return std::nullopt;
    if (stored->significand == 0)
        return zero;
    // The significand has at most 53 bits and ulp is already held to the subnormal limit, so
    // neither the conversion nor ldexp rounds again.
    const double value = std::ldexp(static_cast<double>(static_cast<std::uint64_t>(stored->significand)),
                                    static_cast<int>(stored->exponent));
    return negative ? -value : value;
}

std::string_view trim(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    // The cast keeps characters from code 128 up from counting as negative and being cut off. In a
    // text of blanks alone first reaches last, and the result is empty.
    while (first < last && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    return text.substr(first, last - first);
}

} // namespace Reference
