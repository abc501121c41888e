// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The numbers of a result as variables of a study, in one order for every
// table that statistics tools read: the mean and SD of the task times, then
// each task's time, N+, N- and Nadd. Names are short ASCII ("t1_np"), fit
// for SPSS and R; labels are the Russian words of the analysis.

#include "ResultValues.h"

#include <string>
#include <vector>

struct StudyVariable
{
    std::string name;
    std::string label;
    double (*value)(const ResultValues& values, int task);
    int task = 0; // 0-based task of a task's variable; 0 for the mean and SD
    bool taskValue = false;

    double of(const ResultValues& values) const { return value(values, task); }
};

// mean, sd, t1_time, t1_np, t1_nm, t1_nadd, t2_time, …, t5_nadd.
const std::vector<StudyVariable>& studyVariables();

// The four variables of one task, without the task in their names (time,
// np, nm, nadd), for the long form: one row a result and task.
const std::vector<StudyVariable>& taskVariables();
