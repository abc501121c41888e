// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The values of a result that studies of groups need beyond what Open
// reads: the test person's name and age from the subject line (line 3,
// "Испытуемый: Иванова Елена Николаевна, 19 лет") and the level's own word
// from the level line (line 8, "Уровень оперативной зрительной памяти:
// средний"). Texts are UTF-8. A line that does not have the form the testing
// program writes gives empty values rather than guessed ones.

#include <optional>
#include <string>
#include <string_view>

struct TestPerson
{
    std::string name; // blanks inside collapsed to one; empty when unknown
    std::optional<int> age; // in years
};

// "[label:] name[, N год|года|лет]". The name is empty when it holds a
// digit or the part after its last comma is not an age.
TestPerson parseTestPerson(std::string_view line);

// The text after the line's last colon, trimmed; empty without a colon.
std::string parseLevelWord(std::string_view line);

// The levels in their order: низкий 0, средний 1, высокий 2; any other word
// (or none) after them.
constexpr int kOtherLevelRank = 3;
int levelRank(std::string_view word);
