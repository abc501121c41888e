// SPDX-License-Identifier: GPL-3.0-or-later

#include "StatisticsTable.h"

#include "ResultListTable.h"

namespace {

// Builds two aligned tables from a group summary, the study variables and then the counts of the
// levels, parted by an empty line. Both go through alignedTable, with all columns but the first to
// the right.
QString number(double value)
{
    return QString::number(value, 'f', 2);
}

bool allButFirst(qsizetype column)
{
    return column > 0;
}

} // namespace

QByteArray statisticsTable(const GroupSummary& summary)
{
    QList<QStringList> variables{{"variable", "n", "mean", "sd", "median", "min", "max"}};
    // With no variables a single short row says that n is 0; alignedTable accepts rows shorter
    // than the header.
    if (summary.variables.empty())
        variables << QStringList{QStringLiteral("-"), QStringLiteral("0")};
    for (const VariableSummary& variable : summary.variables) {
        // n is the group's count, the same on every row. A missing SD leaves its field blank
        // rather than showing 0.00.
        variables << QStringList{QString::fromStdString(variable.variable->name),
                                 QString::number(summary.count),
                                 number(variable.mean),
                                 variable.sd ? number(*variable.sd) : QString(),
                                 number(variable.median),
                                 number(variable.minimum),
                                 number(variable.maximum)};
    }
    QList<QStringList> levels{{"level", "count"}};
    for (const LevelCount& level : summary.levels)
        levels << QStringList{QString::fromStdString(level.word), QString::number(level.count)};
    return alignedTable(variables, allButFirst) + '\n' + alignedTable(levels, allButFirst);
}
