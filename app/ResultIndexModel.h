// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The rows of the results index as a table model for the results window.
// Numbers are shown with the regional decimal separator, the mean and SD
// with two decimals as the analysis writes them; SortRole gives
// what a column sorts by (numbers as numbers, dates as dates). A refused
// file shows its name and its message, greyed, with the message as tooltip.

#include "result/ResultRow.h"

#include <QAbstractTableModel>

#include <vector>

class ResultIndexModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        FileNameColumn,
        DateColumn,
        SubjectColumn, // the test person's name
        AgeColumn,
        MeanColumn,
        SdColumn,
        CorrectColumn, // N+ of the five tasks
        WrongColumn, // N-
        ExtraColumn, // Nadd
        LevelColumn, // the level's word, sorted in the levels' order
        FileStemColumn,
        SubjectLineColumn,
        StatusColumn,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole;
    // Whether the row's file was refused (bool).
    static constexpr int RefusedRole = Qt::UserRole + 1;

    explicit ResultIndexModel(QObject* parent = nullptr);

    void clear();
    void appendRows(std::vector<ResultRow> rows);
    const ResultRow& row(int index) const { return m_rows.at(static_cast<std::size_t>(index)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant displayData(const ResultRow& row, int column) const;
    QVariant sortData(const ResultRow& row, int column) const;
    QVariant toolTip(const ResultRow& row, int column) const;

    std::vector<ResultRow> m_rows;
};
