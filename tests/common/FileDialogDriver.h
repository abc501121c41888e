// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The real Qt file dialogs as a test drives them: what a dialog shows, and
// answers as a user gives them.

#include "MessageBoxCatcher.h"
#include "ModalDialogDriver.h"
#include "WindowParts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// Enter in the dialog's file name box, as a user accepts what it holds.
inline void pressEnter(QFileDialog& dialog)
{
    QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
}

using FileDialogDriver = ModalDialogDriver<QFileDialog>;

// What a file dialog showed when it came up: its title, the full name it
// proposed (the folder shown and the name box's text; empty when the box
// was), the folder shown, its filter, whether it asks before replacing a
// file, the extension it adds to a name typed without one, and the filters
// it offers.
struct ShownDialog
{
    QString title;
    QString fileName;
    QString directory;
    QString filter;
    bool overwritePrompt = false;
    QString defaultSuffix;
    QStringList nameFilters;
};

inline ShownDialog shownDialog(const QFileDialog& dialog)
{
    const QString name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    ShownDialog shown;
    shown.title = dialog.windowTitle();
    shown.directory = dialog.directory().absolutePath();
    shown.fileName = name.isEmpty() ? QString() : QDir(shown.directory).filePath(name);
    shown.filter = dialog.selectedNameFilter();
    shown.overwritePrompt = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
    shown.defaultSuffix = dialog.defaultSuffix();
    shown.nameFilters = dialog.nameFilters();
    return shown;
}

// The names that a shown file dialog lists in the folder it shows, sorted,
// once its file model has read at least `entries` entries there (the
// folder's files and folders before the dialog's own filter; hidden ones
// only while the dialog shows those). Nothing when the folder was not read
// within waitMs: the model reads it on a thread of its own.
inline std::optional<QStringList> listedNames(QFileDialog& dialog, int entries, int waitMs = 10000)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!model || !view)
        return std::nullopt;
    const QModelIndex folder = model->index(dialog.directory().absolutePath());
    if (!QTest::qWaitFor([&] { return model->rowCount(folder) >= entries; }, waitMs))
        return std::nullopt;
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

// Picks an existing file in a shown dialog's list, as a user does with the
// arrow keys or a click, in the folder of fileName (a full name or one in
// the folder shown), once the list shows it; false when it does not within
// waitMs.
inline bool pickInList(QFileDialog& dialog, const QString& fileName, int waitMs = 10000)
{
    const QFileInfo file(QDir(dialog.directory().absolutePath()).filePath(fileName));
    if (file.absolutePath() != dialog.directory().absolutePath())
        dialog.setDirectory(file.absolutePath());
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!view)
        return false;
    QModelIndex item;
    const bool listed = QTest::qWaitFor(
        [&] {
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
                item = view->model()->index(row, 0, view->rootIndex());
                if (item.data().toString() == file.fileName())
                    return true;
            }
            return false;
        },
        waitMs);
    if (listed)
        view->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return listed;
}

// Answers a shown dialog with fileName, a full name or one in the folder
// shown, and closes the dialog as accepted with that name: the command under
// test gets it even where the dialog's own OK would ask whether to replace a
// file or go into a folder of that name. The name is typed into the name
// box as a user types it; but Qt reads double quotes there as the marks
// around each of several names, so an existing file whose name has them is
// picked in the list instead, as a user has to. An empty fileName cancels,
// and so does a file to be picked that the list does not show.
inline void answer(QFileDialog& dialog, const QString& fileName)
{
    if (fileName.isEmpty()) {
        dialog.reject();
        return;
    }
    if (fileName.contains(QLatin1Char('"'))
        && QFileInfo::exists(QDir(dialog.directory().absolutePath()).filePath(fileName))) {
        if (!pickInList(dialog, fileName)) {
            dialog.reject();
            return;
        }
    } else {
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fileName);
    }
    static_cast<QDialog&>(dialog).done(QDialog::Accepted);
}

// The answer waiting for the next file dialog, if any.
inline std::unique_ptr<FileDialogDriver>& pendingAnswer()
{
    static std::unique_ptr<FileDialogDriver> next;
    return next;
}

// Drops the waiting answer, given or not: a command that showed no dialog
// leaves it waiting, and it would answer a dialog of a later command.
inline void dropPendingAnswer()
{
    pendingAnswer().reset();
}

// The answer to the next file dialog that the code under test shows, kept
// until that dialog comes (or the next answer replaces it, or it is
// dropped): fileName, or cancel when it is empty; what the dialog showed
// goes into shown.
inline void answerNextDialog(const QString& fileName, ShownDialog* shown = nullptr,
                             const std::function<void()>& meanwhile = {})
{
    pendingAnswer() = std::make_unique<FileDialogDriver>([fileName, shown, meanwhile](QFileDialog& dialog) {
        if (shown)
            *shown = shownDialog(dialog);
        if (meanwhile)
            meanwhile();
        answer(dialog, fileName);
    });
}

// Opens fileName through the real open dialog, as a user does: the name typed
// and Enter pressed. Whether the dialog showed, and the box Open showed, if any.
struct RealOpen
{
    bool dialogShown = false;
    CaughtBox box;
};

inline RealOpen openThroughRealDialog(MainWindow& window, const QString& fileName)
{
    FileDialogDriver driver([&](QFileDialog& dialog) {
        dialog.selectFile(fileName);
        pressEnter(dialog);
    });
    MessageBoxCatcher catcher;
    openAction(window)->trigger();
    return {driver.shown, catcher.box};
}
