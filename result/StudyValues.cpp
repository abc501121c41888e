// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudyValues.h"

#include <array>

namespace {

// Turns two lines of a result into values by trimming, splitting and matching UTF-8 text.
// parseTestPerson cuts off the label, splits at the last comma and leaves the age to parseAge;
// parseLevelWord keeps what follows the last colon, and levelRank takes such a word, compared byte
// for byte, so that case matters. Bad form shows only as an empty string, no age or
// kOtherLevelRank.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr int kOldestAge = 150;

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

// The length of the blank at the start of text: a control character, a
// space or a no-break space; 0 when text does not start with one.
std::size_t blankLength(std::string_view text)
{
    if (text.empty())
        return 0;
    // Without the cast, the bytes of Cyrillic letters are negative where char is signed and would
    // count as blanks.
    if (static_cast<unsigned char>(text.front()) <= ' ')
        return 1;
    return text.starts_with(kNoBreakSpace) ? kNoBreakSpace.size() : 0;
}

std::string_view trimmed(std::string_view text)
{
    while (const std::size_t length = blankLength(text))
        text.remove_prefix(length);
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.back()) <= ' ')
            text.remove_suffix(1);
        else if (text.ends_with(kNoBreakSpace))
            text.remove_suffix(kNoBreakSpace.size());
        else
            break;
    }
    return text;
}

// Every run of blanks as one space.
std::string collapsed(std::string_view text)
{
    std::string result;
    bool blank = false;
    while (!text.empty()) {
        if (const std::size_t length = blankLength(text)) {
            blank = true;
            text.remove_prefix(length);
            continue;
        }
        // A space is written only once a further character follows, so blanks at both ends vanish:
        // "  a   b " gives "a b".
        if (blank && !result.empty())
            result += ' ';
        blank = false;
        result += text.front();
        text.remove_prefix(1);
    }
    return result;
}

// "N год", "N года" or "N лет", blanks around allowed, a full stop at the end too.
std::optional<int> parseAge(std::string_view text)
{
    text = trimmed(text);
    if (text.ends_with('.'))
        text = trimmed(text.substr(0, text.size() - 1));
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[digits]))
        ++digits;
    // At most three digits keep the number below within 999, far from overflow; "1234 лет" is
    // refused here, "151 лет" by kOldestAge.
    if (digits == 0 || digits > 3)
        return std::nullopt;
    static constexpr std::array<std::string_view, 3> kUnits{"год", "года", "лет"};
    const std::string_view unit = trimmed(text.substr(digits));
    bool known = false;
    for (const std::string_view candidate : kUnits)
        known = known || unit == candidate;
    if (!known)
        return std::nullopt;
    int age = 0;
    for (std::size_t i = 0; i < digits; ++i)
        age = age * 10 + (text[i] - '0');
    if (age > kOldestAge)
        return std::nullopt;
    return age;
}

bool holdsDigit(std::string_view text)
{
    for (const char character : text) {
        if (isDigit(character))
            return true;
    }
    return false;
}

} // namespace

TestPerson parseTestPerson(std::string_view line)
{
    if (const std::size_t colon = line.find(':'); colon != std::string_view::npos)
        line.remove_prefix(colon + 1);
    line = trimmed(line);

    TestPerson person;
    std::string_view name = line;
    if (const std::size_t comma = line.rfind(','); comma != std::string_view::npos) {
        person.age = parseAge(line.substr(comma + 1));
        // Without an age after the last comma the name is given up too: "Иванова, Елена" gives an
        // empty TestPerson.
        if (!person.age)
            return {};
        name = line.substr(0, comma);
    } else if ((person.age = parseAge(line))) {
        // Without a comma the whole line may be an age: "19 лет" gives 19 and an empty name.
        return person;
    }
    // A digit costs only the name; an age already found stays.
    if (!holdsDigit(name))
        person.name = collapsed(name);
    return person;
}

std::string parseLevelWord(std::string_view line)
{
    const std::size_t colon = line.rfind(':');
    if (colon == std::string_view::npos)
        return {};
    return collapsed(line.substr(colon + 1));
}

int levelRank(std::string_view word)
{
    static constexpr std::array<std::string_view, kOtherLevelRank> kLevels{"низкий", "средний", "высокий"};
    for (std::size_t rank = 0; rank < kLevels.size(); ++rank) {
        if (word == kLevels[rank])
            return static_cast<int>(rank);
    }
    return kOtherLevelRank;
}
