// SPDX-License-Identifier: GPL-3.0-or-later

#include "ResultFilterProxy.h"

#include "ResultIndexModel.h"

#include <QDate>

// Filters and sorts the results list for the window's table. setSearchText() folds the typed text
// once and reruns the row filter. filterAcceptsRow() folds the searched cells in the same way, so
// both sides must go through foldedForSearch(). lessThan() compares what the source model gives
// under its SortRole.
QString foldedForSearch(const QString& text)
{
    // Case folding comes before the replacement, so a capital Ё is already ё and one replacement
    // covers both.
    return text.simplified().toCaseFolded().replace(QChar(0x0451), QChar(0x0435)); // ё, е
}

ResultFilterProxy::ResultFilterProxy(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSortRole(ResultIndexModel::SortRole);
    setDynamicSortFilter(true);
}

void ResultFilterProxy::setSearchText(const QString& text)
{
    const QString folded = foldedForSearch(text);
    // Typing that changes only blanks or letter case folds to the same text and filters nothing
    // anew.
    if (folded == m_searchText)
        return;
    m_searchText = folded;
    invalidateRowsFilter();
}

bool ResultFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_searchText.isEmpty())
        return true;
    // Each column is tested on its own, so a search text never matches across two columns.
    for (const int column : {ResultIndexModel::FileNameColumn, ResultIndexModel::FileStemColumn,
                             ResultIndexModel::SubjectLineColumn, ResultIndexModel::SubjectColumn}) {
        const QModelIndex index = sourceModel()->index(sourceRow, column, sourceParent);
        if (foldedForSearch(index.data(Qt::DisplayRole).toString()).contains(m_searchText))
            return true;
    }
    return false;
}

bool ResultFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    // Of two values, a valid one goes before an invalid one; two invalid ones fall through to the
    // file name.
    if (!a.isValid() || !b.isValid()) {
        if (a.isValid() != b.isValid())
            return a.isValid();
    } else if (a.typeId() == QMetaType::Double && b.typeId() == QMetaType::Double) {
        if (a.toDouble() != b.toDouble())
            return a.toDouble() < b.toDouble();
    } else if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        if (a.toDate() != b.toDate())
            return a.toDate() < b.toDate();
    } else {
        const int order = QString::localeAwareCompare(a.toString(), b.toString());
        if (order != 0)
            return order < 0;
    }
    // Equal values go by file name, whatever order the rows arrived in.
    const QString leftName = left.siblingAtColumn(ResultIndexModel::FileNameColumn).data(sortRole()).toString();
    const QString rightName = right.siblingAtColumn(ResultIndexModel::FileNameColumn).data(sortRole()).toString();
    if (leftName != rightName)
        return leftName < rightName;
    // Both indexes are the source model's, so the last resort is the order in which the rows were
    // appended.
    return left.row() < right.row();
}
