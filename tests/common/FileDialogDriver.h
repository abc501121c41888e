// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Drives the next real Qt file dialog the code under test shows: once the
// dialog is the active modal window, `act` runs on it (and should accept or
// reject it). Tests never block on a dialog left open: the driver rejects
// one that `act` left open.

#include "MessageBoxCatcher.h"
#include "WindowParts.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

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

// Opens fileName through the real open dialog, as a user does: the name typed
// and Enter pressed. Whether the dialog showed, and the box Open showed, if any.
struct RealOpen
{
    bool dialogShown = false;
    CaughtBox box;
};

inline RealOpen openThroughRealDialog(MainWindow& window, const QString& fileName)
{
    window.openDialog().setChooser({});
    FileDialogDriver driver([&](QFileDialog& dialog) {
        dialog.selectFile(fileName);
        pressEnter(dialog);
    });
    MessageBoxCatcher catcher;
    openAction(window)->trigger();
    return {driver.shown, catcher.box};
}
