// SPDX-License-Identifier: GPL-3.0-or-later

#include "GroupSummary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Sorts the caller's values in place, and needs at least one, since front() and back() are taken
// unchecked; summariseGroup returns early for an empty group.
VariableSummary summarise(const StudyVariable& variable, std::vector<double>& values)
{
    VariableSummary summary;
    summary.variable = &variable;
    std::ranges::sort(values);
    const std::size_t n = values.size();
    summary.minimum = values.front();
    summary.maximum = values.back();
    // With the sorted values 1, 2, 4, 9 the median is (values[1] + values[2]) / 2 = 3; with three
    // values it is values[1].
    summary.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    double sum = 0;
    for (const double value : values)
        sum += value;
    summary.mean = sum / static_cast<double>(n);
    // A single value leaves sd unset, as n - 1 would divide by zero.
    if (n > 1) {
        double squares = 0;
        for (const double value : values)
            squares += (value - summary.mean) * (value - summary.mean);
        summary.sd = std::sqrt(squares / static_cast<double>(n - 1));
    }
    return summary;
}

} // namespace

GroupSummary summariseGroup(const std::vector<const ResultRow*>& rows)
{
    GroupSummary summary;
    std::vector<const ResultRow*> results;
    for (const ResultRow* row : rows) {
        if (!row->refused)
            results.push_back(row);
    }
    summary.count = results.size();
    if (results.empty())
        return summary;

    // One buffer serves all the variables: summarise reorders it, but the next pass overwrites
    // each element.
    std::vector<double> values(results.size());
    for (const StudyVariable& variable : studyVariables()) {
        for (std::size_t i = 0; i < results.size(); ++i)
            values[i] = variable.of(results[i]->values);
        summary.variables.push_back(summarise(variable, values));
    }

    // The map's key order, rank and then word, becomes the order of summary.levels. An empty word
    // takes a rank one past kOtherLevelRank to sort behind unranked words.
    std::map<std::pair<int, std::string>, std::size_t> levels;
    for (const ResultRow* row : results)
        ++levels[{row->levelWord.empty() ? kOtherLevelRank + 1 : levelRank(row->levelWord), row->levelWord}];
    for (const auto& [key, count] : levels)
        summary.levels.push_back({key.second, count});
    return summary;
}
