// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The numbers that Open reads from a result: the mean and SD of the task
// times and each task's time and counts, as the chart shows them.

#include "ResultLoader.h"

#include <array>

struct TaskValues
{
    double time = 0;
    double correct = 0; // N+
    double wrong = 0; // N-
    double extra = 0; // Nadd
};

struct ResultValues
{
    double mean = 0;
    double sd = 0;
    std::array<TaskValues, ResultLayout::kTaskCount> tasks{};

    // Takes a point of one of the task series; the bounds and the mean line
    // repeat what mean and sd already hold.
    void takePoint(TaskSeries series, double task, double value);
};
