// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultFilePattern.h"

#include <algorithm>

namespace {

// Decides by its ending whether a name is a result file. Case is folded for ASCII letters alone,
// so the bytes of other UTF-8 characters are compared unchanged.
char lowerAscii(char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
}

// Only text is folded, so lowerSuffix must already be in lower case.
bool endsWithIgnoringCase(std::string_view text, std::string_view lowerSuffix)
{
    return text.size() >= lowerSuffix.size()
           && std::ranges::equal(text.substr(text.size() - lowerSuffix.size()), lowerSuffix,
                                 [](char a, char b) { return lowerAscii(a) == b; });
}

} // namespace

bool isResultFileName(std::string_view fileName)
{
    return endsWithIgnoringCase(fileName, ".txt") || endsWithIgnoringCase(fileName, "cry");
}
