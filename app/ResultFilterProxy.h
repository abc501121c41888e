// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The results list as the window shows it: rows whose file name, FileStem,
// SubjectLine or subject holds the search text (in any letter case, ё and е
// alike, as people type them), sorted
// by the model's SortRole: numbers and dates by value, texts in the order of
// the user's language, and empty values (those of refused files) after all
// others.

#include <QSortFilterProxyModel>

// Text as the search compares it: case folded, ё as е, blanks simplified.
QString foldedForSearch(const QString& text);

class ResultFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ResultFilterProxy(QObject* parent = nullptr);

    void setSearchText(const QString& text);
    QString searchText() const { return m_searchText; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_searchText;
};
