// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultDate.h"

#include <cstdio>

namespace {

// Finds a dd.mm.yyyy date inside a line of text and writes dates back as text in two layouts. The
// search tries one start position after another and passes over digit runs that are too long and
// dates that no calendar has. The two formatters are independent of it and take a date that is
// already built.
bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

int digitsValue(std::string_view digits)
{
    int value = 0;
    for (const char digit : digits)
        value = value * 10 + (digit - '0');
    return value;
}

// "dd.mm.yyyy" at the start of text.
bool looksLikeDate(std::string_view text)
{
    constexpr std::string_view kShape = "00.00.0000";
    if (text.size() < kShape.size())
        return false;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] == '0' ? !isDigit(text[i]) : text[i] != '.')
            return false;
    }
    return true;
}

} // namespace

std::optional<std::chrono::year_month_day> parseResultDate(std::string_view line)
{
    constexpr std::size_t kLength = 10;
    for (std::size_t start = 0; start + kLength <= line.size(); ++start) {
        // A digit just before means the match would be the tail of a longer number: in
        // "112.03.2004" the text from the second "1" has the right shape but is skipped.
        if (start > 0 && isDigit(line[start - 1]))
            continue;
        // The rest of the line, not ten characters, so that the character after the year can be
        // checked too.
        const std::string_view candidate = line.substr(start);
        if (!looksLikeDate(candidate) || (candidate.size() > kLength && isDigit(candidate[kLength])))
            continue;
        const std::chrono::year_month_day date{
            std::chrono::year(digitsValue(candidate.substr(6, 4))),
            std::chrono::month(static_cast<unsigned>(digitsValue(candidate.substr(3, 2)))),
            std::chrono::day(static_cast<unsigned>(digitsValue(candidate.substr(0, 2))))};
        // A shape such as 31.02.2004 gets this far and fails here; the search then goes on to
        // later positions.
        if (date.ok())
            return date;
    }
    return std::nullopt;
}

std::string formatResultDate(const std::chrono::year_month_day& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

std::string formatIsoDate(const std::chrono::year_month_day& date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}
