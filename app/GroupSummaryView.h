// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The "Сводка" panel of the results window: for the results shown, n and
// the mean, SD, median, minimum and maximum of the mean, the SD and each
// task's time, N+, N- and Nadd (one column each), and the count of each
// level below them.

#include "result/GroupSummary.h"

#include <QGroupBox>

class QLabel;
class QTableWidget;

class GroupSummaryView : public QGroupBox
{
    Q_OBJECT

public:
    explicit GroupSummaryView(QWidget* parent = nullptr);

    void setSummary(const GroupSummary& summary);

private:
    QTableWidget* m_table;
    QLabel* m_levels;
};
