#include "FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

#include <algorithm>

namespace {

// Qt's own name filters match case-sensitively on Linux and take their
// patterns from the description's parentheses, where "*.txt;*.cry" is one
// pattern that matches nothing. So the dialog's file model is left to list
// every file, and this proxy keeps the folders and the files our patterns
// match.
class FilterProxy : public QSortFilterProxyModel
{
public:
    FilterProxy(const FileDialog& dialog, QObject* parent)
        : QSortFilterProxyModel(parent)
        , Dialog(dialog)
    {
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* model = static_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex index = model->index(row, 0, parent);
        return model->isDir(index) || Dialog.Matches(model->fileName(index));
    }


private:
    const FileDialog& Dialog;
};

} // namespace

FileDialog::FileDialog(Mode mode)
    : DialogMode(mode)
{
}

void FileDialog::SetFilter(const QString& filter)
{
    Description = filter.section(QLatin1Char('|'), 0, 0);
    Patterns.clear();
    for (const QString& pattern : filter.section(QLatin1Char('|'), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        Patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                           QRegularExpression::CaseInsensitiveOption));
    }
}

bool FileDialog::Matches(const QString& fileName) const
{
    return std::ranges::any_of(Patterns, [&fileName](const QRegularExpression& pattern) {
        return pattern.match(fileName).hasMatch();
    });
}

bool FileDialog::Execute(QWidget* parent)
{
    return ChooserOverride ? ChooserOverride(*this) : ExecuteQtDialog(parent);
}

bool FileDialog::ExecuteQtDialog(QWidget* parent)
{
    QFileDialog dialog(parent, Title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FilterProxy(*this, &dialog));
    dialog.setNameFilter(Description);
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        model->setNameFilters({});
    if (DialogMode == Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
    }

    const QFileInfo proposed(FileName);
    if (!InitialDir.isEmpty() && QFileInfo(InitialDir).isDir())
        dialog.setDirectory(InitialDir);
    else if (!FileName.isEmpty() && proposed.dir().exists())
        dialog.setDirectory(proposed.dir());
    if (!FileName.isEmpty())
        dialog.selectFile(proposed.fileName());

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst();
    return true;
}
