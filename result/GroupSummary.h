// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The summary of a group of results that opened: their number; for each
// study variable (StudyVariables.h) the mean, SD (of a sample, n - 1),
// median, minimum and maximum; and how many results have each level.

#include "ResultRow.h"
#include "StudyVariables.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct VariableSummary
{
    const StudyVariable* variable = nullptr;
    double mean = 0;
    std::optional<double> sd; // none for fewer than two results
    double median = 0;
    double minimum = 0;
    double maximum = 0;
};

struct LevelCount
{
    std::string word; // empty: no level word
    std::size_t count = 0;
};

struct GroupSummary
{
    std::size_t count = 0;
    std::vector<VariableSummary> variables; // empty when count is 0
    std::vector<LevelCount> levels; // in the levels' order (levelRank), others by word, none last
};

// Refused rows are not counted.
GroupSummary summariseGroup(const std::vector<const ResultRow*>& rows);
