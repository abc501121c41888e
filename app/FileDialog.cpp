#include "FileDialog.h"

#include "DialogStateBlocker.h"

#include <QDir>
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
        , m_dialog(dialog)
    { }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* model = static_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex index = model->index(row, 0, parent);
        return model->isDir(index) || m_dialog.matches(model->fileName(index));
    }

private:
    const FileDialog& m_dialog;
};

} // namespace

FileDialog::FileDialog(Mode mode)
    : m_dialogMode(mode)
{ }

void FileDialog::setFilter(const QString& filter)
{
    m_description = filter.section(QLatin1Char('|'), 0, 0);
    m_patterns.clear();
    for (const QString& pattern : filter.section(QLatin1Char('|'), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        m_patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                             QRegularExpression::CaseInsensitiveOption));
    }
}

bool FileDialog::matches(const QString& fileName) const
{
    return std::ranges::any_of(
        m_patterns, [&fileName](const QRegularExpression& pattern) { return pattern.match(fileName).hasMatch(); });
}

bool FileDialog::execute(QWidget* parent)
{
    return m_chooserOverride ? m_chooserOverride(*this) : executeQtDialog(parent);
}

bool FileDialog::executeQtDialog(QWidget* parent)
{
    // Outlives the dialog, which writes its state when it is destroyed.
    const DialogStateBlocker noSavedState;
    QFileDialog dialog(parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FilterProxy(*this, &dialog));
    dialog.setNameFilter(m_description);
    if (auto* model = dialog.findChild<QFileSystemModel*>())
        model->setNameFilters({});
    if (m_dialogMode == Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
    }

    const QFileInfo proposed(fileName);
    if (!initialDir.isEmpty() && QFileInfo(initialDir).isDir())
        dialog.setDirectory(initialDir);
    else if (!fileName.isEmpty() && proposed.dir().exists())
        dialog.setDirectory(proposed.dir());
    if (!fileName.isEmpty())
        dialog.selectFile(proposed.fileName());

    // Where the proposed name's folder does not exist (a Results folder not
    // made yet) the dialog shows another one; accepting the proposal there
    // unchanged still means the proposed full name, so that the command
    // reports that it cannot create it instead of writing elsewhere.
    const QString unchangedProposal
        = fileName.isEmpty() ? QString() : QDir(dialog.directory().absolutePath()).filePath(proposed.fileName());

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen != unchangedProposal)
        fileName = chosen;
    return true;
}
