// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Builds plain result texts for tests: the nineteen lines a result needs,
// task rows in their fixed columns, and a way to spoil any line.

#include <QByteArray>
#include <QList>
#include <QString>

namespace ResultFixture {

// A task row: ten columns of text, then N+, N- (five columns each), the time
// (seven columns) and Nadd (five columns), the numbers right-aligned.
inline QByteArray taskRow(int task, const QByteArray& nPlus, const QByteArray& nMinus, const QByteArray& time,
                          const QByteArray& nAdd)
{
    return QByteArray("Task ").append(QByteArray::number(task)).leftJustified(10, ' ') + nPlus.rightJustified(5, ' ')
           + nMinus.rightJustified(5, ' ') + time.rightJustified(7, ' ') + nAdd.rightJustified(5, ' ');
}

// The lines of a good result (Windows-1251 bytes), with a comma separator.
inline QList<QByteArray> lines()
{
    return {
        "\xD2\xE5\xF1\xF2 \xEE\xEF\xE5\xF0\xE0\xF2\xE8\xE2\xED\xEE\xE9 \xEF\xE0\xEC\xFF\xF2\xE8", // Тест оперативной памяти
        "17. \xCF\xE5\xF2\xF0\xEE\xE2 \xCF.\xCF. 12.03.2004", // 17. Петров П.П. 12.03.2004
        "0017",
        "line 3",
        "line 4",
        "line 5",
        "line 6",
        "line 7",
        "line 8",
        "  14,5 ",
        "3,25",
        "line 11",
        "line 12",
        "line 13",
        taskRow(1, "7", "2", "12,50", "1"),
        taskRow(2, "6", "0", "15,25", "0"),
        taskRow(3, "5", "3", "19", "2"),
        taskRow(4, "8", "1", "9,75", "0"),
        taskRow(5, "4", "4", "21,00", "3"),
    };
}

inline QByteArray join(const QList<QByteArray>& lines, bool finalLineBreak = true)
{
    QByteArray text = lines.join("\r\n");
    if (finalLineBreak && !lines.isEmpty())
        text += "\r\n";
    return text;
}

inline QByteArray scrambled(QByteArray plain, const QByteArray& key)
{
    for (qsizetype i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(plain[i] ^ key[i % key.size()]);
    return plain;
}

} // namespace ResultFixture
