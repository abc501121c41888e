// SPDX-License-Identifier: GPL-3.0-or-later

#include "GroupSummaryView.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Shows group statistics as a table, one column per study variable and one row per statistic, with
// a line of level counts below. The constructor builds the empty widgets once and then fills them
// through setSummary, which rebuilds headers, cells, height and level text on every call. Headers
// come from studyVariables() and figures from the summary, matched by index alone, so both must
// keep the same order.
constexpr int kStatisticCount = 6; // n, mean, SD, median, minimum, maximum

QString number(double value)
{
    // The default locale sets the decimal sign: 2.5 becomes "2,50" in Russian and "2.50" in
    // English.
    return QLocale().toString(value, 'f', 2);
}

} // namespace

GroupSummaryView::GroupSummaryView(QWidget* parent)
    : QGroupBox(tr("Сводка"), parent)
    , m_table(new QTableWidget(kStatisticCount, 0, this))
    , m_levels(new QLabel(this))
{
    setObjectName(QStringLiteral("groupSummary"));
    m_table->setObjectName(QStringLiteral("summaryTable"));
    m_levels->setObjectName(QStringLiteral("levelCounts"));
    m_levels->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Same order as the cells in setSummary, which are placed by row number.
    m_table->setVerticalHeaderLabels({tr("n"), tr("Среднее"), tr("СКО"), tr("Медиана"), tr("Минимум"), tr("Максимум")});
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(m_levels);
    // Gives the panel its headers and height before the first real summary.
    setSummary({});
}

void GroupSummaryView::setSummary(const GroupSummary& summary)
{
    const std::vector<StudyVariable>& variables = studyVariables();
    m_table->setColumnCount(static_cast<int>(variables.size()));
    QStringList headers;
    for (const StudyVariable& variable : variables) {
        if (!variable.taskValue) {
            headers << (variable.name == "mean" ? tr("Среднее") : tr("СКО"));
            continue;
        }
        // Keeps what follows the first underscore. Without one, npos + 1 wraps to 0 and the whole
        // name stays.
        const QString field = QString::fromStdString(variable.name.substr(variable.name.find('_') + 1));
        const QString shown = field == QLatin1String("time") ? tr("время")
                              : field == QLatin1String("np") ? tr("N+")
                              : field == QLatin1String("nm") ? tr("N-")
                                                             : tr("Nadd");
        // Tasks count from 0 in the data and from 1 on screen: task 0 with "time" reads "1:
        // время".
        headers << tr("%1: %2").arg(variable.task + 1).arg(shown);
    }
    m_table->setHorizontalHeaderLabels(headers);

    for (int column = 0; column < m_table->columnCount(); ++column) {
        QStringList cells(kStatisticCount);
        // A summary may hold fewer variables than there are columns; those left over show n alone.
        if (static_cast<std::size_t>(column) < summary.variables.size()) {
            const VariableSummary& variable = summary.variables[static_cast<std::size_t>(column)];
            // An absent SD leaves its cell blank rather than showing a zero.
            cells = {QString::number(summary.count),
                     number(variable.mean),
                     variable.sd ? number(*variable.sd) : QString(),
                     number(variable.median),
                     number(variable.minimum),
                     number(variable.maximum)};
        } else {
            cells[0] = QString::number(summary.count);
        }
        for (int row = 0; row < kStatisticCount; ++row) {
            auto* item = new QTableWidgetItem(cells[row]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns the item and deletes the one it replaces, so repeated calls don't
            // pile up items.
            m_table->setItem(row, column, item);
        }
    }
    m_table->resizeColumnsToContents();
    // Tall enough for its rows, and no taller: the results take the rest.
    m_table->setFixedHeight(m_table->horizontalHeader()->sizeHint().height() + m_table->verticalHeader()->length()
                            + m_table->horizontalScrollBar()->sizeHint().height() + 2 * m_table->frameWidth());

    QStringList levels;
    for (const LevelCount& level : summary.levels) {
        const QString word = level.word.empty() ? tr("без уровня") : QString::fromStdString(level.word);
        levels << tr("%1 — %2").arg(word).arg(level.count);
    }
    m_levels->setText(tr("Результатов: %1. Уровни: %2")
                          .arg(summary.count)
                          .arg(levels.isEmpty() ? tr("нет") : levels.join(QStringLiteral(", "))));
}
