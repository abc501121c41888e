// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileDialog.h"

#include "DialogStateBlocker.h"
#include "FileFilterProxy.h"
#include "NativeFileDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTreeView>

#include <algorithm>

FileDialog::FileDialog(Mode mode)
    : m_dialogMode(mode)
{ }

void FileDialog::setFilter(const QString& filter)
{
    m_description = filter.section(QLatin1Char('|'), 0, 0);
    m_patterns.clear();
    m_patternTexts = filter.section(QLatin1Char('|'), 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& pattern : m_patternTexts) {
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
    // Outlives the dialog, which writes its state when it is destroyed.
    const DialogStateBlocker noSavedState;
    QFileDialog dialog(parent, title);
    if (kNativeFileDialogs) {
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilter(nativeFileFilter(m_description, m_patternTexts, QFileInfo(fileName).suffix()));
    } else {
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setProxyModel(new FileFilterProxy(*this, &dialog));
        dialog.setNameFilter(m_description);
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            model->setNameFilters({});
    }
    // The detail view's columns follow their contents (and their captions,
    // which may be translated), instead of Qt's widths for English texts.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (m_dialogMode == Mode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
        dialog.setDefaultSuffix(defaultSuffix);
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

    QCheckBox* checkBox = nullptr;
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && !checkBoxText.isEmpty()) {
        checkBox = new QCheckBox(checkBoxText, &dialog);
        checkBox->setObjectName(QStringLiteral("optionCheckBox"));
        checkBox->setChecked(checked);
        grid->addWidget(checkBox, grid->rowCount(), 0, 1, grid->columnCount());
    }

    m_proposalTaken = false;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    if (checkBox)
        checked = checkBox->isChecked();
    const QString chosen = dialog.selectedFiles().constFirst();
    m_proposalTaken = !unchangedProposal.isEmpty() && chosen == unchangedProposal;
    // Otherwise the name is the one the dialog shows, in the folder it
    // shows: never a proposal's other spelling of it (Results/../x).
    if (!m_proposalTaken || proposed.dir().exists())
        fileName = chosen;
    return true;
}
