// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultValues.h"

// Stores a point's value in its task's slot: task 1 goes to tasks[0] and task 5 to tasks[4].
// Numbers outside that range are ignored, which keeps the index within the array.
void ResultValues::takePoint(TaskSeries series, double task, double value)
{
    const int index = static_cast<int>(task) - 1;
    if (index < 0 || index >= ResultLayout::kTaskCount)
        return;
    TaskValues& values = tasks[static_cast<std::size_t>(index)];
    switch (series) {
    case TaskSeries::Time: values.time = value; break;
    case TaskSeries::Correct: values.correct = value; break;
    case TaskSeries::Wrong: values.wrong = value; break;
    case TaskSeries::Extra: values.extra = value; break;
    case TaskSeries::Mean:
    case TaskSeries::UpperBound:
    case TaskSeries::LowerBound: break;
    }
}
