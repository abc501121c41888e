// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Drives the next real Qt file dialog the code under test shows: once the
// dialog is the active modal window, `act` runs on it (and should accept or
// reject it). Tests never block on a dialog left open: the driver rejects
// one that `act` left open.

#include "MessageBoxCatcher.h"
#include "WindowParts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Enter in the dialog's file name box, as a user accepts what it holds.
inline void pressEnter(QFileDialog& dialog)
{
    QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
}

class FileDialogDriver
{
public:
    explicit FileDialogDriver(std::function<void(QFileDialog&)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { drive(); });
        m_poll.start(10);
    }

    bool shown = false;

private:
    void drive()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        m_poll.stop();
        shown = true;
        m_act(*dialog);
        if (QApplication::activeModalWidget() == dialog)
            dialog->reject();
    }

    std::function<void(QFileDialog&)> m_act;
    QTimer m_poll;
};

// What a file dialog showed when it came up: its title, the full name it
// proposed (the folder shown and the name box's text; empty when the box
// was), the folder shown, its filter, and whether it asks before replacing
// a file.
struct ShownDialog
{
    QString title;
    QString fileName;
    QString directory;
    QString filter;
    bool overwritePrompt = false;
};

inline ShownDialog shownDialog(const QFileDialog& dialog)
{
    const QString name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    const QString folder = dialog.directory().absolutePath();
    return {dialog.windowTitle(), name.isEmpty() ? QString() : QDir(folder).filePath(name), folder,
            dialog.selectedNameFilter(), !dialog.testOption(QFileDialog::DontConfirmOverwrite)};
}

// Answers a shown dialog with fileName, a full name or one in the folder
// shown, as a user types it into the name box and accepts it (after the
// question whether to replace a file, if any); an empty fileName cancels.
inline void answer(QFileDialog& dialog, const QString& fileName)
{
    if (fileName.isEmpty()) {
        dialog.reject();
        return;
    }
    dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(fileName);
    static_cast<QDialog&>(dialog).done(QDialog::Accepted);
}

// The answer to the next file dialog that the code under test shows, kept
// until that dialog comes (or the next answer replaces it): fileName, or
// cancel when it is empty; what the dialog showed goes into shown.
inline void answerNextDialog(const QString& fileName, ShownDialog* shown = nullptr,
                             const std::function<void()>& meanwhile = {})
{
    static std::unique_ptr<FileDialogDriver> next;
    next = std::make_unique<FileDialogDriver>([fileName, shown, meanwhile](QFileDialog& dialog) {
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
