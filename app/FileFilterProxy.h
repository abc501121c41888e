// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The list of the open and save dialogs between Qt's file system model and
// its views. Qt's own name filters match case-sensitively on Linux and take
// their patterns from the description's parentheses, where "*.txt;*.cry" is
// one pattern that matches nothing. So the dialog's file model is left to
// list every file, and this proxy keeps the folders and the files that the
// dialog's patterns match.
//
// It sorts as Qt's file system model does, whichever column is chosen:
// folders before files (after them in descending order), names in natural
// order ignoring case ("a9" before "A10"), sizes and dates by value, types
// by name; equal values by name.

#include <QCollator>
#include <QSortFilterProxyModel>

class FileDialog;

class FileFilterProxy : public QSortFilterProxyModel
{
public:
    FileFilterProxy(const FileDialog& dialog, QObject* parent);

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const FileDialog& m_dialog;
    QCollator m_naturalOrder;
};
