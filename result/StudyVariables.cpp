// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudyVariables.h"

namespace {

// Builds two lists of variables, each once on its first call, and from then on returns a reference
// to the same vector. Both take name and label from kTaskFields and the matching reader from
// kTaskGetters by one index, so the two arrays have to keep the same length and order.
struct TaskField
{
    const char* name;
    const char* label;
};

constexpr TaskField kTaskFields[] = {
    {"time", "время, сек"},
    {"np", "N+ (верно выбранные)"},
    {"nm", "N- (ошибочно выбранные)"},
    {"nadd", "Nadd (дополнительные выборы)"},
};

template <double TaskValues::*member>
double taskField(const ResultValues& values, int task)
{
    return values.tasks[static_cast<std::size_t>(task)].*member;
}

// The values of kTaskFields, in their order.
using Getter = double (*)(const ResultValues&, int);
constexpr Getter kTaskGetters[] = {taskField<&TaskValues::time>, taskField<&TaskValues::correct>,
                                   taskField<&TaskValues::wrong>, taskField<&TaskValues::extra>};

} // namespace

const std::vector<StudyVariable>& studyVariables()
{
    static const std::vector<StudyVariable> variables = [] {
        std::vector<StudyVariable> list{
            {"mean", "Среднее время выполнения задания, сек", [](const ResultValues& v, int) { return v.mean; }},
            {"sd", "Стандартное отклонение времени, сек", [](const ResultValues& v, int) { return v.sd; }},
        };
        // Tasks run outside and fields inside, so field f of task t, both from 0, stands at 2 + 4t
        // + f: t2_nm is at 2 + 4 + 2 = 8.
        for (int task = 0; task < ResultLayout::kTaskCount; ++task) {
            for (std::size_t field = 0; field < std::size(kTaskFields); ++field) {
                const std::string number = std::to_string(task + 1);
                list.push_back({"t" + number + "_" + kTaskFields[field].name,
                                "Задание " + number + ": " + kTaskFields[field].label, kTaskGetters[field], task,
                                true});
            }
        }
        return list;
    }();
    return variables;
}

const std::vector<StudyVariable>& taskVariables()
{
    static const std::vector<StudyVariable> variables = [] {
        std::vector<StudyVariable> list;
        for (std::size_t field = 0; field < std::size(kTaskFields); ++field) {
            // The stored task is just 0, so of() reads the first task; for another row, value has
            // to be called with that row's task.
            list.push_back({kTaskFields[field].name, kTaskFields[field].label, kTaskGetters[field], 0, true});
        }
        return list;
    }();
    return variables;
}
