// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultKey.h"

#include "Windows1251.h"

#include <algorithm>
#include <cctype>

namespace {

// Finds a setting's value in INI text and decodes key text into key bytes. Each is one forward
// pass over a view that reports a missing or invalid value as nothing. The two are separate steps:
// findIniValue returns the trimmed text with its # codes untouched, and parseResultKey then
// decodes it.
bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view trimBlanks(std::string_view text)
{
    // CR counts as a blank because lines are split at LF alone; this is what removes the CR of a
    // CR LF line end.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The control pictures U+2400..U+241F and U+2421 stand for the control
// bytes in the program's texts; typed into a key they would give byte 0,
// which no key may hold, or another control byte that is written #N.
// In UTF-8 they are E2 90 80..9F and E2 90 A1.
bool hasControlPicture(std::string_view utf8)
{
    for (std::size_t at = utf8.find("\xE2\x90"); at != std::string_view::npos && at + 2 < utf8.size();
         at = utf8.find("\xE2\x90", at + 1)) {
        const auto last = static_cast<unsigned char>(utf8[at + 2]);
        if ((last >= 0x80 && last <= 0x9F) || last == 0xA1)
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> parseResultKey(std::string_view text)
{
    std::string key;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Without a further '#' the rest of the text is the last literal run. "A#35B" goes through
        // as "A", code 35 and "B", giving the bytes "A#B".
        const std::size_t hash = std::min(text.find('#', pos), text.size());
        const std::string_view typed = text.substr(pos, hash - pos);
        const auto literal = Windows1251::fromUtf8(typed);
        if (!literal || hasControlPicture(typed))
            return std::nullopt;
        key += *literal;
        if (hash == text.size())
            break;

        pos = hash + 1;
        int code = 0;
        const std::size_t digitsStart = pos;
        // Stops once code passes 255, so a long number cannot overflow: #25600 is left at 256 and
        // refused. All digits that follow belong to the code, so "A1" after a '#' code form is
        // #65#49, while #651 is refused.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && code <= 255)
            code = code * 10 + (text[pos++] - '0');
        if (pos == digitsStart || code < 1 || code > 255)
            return std::nullopt;
        key += static_cast<char>(code);
    }
    return key;
}

std::optional<std::string> findIniValue(std::string_view ini, std::string_view section, std::string_view key)
{
    if (ini.starts_with("\xEF\xBB\xBF"))
        ini.remove_prefix(3);
    bool inSection = false;
    while (!ini.empty()) {
        const std::size_t lineEnd = std::min(ini.find('\n'), ini.size());
        const std::string_view line = trimBlanks(ini.substr(0, lineEnd));
        // The last line may lack its LF; the cap keeps the removal within the text, and the loop
        // ends on an empty view.
        ini.remove_prefix(std::min(lineEnd + 1, ini.size()));

        if (line.starts_with('[') && line.ends_with(']')) {
            // Each header switches the state anew, so a section that occurs twice is searched in
            // both places and the first match wins.
            inSection = equalIgnoringCase(trimBlanks(line.substr(1, line.size() - 2)), section);
            continue;
        }
        // Only the first '=' divides the line: "K = a=b" gives "a=b". Nothing is cut from the
        // value as a remark, so a '#' in it reaches the key parser.
        const std::size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos && equalIgnoringCase(trimBlanks(line.substr(0, equals)), key))
            return std::string(trimBlanks(line.substr(equals + 1)));
    }
    return std::nullopt;
}
