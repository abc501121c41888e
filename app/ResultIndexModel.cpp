// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultIndexModel.h"

#include "result/ResultDate.h"
#include "result/StudyValues.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QPalette>

#include <numeric>

namespace {

// Keeps the rows of the results index and answers the table's questions about them by role. data()
// picks the row and hands the column to displayData(), sortData() or toolTip(). Displayed text is
// mostly derived from the sort value, so sortData() decides for both which cells are empty. Rows
// change only through clear() and appendRows(), which tell the attached proxies and views about
// it.
QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The pointer to member chooses which counter is summed over the tasks, so one function serves N+,
// N- and Nadd. The sum starts from 0.0 to stay a double.
double total(const ResultValues& values, double TaskValues::*count)
{
    return std::accumulate(values.tasks.begin(), values.tasks.end(), 0.0,
                           [count](double sum, const TaskValues& task) { return sum + task.*count; });
}

QDate qtDate(const std::chrono::year_month_day& date)
{
    return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

} // namespace

ResultIndexModel::ResultIndexModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

void ResultIndexModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ResultIndexModel::appendRows(std::vector<ResultRow> rows)
{
    // An empty batch must stop here: the last row announced below would come before the first.
    if (rows.empty())
        return;
    const int first = rowCount();
    // The first and last new row are both inclusive: with 3 rows present and 2 arriving, they are
    // 3 and 4.
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    std::move(rows.begin(), rows.end(), std::back_inserter(m_rows));
    endInsertRows();
}

int ResultIndexModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ResultIndexModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ResultIndexModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ResultRow& result = row(index.row());
    switch (role) {
    case Qt::DisplayRole: return displayData(result, index.column());
    case SortRole: return sortData(result, index.column());
    case RefusedRole: return result.refused;
    case Qt::ToolTipRole:
        if (result.refused)
            return text(result.message);
        return toolTip(result, index.column());
    case Qt::ForegroundRole:
        if (result.refused)
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::TextAlignmentRole:
        // Takes in the columns from AgeColumn to ExtraColumn by their place in the enum, so a text
        // column put between them would be aligned right too.
        if (index.column() >= AgeColumn && index.column() <= ExtraColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default: return {};
    }
}

QVariant ResultIndexModel::displayData(const ResultRow& row, int column) const
{
    // The name and the message come before the check for refusal, being the two cells that a
    // refused row fills.
    if (column == FileNameColumn)
        return text(row.fileName);
    if (column == StatusColumn)
        return row.refused ? text(row.message) : QString();
    if (row.refused)
        return {};
    const QVariant value = sortData(row, column);
    if (column == DateColumn)
        return row.date ? QLocale().toString(value.toDate(), QStringLiteral("dd.MM.yyyy")) : QString();
    // The sort value carries the rank in front of the word, so the word is taken from the row
    // itself.
    if (column == LevelColumn)
        return text(row.levelWord);
    if (column == MeanColumn || column == SdColumn)
        return QLocale().toString(value.toDouble(), 'f', 2);
    // The age and the counts are doubles only for sorting; the shortest form shows 24.0 as "24".
    if (value.typeId() == QMetaType::Double)
        return QLocale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value;
}

QVariant ResultIndexModel::sortData(const ResultRow& row, int column) const
{
    // A refused file has nothing but its name and message; its other columns
    // sort after every value.
    if (row.refused && column != FileNameColumn && column != StatusColumn)
        return {};
    switch (column) {
    case FileNameColumn: return text(row.fileName);
    case FileStemColumn: return text(row.fileStem);
    case SubjectLineColumn: return text(row.subjectLine);
    case SubjectColumn: return text(row.person.name);
    // A double, because the proxy compares by value only when both sides are doubles; a missing
    // age stays invalid and sorts last.
    case AgeColumn: return row.person.age ? QVariant(double(*row.person.age)) : QVariant();
    case DateColumn: return row.date ? QVariant(qtDate(*row.date)) : QVariant();
    case LevelColumn:
        // The rank before the word: the levels in their order, then other
        // words among themselves; no word after every one.
        if (row.levelWord.empty())
            return {};
        // The proxy compares this as text, so the ranks have to stand in the right order as text
        // too.
        return QString::number(levelRank(row.levelWord)) + text(row.levelWord);
    case MeanColumn: return row.values.mean;
    case SdColumn: return row.values.sd;
    case CorrectColumn: return total(row.values, &TaskValues::correct);
    case WrongColumn: return total(row.values, &TaskValues::wrong);
    case ExtraColumn: return total(row.values, &TaskValues::extra);
    case StatusColumn: return row.refused ? text(row.message) : QString();
    default: return {};
    }
}

QVariant ResultIndexModel::toolTip(const ResultRow& row, int column) const
{
    // The whole line that a column's value was read from.
    switch (column) {
    case DateColumn: return text(row.dateLine);
    case SubjectColumn:
    case AgeColumn: return text(row.subject);
    case LevelColumn: return text(row.level);
    default: return {};
    }
}

QVariant ResultIndexModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Built on each call, so that the headers follow the translator installed now.
    const QStringList headers{
        tr("Файл"), tr("Дата"), tr("Испытуемый"), tr("Возраст"), tr("Среднее"),     tr("СКО"),    tr("N+"),
        tr("N-"),   tr("Nadd"), tr("Уровень"),    tr("Шифр"),    tr("SubjectLine"), tr("Ошибка"),
    };
    // The list must keep the order of the Column enum, since the section number is the position in
    // it; a section beyond its end gets an empty header.
    return headers.value(section);
}
