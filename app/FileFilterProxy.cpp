// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileFilterProxy.h"

#include "FileDialog.h"

#include <QDateTime>
#include <QFileSystemModel>

namespace {

// Decides which rows of a QFileSystemModel the file dialog lists and in what order. Filtering asks
// the FileDialog whether a file name matches, while sorting compares the model's typed values and
// falls back to names on ties. Both overrides cast the source model unchecked, so it has to be a
// QFileSystemModel.
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

} // namespace

// The dialog is kept by reference and consulted for each file filtered, so it must outlive the
// proxy.
FileFilterProxy::FileFilterProxy(const FileDialog& dialog, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_dialog(dialog)
{
    m_naturalOrder.setNumericMode(true);
    m_naturalOrder.setCaseSensitivity(Qt::CaseInsensitive);
}

bool FileFilterProxy::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    const auto* model = static_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex index = model->index(row, 0, parent);
    // Folders skip the patterns, so the user can still browse into them.
    return model->isDir(index) || m_dialog.matches(model->fileName(index));
}

bool FileFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* model = static_cast<const QFileSystemModel*>(sourceModel());
    // Names and folder status are read through the name column, whichever column is being sorted.
    const QModelIndex leftName = left.siblingAtColumn(NameColumn);
    const QModelIndex rightName = right.siblingAtColumn(NameColumn);
    const auto byName
        = [&] { return m_naturalOrder.compare(model->fileName(leftName), model->fileName(rightName)) < 0; };

    const bool leftIsDir = model->isDir(leftName);
    const bool rightIsDir = model->isDir(rightName);
    switch (left.column()) {
    case SizeColumn:
        if (leftIsDir != rightIsDir)
            return leftIsDir;
        if (model->size(leftName) != model->size(rightName))
            return model->size(leftName) < model->size(rightName);
        return byName();
    case TypeColumn:
        // Folders are not put first explicitly here; the type text alone decides, then the name.
        if (const int order = m_naturalOrder.compare(model->type(leftName), model->type(rightName)); order != 0)
            return order < 0;
        return byName();
    case DateColumn:
        if (model->lastModified(leftName) != model->lastModified(rightName))
            return model->lastModified(leftName) < model->lastModified(rightName);
        return byName();
    default:
        if (leftIsDir != rightIsDir)
            return leftIsDir;
        return byName();
    }
}
